// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/errorreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <new>

#include "platform/core/platformerror.h"
#include "platform/paths/apppaths.h"
#include "platform/widgets/modal.h"

namespace fudena {

// Turns a thrown exception or a plain message into one critical box: the exception becomes text,
// the text gets its closing full stop, and the title comes from the executable's name. Both forms
// of reportError end in the replaceable call held here.
Replaceable<ErrorBoxCall>& errorBox() {
    static Replaceable<ErrorBoxCall> seam([](const QString& title, const QString& text) {
        showModal(std::make_unique<QMessageBox>(QMessageBox::Critical, title, text, QMessageBox::Ok,
                                                QApplication::activeWindow()));
    });
    return seam;
}

QString applicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Cuts at the first dot, so "FUDENA.1.EXE" gives "FUDENA", then "Fudena" below.
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString errorBoxText(const QString& message) {
    // Compares character codes: a letter or kana gets the full stop, while "!" and ")" sort lower
    // and stay as they are.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString errorMessage(std::exception_ptr error) {
    try {
        // Needs a non-null pointer; rethrowing lets the handlers pick by type.
        std::rethrow_exception(error);
    } catch (const PlatformError& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        // bad_alloc is a std::exception too, so its handler must come before the general one.
        return QStringLiteral("メモリが不足しています");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("不明なエラーが発生しました");
    }
}

QString applicationTitle() {
    return applicationTitle(executablePath());
}

void reportError(const QString& message) {
    errorBox()(applicationTitle(), errorBoxText(message));
}

void reportError(std::exception_ptr error) {
    reportError(errorMessage(error));
}

}  // namespace fudena
