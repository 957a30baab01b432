// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/ticktimer.h"

#include <algorithm>

namespace fudena {
namespace {

// Shared by all timers and read only in restart(), so a change takes effect at a timer's next
// setInterval() or setEnabled().
bool g_manual = false;

}  // namespace

TickTimer::TickTimer(QObject* parent) : QObject(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TickTimer::fire);
}

void TickTimer::setInterval(int ms) {
    m_interval = ms;
    restart();
}

void TickTimer::setEnabled(bool enabled) {
    m_enabled = enabled;
    restart();
}

void TickTimer::fire() {
    emit ticked();
}

void TickTimer::setManualTicks(bool manual) {
    g_manual = manual;
}

// Starting a running timer begins its period afresh. An interval of 3 runs at 10 ms, while 0 or
// less stops the ticks even when enabled.
void TickTimer::restart() {
    if (!m_enabled || m_interval <= 0 || g_manual) {
        m_timer.stop();
        return;
    }
    m_timer.start(std::max(m_interval, kShortestPeriodMs));
}

}  // namespace fudena
