#include "app/toolbar.h"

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

}  // namespace

void composeToolBar(QToolBar& toolBar) {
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
}

}  // namespace fudena
