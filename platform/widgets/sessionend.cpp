// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/sessionend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <cstdio>

#include "platform/widgets/errorreport.h"

namespace fudena {

SessionEnd::SessionEnd(std::function<void()> closeQuery, QObject* parent)
    : QObject(parent), m_closeQuery(std::move(closeQuery)) {
    // The cast gives null without a GUI application, and then no session manager request is
    // connected. The application must therefore exist before this object is built.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { runCloseQuery(); });
    }
    watchSignals();
}

// Catches everything, since an exception must not escape into the event loop that called it. An
// empty close query also ends up here, as std::bad_function_call, and returns false.
bool SessionEnd::runCloseQuery() {
    try {
        m_closeQuery();
        return true;
    } catch (...) {
        const QString text = applicationTitle() + QStringLiteral(": ") +
                             errorBoxText(errorMessage(std::current_exception())) +
                             QLatin1Char('\n');
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return false;
    }
}

}  // namespace fudena
