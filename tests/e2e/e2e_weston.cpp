// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "tests/e2e/e2e_weston.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

bool isPureWhite(QRgb pixel) {
    return (pixel & 0xffffff) == 0xffffff;
}

// Where a program that does not end is waiting, from gdb when the machine has it.
QString stacks(qint64 pid) {
    QProcess gdb;
    gdb.start(QStringLiteral("gdb"),
              {"-p", QString::number(pid), "-batch", "-nx", "-ex", "thread apply all bt 12"});
    if (!gdb.waitForStarted(5000))
        return QStringLiteral("(no gdb to show where it waits)\n");
    if (!gdb.waitForFinished(60000))
        gdb.kill();
    return QStringLiteral("its threads:\n") + QString::fromLocal8Bit(gdb.readAllStandardOutput());
}

}  // namespace

Weston::Weston(const XServer& x) : m_x(x) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setChildProcessModifier(dieWithTheTest);
    // No configuration of the machine's user, no screen lock, no GPU: the same compositor on
    // every machine. The output fits on the X server's screen beside nothing else.
    m_process.start(QStringLiteral("weston"),
                    {"--backend=x11-backend.so", "--use-pixman", "--no-config", "--idle-time=0",
                     "--socket=wayland-e2e", "--width=1200", "--height=960"});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("weston did not start");
    const QString socketPath = socket();
    const bool ready = waitUntil(
        [&] {
            if (!QFileInfo::exists(socketPath))
                return false;
            // xdotool's search does not see the output window's name; xwininfo does.
            const QStringList lines =
                QString::fromLatin1(run(m_x, QStringLiteral("xwininfo"), {"-root", "-children"}))
                    .split('\n');
            for (const QString& line : lines) {
                if (line.contains(QLatin1String("\"Weston Compositor")))
                    m_window = line.trimmed().section(' ', 0, 0);
            }
            return !m_window.isEmpty();
        },
        20000);
    if (!ready)
        throw std::runtime_error("weston did not come up: " + log().toStdString());
}

Weston::~Weston() {
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QString Weston::socket() const {
    return m_runtime.filePath(QStringLiteral("wayland-e2e"));
}

QString Weston::log() const {
    // Only peeks: the channel stays for the next report. No event loop reads the pipe while a
    // test runs, so what weston wrote is fetched first; without that the log was always empty.
    auto& process = const_cast<QProcess&>(m_process);
    while (process.waitForReadyRead(0)) {
    }
    return QString::fromLocal8Bit(process.peek(process.bytesAvailable()));
}

WaylandApp::WaylandApp(const XServer& x, const Weston& weston, const QByteArray& settings)
    : Witness(x), m_weston(weston) {
    const QString binary = placeProgram(m_dir.path(), settings);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.socket());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral(".config")));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_dir.path());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier(dieWithTheTest);
    m_process.start(binary, {});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("fudena did not start");
    // Keys reach the compositor only through its window, which nobody else gives the focus.
    run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", weston.window()});
}

WaylandApp::~WaylandApp() {
    stopWitnessing();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString WaylandApp::settingsPath() const {
    return m_dir.filePath(QStringLiteral("fudena.ini"));
}

QImage WaylandApp::screenshot() {
    return grabWindow(m_x, m_weston.window());
}

QRect WaylandApp::drawingArea() {
    // The tallest block of rows that are mostly white: the title bar of the window's own frame
    // can be white too, but the menu and tool bars part it from the page.
    const QImage shot = screenshot();
    QRect area;
    QRect block;
    for (int y = 0; y < shot.height(); ++y) {
        int left = -1;
        int right = -1;
        int white = 0;
        for (int x = 0; x < shot.width(); ++x) {
            if (isPureWhite(shot.pixel(x, y))) {
                ++white;
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (white >= 100) {
            block |= QRect(QPoint(left, y), QPoint(right, y));
        } else {
            if (block.height() > area.height())
                area = block;
            block = QRect();
        }
    }
    return block.height() > area.height() ? block : area;
}

int WaylandApp::inkIn(const QRect& area) {
    // The compositor draws the pointer into its output: it waits on the panel at the top, where
    // no window goes, while the page is looked at.
    run(m_x, QStringLiteral("xdotool"), {"mousemove", "600", "8"});
    return countInk(screenshot(), area);
}

void WaylandApp::keys(const QStringList& names) {
    QStringList args{"key", "--delay", "60"};
    run(m_x, QStringLiteral("xdotool"), args + names);
}

void WaylandApp::drag(QPoint from, QPoint step, int steps, int tailSteps) {
    // The output window sits at the screen's corner: output coordinates are screen ones. The
    // pauses keep each movement a separate pointer event.
    const auto move = [](QPoint p) {
        return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep",
                           "0.03"};
    };
    QStringList args = move(from);
    args << "mousedown"
         << "1"
         << "sleep"
         << "0.03";
    QPoint p = from;
    for (int i = 0; i < steps + tailSteps; ++i) {
        if (i == steps)
            args << "mouseup"
                 << "1";
        p += step;
        args << move(p);
    }
    if (tailSteps == 0)
        args << "mouseup"
             << "1";
    run(m_x, QStringLiteral("xdotool"), args);
}

::testing::AssertionResult WaylandApp::quit(const QRect& page, int timeoutMs) {
    // The menu is a popup that the compositor maps after a round trip to the program. A key
    // sent before it has the keyboard reaches the main window, where it means nothing, and is
    // lost: on a busy machine the item's key waits until the menu covers part of the page, and
    // a menu key that opened nothing is pressed once more.
    const QImage before = screenshot().copy(page);
    bool opened = false;
    for (int attempt = 0; attempt < 2 && !opened; ++attempt) {
        if (attempt > 0)
            std::printf("no file menu over the page after alt+f; pressing it once more\n");
        keys({"alt+f"});
        opened = waitUntil([&] { return screenshot().copy(page) != before; }, 15000);
    }
    if (!opened)
        return ::testing::AssertionFailure() << "the file menu did not open over the page";
    keys({"x"});
    if (!waitForExit(timeoutMs))
        return ::testing::AssertionFailure()
               << "still running " << timeoutMs / 1000 << " s after Quit";
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
        return ::testing::AssertionFailure()
               << "Quit ended the program with " << m_process.exitCode()
               << (m_process.exitStatus() == QProcess::CrashExit ? " (a crash)" : "");
    return ::testing::AssertionSuccess();
}

bool WaylandApp::waitForExit(int timeoutMs) {
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

QString WaylandApp::evidence() {
    QString text = m_process.state() == QProcess::NotRunning
                       ? QStringLiteral("fudena: exited with %1\n").arg(m_process.exitCode())
                       : QStringLiteral("fudena: running\n") + stacks(m_process.processId());
    text += QStringLiteral("listing of %1:\n").arg(m_dir.path()) + listing(m_dir.path());
    text += QStringLiteral("settings file:\n") +
            QString::fromLatin1(readFile(settingsPath()).value_or("(none)")) +
            QStringLiteral("\nweston's log:\n") + m_weston.log();
    return text;
}

}  // namespace e2e
