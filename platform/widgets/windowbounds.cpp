#include "platform/widgets/windowbounds.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace fudena {
namespace {

QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Applies the bounds with the frame as it is known now; returns that frame.
QMargins applyOuterBounds(QWidget& window, const QRect& bounds) {
    const QMargins frame = frameMargins(window);
    // move() places the frame's corner; resize() sizes the client area inside it.
    window.move(bounds.topLeft());
    window.resize(std::max(bounds.width() - frame.left() - frame.right(), 0),
                  std::max(bounds.height() - frame.top() - frame.bottom(), 0));
    return frame;
}

// Holds bounds that still wait for the window's real frame. A window manager frames a window
// only after it is mapped, and its frame extents arrive with the move that follows; until then
// the window looks frameless. So the bounds are applied as soon as the window shows in its
// normal state and again once its frame turns up. Without a window manager no frame ever
// comes, and the first application was already the right one.
class PendingBounds : public QObject {
public:
    static constexpr const char* kName = "fudena-pending-outer-bounds";

    PendingBounds(QWidget& window, const QRect& bounds) : QObject(&window), m_bounds(bounds) {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
    }
    void setBounds(const QRect& bounds) {
        m_bounds = bounds;
        m_applied.reset();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::WindowStateChange:
            case QEvent::Move:
            case QEvent::Resize:
                break;
            default:
                return false;
        }
        QPointer<QWidget> window = static_cast<QWidget*>(watched);
        QTimer::singleShot(0, this, [this, window] {
            if (!window || !window->isVisible())
                return;
            if (window->windowState() != Qt::WindowNoState) {
                m_leftMaximized = true;
                return;
            }
            // Right after a restore the window is normal by its state while its geometry and
            // frame are still the maximized ones; the restored ones follow.
            const QScreen* screen = window->screen();
            if (m_leftMaximized && screen != nullptr &&
                window->frameGeometry().contains(screen->availableGeometry())) {
                return;
            }
            m_leftMaximized = false;
            const QMargins frame = frameMargins(*window);
            // Done once a later event finds the frame the bounds were applied with: right after
            // a restore the window can be normal while its frame is still the maximized one.
            if (m_applied && *m_applied == frame) {
                if (!frame.isNull())
                    deleteLater();
                return;
            }
            m_applied = applyOuterBounds(*window, m_bounds);
        });
        return false;
    }

private:
    QRect m_bounds;
    std::optional<QMargins> m_applied;
    bool m_leftMaximized = false;
};

}  // namespace

QRect outerBounds(const QWidget& window) {
    return window.frameGeometry();
}

void setOuterBounds(QWidget& window, const QRect& bounds) {
    const QMargins frame = applyOuterBounds(window, bounds);
    if (window.isVisible() && window.windowState() == Qt::WindowNoState && !frame.isNull())
        return;
    // Found by name: the class has no meta-object of its own for findChild to tell it apart.
    if (QObject* pending = window.findChild<QObject*>(QLatin1String(PendingBounds::kName),
                                                      Qt::FindDirectChildrenOnly)) {
        static_cast<PendingBounds*>(pending)->setBounds(bounds);
    } else {
        new PendingBounds(window, bounds);
    }
}

void setOuterSize(QWidget& window, const QSize& size) {
    setOuterBounds(window, QRect(outerBounds(window).topLeft(), size));
}

}  // namespace fudena
