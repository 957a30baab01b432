// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The pieces of the platform layer that Qt does not give by itself.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>
#include <optional>

#include "platform/core/platformerror.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/menuopenevent.h"
#include "platform/widgets/messagebox.h"
#include "tests/gui/gui_support.h"

// Checks helpers of the platform layer by calling them directly and comparing what they return or
// show. The menu test sends a real shortcut key to a shown window and logs the order in which the
// two signals arrive. Title and error text are tables of input and expected output, and the
// guarded call then meets both rules again through a collecting reporter. The last test opens a
// real message box and measures it from inside its modal loop.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void shortcutRunsTheMenuOpenEventFirst();
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void guardedHandlerReportsAndGoesOn();
    void messageBoxesStandInTheMiddleOfTheScreen();
};

void TestPlatform::shortcutRunsTheMenuOpenEventFirst() {
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Option"));
    QAction* item = menu->addAction(QStringLiteral("&Bold"));
    item->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    QStringList order;
    connect(new fudena::MenuOpenEvent(menu), &fudena::MenuOpenEvent::opening,
            [&] { order << "open"; });
    connect(item, &QAction::triggered, [&] { order << "item"; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The menu is never popped up here, yet its opening handler must run before the item's, so
    // that whatever a program prepares on opening is ready for a shortcut too.
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(order, (QStringList{"open", "item"}));

    order.clear();
    // A disabled item takes no shortcut, and then the opening event must stay silent as well.
    item->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(order.isEmpty());

    // Opening the menu the ordinary way gives the event alone, without the item.
    emit menu->aboutToShow();
    QCOMPARE(order, QStringList{"open"});
}

void TestPlatform::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The rows ask for the file name up to its first dot, with capitals after the first letter
    // lowered: FUDENA gives Fudena, while a small first letter stays small. The dot in my.dir
    // belongs to a folder and cuts nothing.
    QTest::newRow("plain") << "/usr/bin/fudena"
                           << "fudena";
    QTest::newRow("capitals") << "/opt/FUDENA"
                              << "Fudena";
    QTest::newRow("dots") << "/my.dir/Fudena.Test.exe"
                          << "Fudena";
}

void TestPlatform::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(fudena::applicationTitle(path), title);
}

void TestPlatform::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added after a letter or a digit, but not after a dot or a blank, and an empty
    // message stays empty.
    QTest::newRow("japanese") << "/x/fudena.ini に書き込めません"
                              << "/x/fudena.ini に書き込めません.";
    QTest::newRow("ends in a dot") << "done."
                                   << "done.";
    QTest::newRow("ends in a blank") << "a "
                                     << "a ";
    QTest::newRow("ends in a digit") << "JPEG エラー #42"
                                     << "JPEG エラー #42.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPlatform::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(fudena::errorBoxText(message), shown);
}

void TestPlatform::guardedHandlerReportsAndGoesOn() {
    gui::CollectingReporter reporter;
    bool after = false;
    const bool ok = [&] {
        const auto standIn = fudena::errorBox().replace(reporter.standIn());
        return fudena::guarded([&] {
            throw fudena::PlatformError(QStringLiteral("ファイル /x を作成できません"));
            after = true;
        });
    }();
    QVERIFY(!ok);
    QVERIFY(!after);
    QCOMPARE(reporter.texts, QStringList{"ファイル /x を作成できません."});
    // Titled after this program's file, gui_test_platform.
    QCOMPARE(reporter.titles, QStringList{"gui_test_platform"});
}

void TestPlatform::messageBoxesStandInTheMiddleOfTheScreen() {
    // Whatever window opens it: the main window sits in a corner here.
    QMainWindow window;
    // The window's middle is near (109, 84), so a box centred on its window would miss the middle
    // of an ordinary screen.
    window.setGeometry(10, 10, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Empty until the answer arrives, so the final comparison also fails if the callback never
    // ran.
    std::optional<QMessageBox::StandardButton> result;
    gui::withModalDialog<QMessageBox>(
        [&] {
            fudena::messageBox()(QStringLiteral("text"), fudena::MessageKind::Warning,
                                 [&](QMessageBox::StandardButton answer) { result = answer; });
        },
        [](QMessageBox& box) {
            const QPoint screen = QGuiApplication::primaryScreen()->geometry().center();
            // Retried because the box may still be moving into place when first seen; two pixels
            // of slack absorb the rounding of whole-number centres.
            QTRY_VERIFY2((box.frameGeometry().center() - screen).manhattanLength() <= 2,
                         qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                        .arg(box.frameGeometry().x())
                                        .arg(box.frameGeometry().y())
                                        .arg(box.frameGeometry().width())
                                        .arg(box.frameGeometry().height())));
        });
    QVERIFY(result == QMessageBox::Ok);
}

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
