// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "platform/core/replaceable.h"

namespace fudena {

class PlatformError;

// The title the application shows on its error boxes: the executable's file name without its
// folder and without everything from its first ".", lower case after the first letter.
QString applicationTitle(const QString& executablePath);
// The text as the error box shows it: a "." is added when the last character sorts after ".".
QString errorBoxText(const QString& message);
// What went wrong, in words for the user, for whatever was thrown: a platform error's message,
// a standard exception's text, and a sentence of our own for running out of memory and for
// anything else.
QString errorMessage(std::exception_ptr error);
// The running program's title, as its error reports show it.
QString applicationTitle();

using ErrorBoxCall = void(const QString& title, const QString& text);
// The critical message box of the default error report; tests collect reports with
// `auto reports = fudena::errorBox().replace(...)`.
Replaceable<ErrorBoxCall>& errorBox();

// Shows the error as the application's default error report.
void reportError(const QString& message);
// Reports whatever a handler threw, platform errors by their message.
void reportError(std::exception_ptr error);

// Runs a handler; a platform error raised in it abandons it and is reported. Exceptions never
// travel through Qt's own frames.
template <typename Handler>
bool guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

// A member function as an event handler behind the error report.
template <typename Object, typename... Args>
auto guardedHandler(Object* object, void (Object::*method)(Args...)) {
    return [object, method](Args... args) { guarded([&] { (object->*method)(args...); }); };
}

}  // namespace fudena
