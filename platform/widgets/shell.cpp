// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace fudena {

Replaceable<ShellOpenCall>& shell() {
    static Replaceable<ShellOpenCall> seam([](const QString& target, QWidget*) {
#ifdef Q_OS_WASM
        // In the browser every target opens in a new tab, and a name without an address is one
        // of the page's own files beside it (the guide): it is taken relative to the page.
        const QUrl url(target);
#else
        // Addresses go to the browser; anything else is a local file.
        const QUrl url =
            target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
#endif
        return QDesktopServices::openUrl(url);
    });
    return seam;
}

bool shellOpen(const QString& target, QWidget* owner) {
    return shell()(target, owner);
}

}  // namespace fudena
