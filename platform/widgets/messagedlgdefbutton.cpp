// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/messagedlgdefbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <vector>

namespace fudena {
namespace {

struct ButtonKind {
    MsgDlgBtn button;
    const char* caption;
    std::uint16_t result;
};

// The fixed order of the buttons in a box, with their captions and results.
const ButtonKind kButtons[] = {
    {MsgDlgBtn::Yes, "はい(&Y)", ModalYes},
    {MsgDlgBtn::No, "いいえ(&N)", ModalNo},
    {MsgDlgBtn::Ok, "OK", ModalOk},
    {MsgDlgBtn::Cancel, "キャンセル", ModalCancel},
    {MsgDlgBtn::Abort, "中止(&A)", ModalAbort},
    {MsgDlgBtn::Retry, "再試行(&R)", ModalRetry},
    {MsgDlgBtn::Ignore, "無視(&I)", ModalIgnore},
    {MsgDlgBtn::All, "すべて(&A)", ModalAll},
    {MsgDlgBtn::NoToAll, "すべていいえ(&O)", ModalNoToAll},
    {MsgDlgBtn::YesToAll, "すべてはい(&A)", ModalYesToAll},
    {MsgDlgBtn::Help, "ヘルプ(&H)", ModalNone},
};

struct TypeLook {
    const char* caption;
    QMessageBox::Icon icon;
};

TypeLook lookOf(MsgDlgType type) {
    switch (type) {
        case MsgDlgType::Warning:
            return {"警告", QMessageBox::Warning};
        case MsgDlgType::Error:
            return {"エラー", QMessageBox::Critical};
        case MsgDlgType::Information:
            return {"情報", QMessageBox::Information};
        case MsgDlgType::Confirmation:
            return {"確認", QMessageBox::Question};
    }
    return {"", QMessageBox::NoIcon};
}

// Every box stands in the middle of the screen, as the platform's message dialogs do, rather
// than over the window that opened it.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
};

// Tells a close by the close box (or Alt+F4) from a press of the cancel button, which the
// message box would otherwise report alike. Button presses end the box without a close event.
class CloseWatcher : public QObject {
public:
    bool closed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            closed = true;
        return false;
    }
};

std::uint16_t showMessageBox(const QString& message, MsgDlgType type, MsgDlgButtons buttons,
                             std::int32_t helpContext, std::uint16_t focusButton) {
    const TypeLook look = lookOf(type);
    ScreenCentredBox box(look.icon, QString::fromUtf8(look.caption), message, QMessageBox::NoButton,
                         QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageDlgDefButton"));
    box.setProperty("helpContext", helpContext);

    std::vector<std::pair<QPushButton*, std::uint16_t>> made;
    for (const ButtonKind& kind : kButtons) {
        if (!buttons.testFlag(kind.button))
            continue;
        auto* button = box.addButton(QString::fromUtf8(kind.caption), QMessageBox::ActionRole);
        made.emplace_back(button, kind.result);
    }
    if (made.empty())
        return ModalNone;

    const auto find = [&](std::uint16_t result) -> QPushButton* {
        for (const auto& [button, r] : made)
            if (r == result)
                return button;
        return nullptr;
    };
    QPushButton* defaultButton = find(ModalYes) ? find(ModalYes) : find(ModalOk);
    QPushButton* cancelButton = find(ModalNo) ? find(ModalNo) : find(ModalCancel);
    if (defaultButton != nullptr)
        box.setDefaultButton(defaultButton);
    if (cancelButton != nullptr)
        box.setEscapeButton(cancelButton);

    const std::size_t focus = focusButton == 0 || focusButton > made.size() ? 1 : focusButton;
    QPushButton* focused = made[focus - 1].first;
    // After the default button, which takes the focus for itself; a hidden window keeps this
    // as the widget to focus when it is shown.
    focused->setFocus(Qt::OtherFocusReason);
    CloseWatcher watcher;
    box.installEventFilter(&watcher);
    box.exec();
    if (watcher.closed)
        return ModalClosed;
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button)
            return result;
    return ModalClosed;
}

}  // namespace

Replaceable<MessageBoxCall>& messageBox() {
    static Replaceable<MessageBoxCall> seam(showMessageBox);
    return seam;
}

}  // namespace fudena

std::uint16_t MessageDlgDefButton(const QString& message, fudena::MsgDlgType type,
                                  fudena::MsgDlgButtons buttons, std::int32_t helpContext,
                                  std::uint16_t focusButton) {
    return fudena::messageBox()(message, type, buttons, helpContext, focusButton);
}
