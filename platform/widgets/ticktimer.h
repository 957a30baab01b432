// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>

namespace fudena {

// Adds to QTimer a shortest period of 10 ms, as the recorder expects of a message-loop timer, so
// that strokes recorded tick by tick swell and taper like drawn ones; and ticks a test steps by
// hand. Ticks come on the window's thread, also inside menus and modal dialogs; a tick is one
// step, and nothing measures time.
class TickTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kShortestPeriodMs = 10;

    explicit TickTimer(QObject* parent = nullptr);

    void setInterval(int ms);
    void setEnabled(bool enabled);
    // Read by tests: what was asked, which the 10 ms floor and hand-stepped ticks hide.
    int interval() const { return m_interval; }
    bool isEnabled() const { return m_enabled; }

    // One tick now, as the system would deliver it (tests step the timer this way).
    void fire();

    // Tests turn the system's ticks off and step the timer themselves.
    static void setManualTicks(bool manual);

signals:
    void ticked();

private:
    void restart();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
};

}  // namespace fudena
