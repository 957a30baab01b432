// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QMenu;

namespace fudena {

// Adds to QMenu::aboutToShow: the same signal before an item is reached by its shortcut.
//
// `opening` is emitted each time the menu opens and also before any of its items is reached by
// its shortcut, so check marks are refreshed before the item acts. A disabled item's shortcut
// reaches nothing, and so emits nothing.
class MenuOpenEvent : public QObject {
    Q_OBJECT

public:
    explicit MenuOpenEvent(QMenu* menu);

signals:
    void opening();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace fudena
