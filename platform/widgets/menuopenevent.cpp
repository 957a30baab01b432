// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/menuopenevent.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace fudena {

// Passes on the menu's aboutToShow and filters events of its actions. Only actions that already
// have a shortcut here are watched, so fill the menu first. The menu owns this object.
MenuOpenEvent::MenuOpenEvent(QMenu* menu) : QObject(menu) {
    connect(menu, &QMenu::aboutToShow, this, &MenuOpenEvent::opening);
    for (QAction* action : menu->actions()) {
        if (!action->shortcut().isEmpty())
            action->installEventFilter(this);
    }
}

bool MenuOpenEvent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* action = qobject_cast<QAction*>(watched);
        if (action != nullptr && action->isEnabled())
            emit opening();
    }
    // False lets the shortcut go on to the action.
    return false;
}

}  // namespace fudena
