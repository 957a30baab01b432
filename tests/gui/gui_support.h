// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// What the GUI tests share: files read and written whole, a temporary folder, stand-ins that
// collect what the program would show or sound, a way to act inside a modal dialog, and the
// commands found as a user finds them.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/core/replaceable.h"
#include "platform/widgets/beep.h"
#include "tests/common/filebytes.h"
#include "tests/common/tempfolder.h"

namespace gui {

// A file's bytes; nothing when it cannot be read.
using testfiles::readFile;

// Fails the test when the file cannot be written.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY2(testfiles::writeFile(path, bytes), qPrintable(path));
}

// A stand-in in place for as long as it lives: `gui::StandIn<fudena::ErrorBoxCall> m_errors =
// fudena::errorBox().replace(...)`.
template <typename Signature>
using StandIn = typename fudena::Replaceable<Signature>::Scoped;

// What the default error report would have shown: `fudena::errorBox().replace(r.standIn())`.
struct CollectingReporter {
    QStringList titles, texts;
    auto standIn() {
        return [this](const QString& title, const QString& text) {
            titles << title;
            texts << text;
        };
    }
};

// The beeps the program would have sounded: `fudena::beeper().replace(b.standIn())`.
struct CountingBeeper {
    int defaults = 0, warnings = 0;
    auto standIn() {
        return [this](fudena::BeepKind kind) {
            ++(kind == fudena::BeepKind::Warning ? warnings : defaults);
        };
    }
};

// What the program asks the desktop to open, and with which owner window; opens nothing:
// `fudena::shell().replace(s.standIn())`.
struct FakeShell {
    QStringList opened;
    QList<QWidget*> owners;
    auto standIn() {
        return [this](const QString& target, QWidget* owner) {
            opened << target;
            owners << owner;
            return false;  // no browser: the program must not care
        };
    }
};

// Who closes the dialog once the steps are done.
enum class Closing {
    ByTheTest,  // the steps only look; the helper closes the dialog
    BySteps,    // the steps must close it; one left open is a failure
};

// What became of a dialog answered by answerNextModal, for the test to check afterwards.
struct ModalAnswer {
    bool shown = false;
    bool leftOpen = false;
    // Owns the pending call, so it never outlives the answer.
    QObject context;
};

// Runs `steps` on the next modal dialog of type `Dialog`, inside its modal loop, once it is up:
// for a dialog that something already under way will open (a question that follows a file
// dialog). A dialog that never comes up leaves `answer.shown` false instead of hanging the test,
// and whatever a failed step leaves open is closed at once, so the failure shows rather than the
// time limit. A dialog that its steps answer by a key may close a moment later; it is given that
// moment.
template <typename Dialog = QDialog>
void answerNextModal(ModalAnswer& answer,
                     const std::function<void(std::type_identity_t<Dialog>&)>& steps,
                     Closing closing = Closing::ByTheTest) {
    QTimer::singleShot(0, &answer.context, [&answer, steps, closing] {
        Dialog* found = nullptr;
        if (!QTest::qWaitFor([&] {
                return (found = qobject_cast<Dialog*>(QApplication::activeModalWidget())) !=
                       nullptr;
            }))
            return;
        answer.shown = true;
        const QPointer<Dialog> dialog(found);
        steps(*found);
        // A dialog still open after the wait is dealt with below.
        if (closing == Closing::BySteps && !QTest::currentTestFailed())
            static_cast<void>(
                QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
        if (dialog && dialog->isVisible()) {
            answer.leftOpen = closing == Closing::BySteps;
            dialog->reject();
        }
    });
}

// The same for the modal dialog that `open` brings up; fails the test when none came up, or
// when steps that had to close it left it open.
template <typename Dialog = QDialog>
void withModalDialog(const std::function<void()>& open,
                     const std::function<void(std::type_identity_t<Dialog>&)>& steps,
                     Closing closing = Closing::ByTheTest) {
    ModalAnswer answer;
    answerNextModal<Dialog>(answer, steps, closing);
    open();
    QVERIFY2(answer.shown, "the dialog did not come up");
    QVERIFY2(!answer.leftOpen, "the dialog stayed open");
}

// ---- commands, by what the user reads ---------------------------------------------------------

// Stand-ins handed back in place of a missing item or button, after the failure is recorded:
// they do nothing, so the test goes on to its next check instead of crashing.
inline QAction* missingAction(const QString& what) {
    QTest::qFail(qPrintable(what + QStringLiteral(" is not there")), __FILE__, __LINE__);
    static auto* none = new QAction(qApp);
    none->setEnabled(false);
    return none;
}

// The item of `menu` with the caption `caption`, "&" included.
inline QAction* itemOf(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == caption)
            return action;
    }
    return missingAction(
        QStringLiteral("the item \"%1\" of the menu \"%2\"").arg(caption, menu.title()));
}

