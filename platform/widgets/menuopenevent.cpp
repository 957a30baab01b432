// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/menuopenevent.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace fudena {

MenuOpenEvent::MenuOpenEvent(QMenu* menu, std::function<void()> handler)
    : QObject(menu), m_handler(std::move(handler)) {
    connect(menu, &QMenu::aboutToShow, this, [this] { m_handler(); });
    for (QAction* action : menu->actions()) {
        if (!action->shortcut().isEmpty())
            action->installEventFilter(this);
    }
}

bool MenuOpenEvent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* action = qobject_cast<QAction*>(watched);
        if (action != nullptr && action->isEnabled())
            m_handler();
    }
    return false;
}

}  // namespace fudena
