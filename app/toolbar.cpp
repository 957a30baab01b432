// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "app/toolbar.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "platform/widgets/pixelicon.h"

namespace fudena {

namespace {

struct ToolButtonName {
    const char* command;
    const char* button;
};
constexpr ToolButtonName kToolButtons[] = {
    {"New1", "NewToolBtn1"},   {"SaveAs1", "SaveAsToolBtn1"},
    {"Bold1", "BoldToolBtn1"}, {"Preferences1", "SettingToolBtn1"},
    {"Rec1", "RecToolBtn1"},   {"Play1", "PlayToolBtn1"},
    {"Stop1", "StopToolBtn1"},
};

// Qt's tool bar separators are plain widgets to its accessibility layer: a screen reader meets
// an unnamed "filler" between the buttons. They are separators, which readers pass over.
QAccessibleInterface* toolBarSeparatorInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* toolBar = widget != nullptr ? qobject_cast<QToolBar*>(widget->parentWidget()) : nullptr;
    if (toolBar == nullptr)
        return nullptr;
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator() && toolBar->widgetForAction(action) == widget)
            return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    return nullptr;
}

}  // namespace

void composeToolBar(QToolBar& toolBar) {
    static const bool installed = [] {
        QAccessible::installFactory(toolBarSeparatorInterface);
        return true;
    }();
    Q_UNUSED(installed);
    toolBar.setFixedHeight(29);
    toolBar.setStyleSheet(
        QStringLiteral("QToolBar { border: none; border-top: 1px solid palette(mid); spacing: 0px;"
                       " padding: 0px 0px 0px 2px; background-color: palette(button); }"
                       "QToolBar::separator { width: 8px; }"));
    for (QAction* action : toolBar.actions()) {
        auto* button = qobject_cast<QToolButton*>(toolBar.widgetForAction(action));
        if (button == nullptr)
            continue;
        for (const ToolButtonName& name : kToolButtons) {
            if (action->objectName() == QLatin1String(name.command))
                button->setObjectName(QLatin1String(name.button));
        }
        action->setIcon(pixelIcon(action->icon()));
        button->setAutoRaise(false);
        button->setFixedSize(23, 22);
    }
    // Qt's own button for the buttons a narrow window cannot show is checkable and has no text:
    // a screen reader announces it as a nameless check box at the head of the tool bar.
    if (auto* more = toolBar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                     Qt::FindDirectChildrenOnly))
        more->setAccessibleName(QStringLiteral("その他のボタン"));
}

}  // namespace fudena