// The menu of the menu bar with the title `title`, "&" included; nullptr when there is none.
inline QMenu* menuOf(const QMainWindow& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The item `caption` of the menu bar's menu `title`: `gui::menuItem(form, "録画(&C)", "録画(&R)")`.
inline QAction* menuItem(const QMainWindow& window, const QString& title, const QString& caption) {
    const QMenu* menu = menuOf(window, title);
    return menu != nullptr ? itemOf(*menu, caption)
                           : missingAction(QStringLiteral("the menu \"%1\"").arg(title));
}

// The tool bar's button whose hint is `hint`: `gui::toolButton(form, "録画(Ctrl+R)")`.
inline QToolButton* toolButton(const QMainWindow& window, const QString& hint) {
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator() && action->toolTip() == hint) {
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                    return button;
            }
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("the tool button \"%1\" is not there").arg(hint)),
                 __FILE__, __LINE__);
    static auto* none = new QToolButton;
    none->setEnabled(false);
    return none;
}

// Clicks the tool button whose hint is `hint`, as a user does.
inline void clickToolButton(const QMainWindow& window, const QString& hint) {
    QTest::mouseClick(toolButton(window, hint), Qt::LeftButton);
}

// What is open as a pop-up, for a failure's message.
inline QString openPopupName() {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup == nullptr ? QStringLiteral("none")
                            : QStringLiteral("%1 (%2)").arg(popup->objectName(),
                                                            popup->metaObject()->className());
}

// Waits for `menu` to be the open pop-up; records a failure that says what was open instead.
inline bool waitForOpenMenu(const QMenu* menu, const QString& what) {
    if (QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }))
        return true;
    QTest::qFail(
        qPrintable(
            QStringLiteral("%1 did not open; the open pop-up was %2").arg(what, openPopupName())),
        __FILE__, __LINE__);
    return false;
}

// Opens the menu bar's menu `title` with a click on its title, as a user does; the menu once it
// is up, or nullptr after a failure.
inline QMenu* openMenu(const QMainWindow& window, const QString& title) {
    QMenu* menu = menuOf(window, title);
    if (menu == nullptr) {
        missingAction(QStringLiteral("the menu \"%1\"").arg(title));
        return nullptr;
    }
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(menu->menuAction()).center());
    return waitForOpenMenu(menu, QStringLiteral("the menu \"%1\"").arg(title)) ? menu : nullptr;
}

// Opens the pop-up menu of `area` with a right click at `at`, as a user does: through the
// window, which turns the click into the request for a context menu. The menu once it is up, or
// nullptr after a failure that says what came up instead.
inline QMenu* openPopupMenu(QWidget& area, QPoint at) {
    QWidget* window = area.window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      area.mapTo(window, at));
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor([&] {
            return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr;
        })) {
        QTest::qFail(qPrintable(QStringLiteral("no pop-up menu after a right click; the open "
                                               "pop-up was %1")
                                    .arg(openPopupName())),
                     __FILE__, __LINE__);
    }
    return menu;
}

// Closes an open menu with Escape, as a user does.
inline void closeMenu(QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Escape);
}

// Chooses the item `caption` of an open menu with a click, as a user does; the menu closes.
inline void chooseItem(QMenu& menu, const QString& caption) {
    QAction* item = itemOf(menu, caption);
    if (!menu.actions().contains(item))
        return;
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
}

}  // namespace gui

// A file read back (gui::readFile, or text made of its bytes) in a failed QCOMPARE: its contents,
// or that there was no file. Found by argument-dependent lookup, as QByteArray and QString live
// in the global namespace.
template <typename T>
char* toString(const std::optional<T>& value) {
    return value ? QTest::toString(*value) : qstrdup("(no file)");
}
