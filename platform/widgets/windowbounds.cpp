// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/windowbounds.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/core/displaychoice.h"
#include "platform/core/windowplacement.h"

namespace fudena {
namespace {

QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Every screen's available area, the primary screen's first.
QList<QRect> availableAreas() {
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr)
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    return areas;
}

// What the window gets for the asked bounds with this frame. The outer size is held to
// largestOuterSize(); the position stays as asked where the title bar can be reached on a
// screen, and is brought onto the nearest one where it cannot. Where the window system places
// windows itself, the window stays where it is.
QRect heldBounds(const QWidget& window, const QRect& bounds, const QMargins& frame) {
    const QSize largest = largestOuterSize(window, frame);
    // The window never gets less than its least size, which decides where it can be seen too.
    const QSize size = QSize(std::clamp(bounds.width(), 0, largest.width()),
                             std::clamp(bounds.height(), 0, largest.height()))
                           .expandedTo(window.minimumSize().grownBy(frame));
    if (!windowSystemPlacesWindows())
        return {outerBounds(window).topLeft(), size};
    return reachableBounds(QRect(bounds.topLeft(), size), frame.top(), availableAreas());
}

// Applies the bounds with the frame as it is known now; returns that frame.
QMargins applyOuterBounds(QWidget& window, const QRect& bounds) {
    const QMargins frame = frameMargins(window);
    const QRect held = heldBounds(window, bounds, frame);
    // move() places the frame's corner; resize() sizes the client area inside it.
    if (windowSystemPlacesWindows())
        window.move(held.topLeft());
    window.resize(std::max(held.width() - frame.left() - frame.right(), 0),
                  std::max(held.height() - frame.top() - frame.bottom(), 0));
    return frame;
}

// Holds bounds that still wait for the window's real frame. A window manager frames a window
// only after it is mapped, and its frame extents arrive with the move that follows; until then
// the window looks frameless. So the bounds are applied as soon as the window shows in its
// normal state and again once its frame turns up. Without a window manager no frame ever
// comes, and the first application was already the right one.
//
// A window shown maximized gets its bounds at the first restore. Window managers differ there:
// openbox gives back the geometry the window was mapped with, icewm keeps the screen-sized one
// as the restored window's. So the bounds are applied at the restore whatever the window
// manager did, and again while later events show the window elsewhere, a few times at most.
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
            if (window && window->isVisible())
                settle(*window);
        });
        return false;
    }

private:
    static constexpr int kRestoreAttempts = 3;

    void settle(QWidget& window) {
        if (window.windowState() != Qt::WindowNoState) {
            m_leftMaximized = true;
            return;
        }
        if (m_leftMaximized) {
            m_leftMaximized = false;
            m_restoreAttempts = kRestoreAttempts;
            m_applied.reset();
        }
        const QMargins frame = frameMargins(window);
        if (m_applied && *m_applied == frame) {
            const bool inPlace = outerBounds(window) == heldBounds(window, m_bounds, frame);
            if (!inPlace && m_restoreAttempts > 0) {
                --m_restoreAttempts;
                m_applied = applyOuterBounds(window, m_bounds);
                return;
            }
            // Done once a later event finds the frame the bounds were applied with.
            m_restoreAttempts = 0;
            if (!frame.isNull())
                deleteLater();
            return;
        }
        m_applied = applyOuterBounds(window, m_bounds);
    }

    QRect m_bounds;
    std::optional<QMargins> m_applied;
    bool m_leftMaximized = false;
    int m_restoreAttempts = 0;
};

}  // namespace

QRect outerBounds(const QWidget& window) {
    return window.frameGeometry();
}

QSize largestOuterSize(const QWidget& window, const QMargins& frame) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return {kLargestWindowSize, kLargestWindowSize};
    const QSize available = screen->availableGeometry().size();
    return {std::min(available.width() + frame.left() + frame.right(), kLargestWindowSize),
            std::min(available.height() + frame.top() + frame.bottom(), kLargestWindowSize)};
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

QPoint dialogPosition(const QWidget& owner) {
    return outerBounds(owner).topLeft() + QPoint(50, 100);
}

}  // namespace fudena
