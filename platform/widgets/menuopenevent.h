// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>

class QMenu;

namespace fudena {

// Adds to QMenu::aboutToShow: the same handler before an item is reached by its shortcut.
// Runs a menu's open handler each time the menu opens and also before any of its items is
// reached by its shortcut, so check marks are refreshed before the item acts. A disabled item's
// shortcut reaches nothing, and so runs nothing.
class MenuOpenEvent : public QObject {
    Q_OBJECT

public:
    MenuOpenEvent(QMenu* menu, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_handler;
};

}  // namespace fudena
