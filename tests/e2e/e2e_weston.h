// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/e2e_support.h"

namespace e2e {

// A Weston compositor nested in the test's X server (its x11 backend, drawn without a GPU): its
// output is a window at the server's top-left corner, so xdotool's pointer and keys reach the
// Wayland programs inside and `import` sees what they draw, output pixel for screen pixel.
class Weston {
public:
    explicit Weston(const XServer& x);
    ~Weston();

    // What a Wayland client needs in WAYLAND_DISPLAY: the full path of the compositor's socket.
    QString socket() const;
    // The X window that shows the output.
    const QString& window() const { return m_window; }
    // The compositor's own messages, for failure reports.
    QString log() const;

private:
    const XServer& m_x;
    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_window;
};

// The real fudena as a client of the compositor alone: no X display in its environment, no
// platform chosen, so it runs natively on Wayland. Its folder holds the binary and its settings.
class WaylandApp : public Witness {
public:
    WaylandApp(const XServer& x, const Weston& weston, const QByteArray& settings = {});
    ~WaylandApp() override;

    QString settingsPath() const;
    QProcess& process() { return m_process; }
    // The whole output as the X server shows it.
    QImage screenshot();
    // The drawing area on the output: the rows that are mostly pure white, as only the page is.
    // Empty while the window is not (yet) on the output.
    QRect drawingArea();
    // Black pixels in that area; the pointer is moved out of the way first.
    int inkIn(const QRect& area);
    // Keys to the program, through the compositor's window: "ctrl+n", "alt+f".
    void keys(const QStringList& names);
    // A drag in output coordinates: press at `from`, `steps` moves by `step` with the button
    // held, then `tailSteps` more after the release.
    void drag(QPoint from, QPoint step, int steps, int tailSteps);
    // Quit from the file menu once the menu shows over `page` (the drawing area on the output),
    // and the program's normal end, with status 0, within `timeoutMs`.
    ::testing::AssertionResult quit(const QRect& page, int timeoutMs);
    bool waitForExit(int timeoutMs = 10000);

protected:
    // The program's state, its folder and settings file, and the compositor's log.
    QString evidence() override;

private:
    const Weston& m_weston;
    QTemporaryDir m_dir;
    QProcess m_process;
};

}  // namespace e2e
