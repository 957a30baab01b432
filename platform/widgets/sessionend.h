// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace fudena {

// Adds to QGuiApplication::commitDataRequest: the POSIX signals that end a session.
// The end of the session reaches the program in two ways: the session manager's request to save
// (log-off, shut-down), and a signal: SIGTERM from desktops that end a session by signal, SIGHUP
// when the terminal that started the program closes, SIGINT for Ctrl+C in that terminal. All run
// the close query; a signal then ends the program. The close query runs from the event loop,
// never inside the signal handler, and at most once per signal burst. Nobody is left to answer a
// message box, so a failed close query is reported on standard error and the program ends all
// the same. On Windows only the session manager's request exists (sessionend_win.cpp). In the
// browser a page that is hidden or unloaded runs the close query, and the program goes on
// (sessionend_wasm.cpp).
class SessionEnd : public QObject {
public:
    // Catches those signals from now on, before any application object exists: one that arrives
    // early waits until an event loop runs, so nothing at start-up (a message box) can be cut
    // short by it. A broken pipe becomes an ordinary write error rather than the end of the
    // program. The first SessionEnd does this itself if main() has not.
    static void catchSignals();

    explicit SessionEnd(std::function<void()> closeQuery, QObject* parent = nullptr);
    ~SessionEnd() override;

    // Runs the close query, reporting a failure on standard error; true when it succeeded.
    bool runCloseQuery();
    // A signal has ended the session: every event loop was told to end, and none may start.
    bool ending() const { return m_ending; }

private:
    // Starts watching the signals (sessionend_posix.cpp); nothing to watch on Windows.
    void watchSignals();
    void signalled();

    std::function<void()> m_closeQuery;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ending = false;
};

}  // namespace fudena
