// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/messagebox.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>

#include "platform/widgets/modal.h"

namespace fudena {
namespace {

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

void showMessageBox(const QString& text, MessageKind kind, MessageBoxAnswer answered) {
    auto box =
        std::make_unique<ScreenCentredBox>(QMessageBox::Warning, QStringLiteral("警告"), text,
                                           QMessageBox::NoButton, QApplication::activeWindow());
    if (kind == MessageKind::Warning) {
        QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
        box->setDefaultButton(ok);
        showModal(std::move(box), [answered = std::move(answered)](QDialog&, int) {
            if (answered)
                answered(QMessageBox::Ok);
        });
        return;
    }
    // Our own captions, in this order on every desktop: standard buttons would take Qt's
    // translation and the desktop's button order.
    QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::ActionRole);
    QPushButton* no = box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::ActionRole);
    box->setDefaultButton(yes);
    // Esc and the close box answer No.
    box->setEscapeButton(no);
    // After the default button, which takes the focus for itself; a hidden window keeps this as
    // the widget to focus when it is shown.
    no->setFocus(Qt::OtherFocusReason);
    showModal(std::move(box), [yes, answered = std::move(answered)](QDialog& shown, int) {
        const bool yesClicked = static_cast<QMessageBox&>(shown).clickedButton() == yes;
        if (answered)
            answered(yesClicked ? QMessageBox::Yes : QMessageBox::No);
    });
}

}  // namespace

Replaceable<MessageBoxCall>& messageBox() {
    static Replaceable<MessageBoxCall> seam(showMessageBox);
    return seam;
}

}  // namespace fudena
