// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The browser's modal dialogs. A nested loop cannot run in a page (Qt ends the program when one
// is started without Emscripten's asyncify, and with asyncify the page froze), so the dialog is
// opened window-modal and its answer comes back through `finished`, from the page's one loop.
#include <QEvent>
#include <QTimer>

#include "platform/widgets/errorreport.h"
#include "platform/widgets/modal.h"

namespace fudena {
namespace {

// Qt's compositor in the page draws a window that was resized (the settings dialog's Set resizes
// the main window) over the others, and would leave the dialog that blocks it underneath, out of
// reach: the dialog goes back on top whenever its owner paints at a new size or place, as a
// desktop keeps a modal dialog over its owner.
class KeepOnTop : public QObject {
public:
    KeepOnTop(QDialog& dialog, QWidget& owner)
        : QObject(&dialog), m_dialog(dialog), m_owner(owner), m_bounds(owner.geometry()) {
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_owner.geometry() == m_bounds)
            return false;
        m_bounds = m_owner.geometry();
        QTimer::singleShot(0, &m_dialog, [this] {
            if (m_dialog.isVisible())
                m_dialog.raise();
        });
        return false;
    }

private:
    QDialog& m_dialog;
    QWidget& m_owner;
    QRect m_bounds;
};

}  // namespace

void showModal(std::unique_ptr<QDialog> dialog, ModalDone done) {
    QDialog* shown = dialog.release();
    if (QWidget* owner = shown->parentWidget())
        new KeepOnTop(*shown, *owner->window());
    // The dialog goes once its answer is handed on, as it does on a desktop.
    QObject::connect(
        shown, &QDialog::finished, shown,
        [shown, done = std::move(done)](int result) {
            // The page has no window manager to give the owner back the keyboard.
            if (QWidget* owner = shown->parentWidget())
                owner->window()->activateWindow();
            if (done)
                guarded([&] { done(*shown, result); });
            shown->deleteLater();
        },
        Qt::SingleShotConnection);
    shown->open();
}

}  // namespace fudena
