// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <stdexcept>

namespace fudena {

// A failure inside the platform (a file that cannot be created or written, a refused settings
// write). It abandons the handler that raised it; the handler boundary shows it with the
// application's default error report.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

}  // namespace fudena
