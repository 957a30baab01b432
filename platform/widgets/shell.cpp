// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace fudena {

Replaceable<ShellOpenCall>& shell() {
    static Replaceable<ShellOpenCall> seam([](const QString& target, QWidget*) {
        // Addresses go to the browser; anything else is a local file.
        const QUrl url =
            target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    });
    return seam;
}

bool shellOpen(const QString& target, QWidget* owner) {
    return shell()(target, owner);
}

}  // namespace fudena
