#include "platform/widgets/windowbounds.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace fudena {
namespace {

void applyOuterBounds(QWidget& window, const QRect& bounds) {
    const int extraWidth = window.frameGeometry().width() - window.geometry().width();
    const int extraHeight = window.frameGeometry().height() - window.geometry().height();
    // move() places the frame's corner; resize() sizes the client area inside it.
    window.move(bounds.topLeft());
    window.resize(std::max(bounds.width() - extraWidth, 0),
                  std::max(bounds.height() - extraHeight, 0));
}

// Holds bounds that still wait for the window's real frame.
class PendingBounds : public QObject {
public:
    static constexpr const char* kName = "fudena-pending-outer-bounds";

    PendingBounds(QWidget& window, const QRect& bounds) : QObject(&window), m_bounds(bounds) {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
    }
    void setBounds(const QRect& bounds) { m_bounds = bounds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) {
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, window] {
                if (window && window->isVisible() && window->windowState() == Qt::WindowNoState) {
                    applyOuterBounds(*window, m_bounds);
                    deleteLater();
                }
            });
        }
        return false;
    }

private:
    QRect m_bounds;
};

}  // namespace

QRect outerBounds(const QWidget& window) {
    return window.frameGeometry();
}

void setOuterBounds(QWidget& window, const QRect& bounds) {
    applyOuterBounds(window, bounds);
    if (window.isVisible() && window.windowState() == Qt::WindowNoState)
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
