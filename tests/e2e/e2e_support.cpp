#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace e2e {
namespace {

// A test killed by its time limit must not leave its X server or program behind.
void dieWithTheTest() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

}  // namespace

XServer::XServer() {
    // -displayfd lets the server pick a free display and tell us which.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    m_process.setChildProcessModifier(dieWithTheTest);
    m_process.setProgram(QStringLiteral("Xvfb"));
    m_process.setArguments(
        {QStringLiteral("-displayfd"), QString::number(pipeFds[1]), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("1280x1024x24"),
         // Without it the server resets when its last client leaves, and the
         // next program started in that moment cannot connect.
         QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_process.start();
    ::close(pipeFds[1]);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("Xvfb did not start");
    QByteArray number;
    char c;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeFds[0]);
    if (number.isEmpty())
        throw std::runtime_error("Xvfb gave no display number");
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
}

XServer::~XServer() {
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QByteArray run(const XServer& x, const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString()
                      << " timed out";
        return {};
    }
    return p.readAllStandardOutput();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool isBlack(QRgb pixel) {
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

App::App(const XServer& x, const QByteArray& settings) : m_x(x) {
    const QString binary = m_dir.filePath(QStringLiteral("fudena"));
    if (!QFile::copy(QStringLiteral(FUDENA_BINARY), binary))
        throw std::runtime_error("cannot copy the fudena binary");
    if (!settings.isNull()) {
        QFile file(settingsPath());
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            throw std::runtime_error("cannot write the settings file");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_dir.path());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier(dieWithTheTest);
    m_process.start(binary, {});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("fudena did not start");
    m_window = findWindow(QStringLiteral("Fudena"));
    if (m_window.isEmpty())
        throw std::runtime_error("no Fudena window appeared");
    // Without a window manager nobody hands out the focus; keys go to the focused window.
    run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
}

App::~App() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString App::settingsPath() const {
    return m_dir.filePath(QStringLiteral("fudena.ini"));
}

QString App::findWindow(const QString& title, int timeoutMs) {
    // xdotool's own name search reads only the legacy window name, which cannot hold a
    // Japanese title, so each window of the program is asked for its name.
    QString found;
    const QString pid = QString::number(m_process.processId());
    waitUntil(
        [&] {
            const QStringList ids =
                QString::fromLatin1(run(m_x, QStringLiteral("xdotool"),
                                        {"search", "--all", "--onlyvisible", "--pid", pid}))
                    .split('\n', Qt::SkipEmptyParts);
            for (const QString& id : ids) {
                const QByteArray name = run(m_x, QStringLiteral("xdotool"), {"getwindowname", id});
                if (QString::fromUtf8(name).trimmed() == title)
                    found = id;
            }
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

QStringList App::visibleWindowIds() {
    const QString pid = QString::number(m_process.processId());
    return QString::fromLatin1(run(m_x, QStringLiteral("xdotool"),
                                   {"search", "--all", "--onlyvisible", "--pid", pid}))
        .split('\n', Qt::SkipEmptyParts);
}

int App::visibleWindows() {
    return static_cast<int>(visibleWindowIds().size());
}

void App::key(const QString& keys) {
    this->keys({keys});
}

void App::keys(const QStringList& names) {
    run(m_x, QStringLiteral("xdotool"), QStringList{"key", "--clearmodifiers"} + names);
}

void App::menu(const QString& menuKey, const QString& itemKey) {
    const int windows = visibleWindows();
    key(menuKey);
    if (!waitUntil([&] { return visibleWindows() > windows; }))
        ADD_FAILURE() << "the menu did not open";
    key(itemKey);
}

bool App::focus(const QString& window) {
    // The program may move the focus itself just after a window appears (a closing menu hands
    // it back to the main window), so ask until the server confirms it.
    return waitUntil([&] {
        run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", window});
        return run(m_x, QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed() ==
               window.toLatin1();
    });
}

void App::drag(QPoint from, QPoint step, int steps, int tailSteps) {
    // One xdotool call; the pauses keep each movement a separate pointer event.
    QStringList args{"mousemove",
                     "--window",
                     m_window,
                     QString::number(from.x()),
                     QString::number(from.y()),
                     "sleep",
                     "0.05",
                     "mousedown",
                     "1",
                     "sleep",
                     "0.02"};
    QPoint p = from;
    for (int i = 0; i < steps + tailSteps; ++i) {
        if (i == steps)
            args << "mouseup"
                 << "1"
                 << "sleep"
                 << "0.02";
        p += step;
        args << "mousemove"
             << "--window" << m_window << QString::number(p.x()) << QString::number(p.y())
             << "sleep"
             << "0.02";
    }
    if (tailSteps == 0)
        args << "mouseup"
             << "1";
    run(m_x, QStringLiteral("xdotool"), args);
}

QImage App::screenshot() {
    const QByteArray png = run(m_x, QStringLiteral("import"), {"-window", m_window, "png:-"});
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

QString App::title() {
    return QString::fromUtf8(run(m_x, QStringLiteral("xdotool"), {"getwindowname", m_window}))
        .trimmed();
}

int App::inkOnScreen() {
    const QImage shot = screenshot();
    int ink = 0;
    for (int y = 80; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ink += isBlack(shot.pixel(x, y));
    return ink;
}

void App::saveAs(const QString& typedName) {
    const QStringList before = visibleWindowIds();
    key(QStringLiteral("ctrl+s"));
    QString dialog;
    if (!waitUntil([&] {
            for (const QString& id : visibleWindowIds())
                if (!before.contains(id))
                    dialog = id;
            return !dialog.isEmpty();
        })) {
        ADD_FAILURE() << "the save dialog did not open";
        return;
    }
    if (!focus(dialog))
        ADD_FAILURE() << "the save dialog did not take the focus";
    // The file name field has the focus. A name that begins an existing file's name opens the
    // field's completion list, a window of its own, which would take the Return for itself: it
    // is closed first.
    run(m_x, QStringLiteral("xdotool"), {"type", "--delay", "5", typedName});
    const auto popup = [&] {
        for (const QString& id : visibleWindowIds())
            if (!before.contains(id) && id != dialog)
                return id;
        return QString();
    };
    waitUntil([&] { return !popup().isEmpty(); }, 300);
    if (!popup().isEmpty()) {
        key(QStringLiteral("Escape"));
        if (!waitUntil([&] { return popup().isEmpty(); }))
            ADD_FAILURE() << "the completion list stayed open";
    }
    key(QStringLiteral("Return"));
    if (!waitUntil([&] { return !visibleWindowIds().contains(dialog); }))
        ADD_FAILURE() << "the save dialog did not take the name " << typedName.toStdString();
}

long App::residentKb() {
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QRect App::geometry(const QString& window) {
    // "X=.. Y=.. WIDTH=.. HEIGHT=.." from xdotool's shell output.
    const QString id = window.isEmpty() ? m_window : window;
    const QStringList lines = QString::fromLatin1(run(m_x, QStringLiteral("xdotool"),
                                                      {"getwindowgeometry", "--shell", id}))
                                  .split('\n', Qt::SkipEmptyParts);
    QRect r;
    for (const QString& line : lines) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X="))
            r.moveLeft(value.toInt());
        if (line.startsWith("Y="))
            r.moveTop(value.toInt());
        if (line.startsWith("WIDTH="))
            r.setWidth(value.toInt());
        if (line.startsWith("HEIGHT="))
            r.setHeight(value.toInt());
    }
    return r;
}

bool App::waitForExit(int timeoutMs) {
    return m_process.waitForFinished(timeoutMs);
}

WindowManager::WindowManager(const XServer& x) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    m_process.setProcessEnvironment(env);
    m_process.setChildProcessModifier(dieWithTheTest);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("openbox"), {});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("openbox did not start");
    const bool ready = waitUntil([&] {
        return run(x, QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"})
            .contains("window id");
    });
    if (!ready)
        throw std::runtime_error("openbox did not announce itself on the root window");
}

WindowManager::~WindowManager() {
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QRect frameBounds(const XServer& x, const QString& window) {
    // xwininfo: "Absolute upper-left X:  201" ... "Width: 498"; xprop: "= 1, 1, 20, 5".
    QRect client;
    for (const QString& line :
         QString::fromLatin1(run(x, QStringLiteral("xwininfo"), {"-id", window})).split('\n')) {
        const QString value = line.section(':', 1).trimmed();
        if (line.contains(QLatin1String("Absolute upper-left X")))
            client.moveLeft(value.toInt());
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            client.moveTop(value.toInt());
        else if (line.trimmed().startsWith(QLatin1String("Width:")))
            client.setWidth(value.toInt());
        else if (line.trimmed().startsWith(QLatin1String("Height:")))
            client.setHeight(value.toInt());
    }
    const QString extents =
        QString::fromLatin1(run(x, QStringLiteral("xprop"), {"-id", window, "_NET_FRAME_EXTENTS"}));
    const QStringList parts = extents.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return client;
    const int left = parts[0].trimmed().toInt(), right = parts[1].trimmed().toInt();
    const int top = parts[2].trimmed().toInt(), bottom = parts[3].trimmed().toInt();
    return client.adjusted(-left, -top, right, bottom);
}

}  // namespace e2e
