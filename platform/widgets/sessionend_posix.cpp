// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The signals that end a session on a POSIX system.
#include "platform/widgets/sessionend.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace fudena {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler only writes a byte into this pipe; the event loop reads it.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];
bool s_watching = false;

extern "C" void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// A handler that does nothing, rather than SIG_IGN: the write that met the broken pipe fails
// with EPIPE all the same, but a handled signal returns to its default in the programs we start
// (the shell's opener), which an ignored one would not.
extern "C" void onBrokenPipe(int) {}

}  // namespace

void SessionEnd::catchSignals() {
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = onBrokenPipe;
    ::sigaction(SIGPIPE, &action, nullptr);
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // caught already; without a pipe the signals keep their default
    action.sa_handler = onSignal;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

void SessionEnd::watchSignals() {
    catchSignals();
    if (g_pipe[0] < 0 || s_watching)
        return;  // one watcher per process
    s_watching = true;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { signalled(); });
    // A signal that came before the watcher is already waiting in the pipe; the notifier reports
    // it as soon as an event loop runs.
}

SessionEnd::~SessionEnd() {
    if (m_notifier == nullptr)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    s_watching = false;
}

void SessionEnd::signalled() {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // A second signal while the first is being handled adds nothing.
    if (m_ending)
        return;
    m_ending = true;
    runCloseQuery();
    // Every loop ends, a modal dialog's included: the session is going away.
    QCoreApplication::exit(0);
}

}  // namespace fudena
