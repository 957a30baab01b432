// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <optional>

namespace fudena {

// Adds to QWindow::frameMargins() the frame as the X11 window manager has it now. Qt reads a
// window's _NET_FRAME_EXTENTS again only when the window itself is configured, and a window
// manager may change the frame without configuring the window (openbox, restoring a maximized
// window, gives it its borders back a moment later): Qt's figure then stays the maximized one.
// nullopt where the window system is no X11 or the window manager has said nothing yet.
std::optional<QMargins> windowManagerFrame(const QWindow& window);

// Tells, with `changed`, each time the X11 window manager sets the frame of `window` anew, so
// that whoever placed the window by its frame can look again. Does nothing elsewhere.
class FrameChanges : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    FrameChanges(QWindow& window, QObject* parent);
    ~FrameChanges() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed();

private:
    QPointer<QWindow> m_window;
    quint32 m_atom = 0;
};

}  // namespace fudena
