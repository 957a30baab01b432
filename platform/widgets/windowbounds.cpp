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
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/core/displaychoice.h"
#include "platform/core/frameextents.h"
#include "platform/core/windowplacement.h"

namespace fudena {
namespace {

QMargins frameMargins(const QWidget& window) {
    // The window manager's own word where it can be asked (X11): Qt's figure may be stale.
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible()) {
        if (const std::optional<QMargins> frame = windowManagerFrame(*handle))
            return *frame;
    }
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
// only after it is mapped, and its frame extents arrive with the move that follows, or on their
// own a moment later; until then the window looks frameless. So the bounds are applied as soon
// as the window shows in its normal state and again whenever its frame turns out other than the
// one they were applied with. Without a window manager no frame ever comes, and the first
// application was already the right one.
//
// A window shown maximized gets its bounds at the first restore. Window managers differ there:
// openbox gives back the geometry the window was mapped with, and its borders a moment after,
// icewm keeps the screen-sized one as the restored window's. So the bounds are applied at the
// restore whatever the window manager did, and again while later events show the window
// elsewhere, a few times at most.
//
// Once the window is in place the bounds are kept only while nobody else moves it: a frame the
// window manager changes then is followed, and the first move of the user's ends the watch.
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
        m_inPlace = false;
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
        watchFrame(window);
        if (window.windowState() != Qt::WindowNoState) {
            // A window in place that is maximized now gets its own geometry back at the restore,
            // wherever the user had put it: the bounds are done with.
            if (m_inPlace)
                deleteLater();
            else
                m_leftMaximized = true;
            return;
        }
        if (m_leftMaximized) {
            m_leftMaximized = false;
            m_restoreAttempts = kRestoreAttempts;
            m_applied.reset();
            m_inPlace = false;
        }
        const QMargins frame = frameMargins(window);
        // In place, the window is the user's from their first move on; until then a frame the
        // window manager changes is followed.
        if (m_inPlace) {
            if (!untouched(window, frame))
                deleteLater();
            else if (*m_applied != frame)
                apply(window);
            return;
        }
        if (m_applied && *m_applied == frame) {
            const bool inPlace =
                window.geometry().marginsAdded(frame) == heldBounds(window, m_bounds, frame);
            if (!inPlace && m_restoreAttempts > 0) {
                --m_restoreAttempts;
                apply(window);
                return;
            }
            // In place once a later event finds the frame the bounds were applied with.
            m_restoreAttempts = 0;
            if (!frame.isNull())
                m_inPlace = true;
            return;
        }
        apply(window);
    }

    // Whether the window is where the last application put it, or where the window manager
    // moved it to keep the frame's corner in place. Its size does not tell: openbox gives a
    // restored window its own idea of the size a moment after the bounds were applied, and the
    // borders after that.
    bool untouched(const QWidget& window, const QMargins& frame) const {
        const QPoint now = window.geometry().topLeft();
        const QPoint kept = m_placed.topLeft() + QPoint(frame.left() - m_applied->left(),
                                                        frame.top() - m_applied->top());
        return now == m_placed.topLeft() || now == kept;
    }

    void apply(QWidget& window) {
        m_applied = applyOuterBounds(window, m_bounds);
        m_placed = window.geometry();
    }

    // The window manager may change the frame without moving or resizing the window, so without
    // an event of the window's: it is told apart.
    void watchFrame(QWidget& window) {
        if (m_frameChanges != nullptr || window.windowHandle() == nullptr)
            return;
        m_frameChanges = new FrameChanges(*window.windowHandle(), this);
        QPointer<QWidget> watched = &window;
        connect(m_frameChanges, &FrameChanges::changed, this, [this, watched] {
            QTimer::singleShot(0, this, [this, watched] {
                if (watched && watched->isVisible())
                    settle(*watched);
            });
        });
    }

    QRect m_bounds;
    std::optional<QMargins> m_applied;
    QRect m_placed;  // the window's own geometry as the last application left it
    bool m_inPlace = false;
    bool m_leftMaximized = false;
    int m_restoreAttempts = 0;
    FrameChanges* m_frameChanges = nullptr;
};

}  // namespace

QRect outerBounds(const QWidget& window) {
    return window.geometry().marginsAdded(frameMargins(window));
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
