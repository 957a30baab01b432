// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// What the GUI tests share: files read and written whole, a temporary folder, stand-ins that
// collect what the program would show or sound, and a way to act inside a modal dialog.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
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

}  // namespace gui

// A file read back (gui::readFile, or text made of its bytes) in a failed QCOMPARE: its contents,
// or that there was no file. Found by argument-dependent lookup, as QByteArray and QString live
// in the global namespace.
template <typename T>
char* toString(const std::optional<T>& value) {
    return value ? QTest::toString(*value) : qstrdup("(no file)");
}
