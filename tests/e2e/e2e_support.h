#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace e2e {

// A private X server for one test program.
class XServer {
public:
    XServer();
    ~XServer();
    const QString& display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// Runs a helper program (xdotool, import) on the server; returns its standard output.
QByteArray run(const XServer& x, const QString& program, const QStringList& args,
               int timeoutMs = 20000);

// The real fudena, copied with its settings file into a folder of its own, so every test
// starts from a known settings file (or none).
class App {
public:
    explicit App(const XServer& x, const QByteArray& settings = {});
    ~App();

    const QString& windowId() const { return m_window; }
    QString folder() const { return m_dir.path(); }
    QString settingsPath() const;
    QProcess& process() { return m_process; }

    // Window-relative pointer and keys (xdotool syntax: "ctrl+n", "alt+f").
    void key(const QString& keys);
    void drag(QPoint from, QPoint step, int steps, int tailSteps);
    QImage screenshot();
    // The window's position and size on the screen.
    QRect geometry();
    bool waitForExit(int timeoutMs = 10000);

    // Top-level windows of this process on screen (menus and dialogs included).
    int visibleWindows();
    // A window of this process with the given title, or empty.
    QString findWindow(const QString& title, int timeoutMs = 10000);

private:
    const XServer& m_x;
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_window;
};

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
bool isBlack(QRgb pixel);

}  // namespace e2e
