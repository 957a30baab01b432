#pragma once

// What the GUI tests share: files read and written whole, and stand-ins that collect what the
// program would show or sound.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QtTest>
#include <functional>

#include "platform/widgets/beep.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/shell.h"

namespace gui {

// A file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

class CollectingReporter : public fudena::ErrorReporter {
public:
    QStringList titles, texts;
    void show(const QString& title, const QString& text) override {
        titles << title;
        texts << text;
    }
};

class CountingBeeper : public fudena::Beeper {
public:
    int defaults = 0, warnings = 0;
    void beep(fudena::BeepKind kind) override {
        ++(kind == fudena::BeepKind::Warning ? warnings : defaults);
    }
};

// Records what the program asks the desktop to open, and with which owner window; opens nothing.
class FakeShell : public fudena::Shell {
public:
    QStringList opened;
    QList<QWidget*> owners;
    bool open(const QString& target, QWidget* owner) override {
        opened << target;
        owners << owner;
        return false;  // no browser: the program must not care
    }
};

// Runs `check` on the modal dialog that `open` brings up, then closes the dialog; a dialog that
// never comes up fails the test instead of hanging it.
inline void withModalDialog(const std::function<void()>& open,
                            const std::function<void(QDialog&)>& check) {
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QDialog* d = nullptr;
        QTRY_VERIFY((d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) != nullptr);
        check(*d);
        checked = true;
        d->reject();
    });
    open();
    QVERIFY2(checked, "the dialog did not come up");
}

}  // namespace gui
