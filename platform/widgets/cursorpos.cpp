// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/cursorpos.h"

#include <QCursor>
#include <QGuiApplication>

namespace fudena {

// Reads the pointer through a replaceable function, which answers nothing without a primary
// screen. The static lives on between calls, so a replacement also reaches cursorPos.
Replaceable<std::optional<QPoint>()>& cursor() {
    static Replaceable<std::optional<QPoint>()> seam([]() -> std::optional<QPoint> {
        if (QGuiApplication::primaryScreen() == nullptr)
            return std::nullopt;
        return QCursor::pos();
    });
    return seam;
}

std::optional<QPoint> cursorPos() {
    return cursor()();
}

}  // namespace fudena
