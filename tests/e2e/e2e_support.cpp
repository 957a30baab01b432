// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

namespace e2e {
namespace {

std::vector<Witness*>& liveWitnesses() {
    static std::vector<Witness*> witnesses;
    return witnesses;
}

// Set while evidence is gathered: gtest holds its lock then, so nothing inside may report a
// failure or ask gtest anything.
bool s_gathering = false;
std::string s_currentTest = "setup";

class EvidenceOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        s_currentTest = std::string(test.test_suite_name()) + "." + test.name();
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || s_gathering)
            return;
        for (Witness* witness : liveWitnesses())
            witness->leaveEvidence();
    }
};

// Every test program links this file; the listener follows gtest's own printer, so the
// evidence appears right below the failure it belongs to.
const bool s_listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EvidenceOnFailure);
    return true;
}();

}  // namespace

QImage grabWindow(const XServer& x, const QString& window) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(x.display().toLatin1().constData(), &screenNumber);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection))
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t& screen = *screens.data;
    if (screen.root_depth != 24)
        return {};

    // What the screen shows where the window is, read from the root window, whose 24-bit pixels
    // are known whatever visual the window itself has.
    const QRect onScreen(0, 0, screen.width_in_pixels, screen.height_in_pixels);
    QRect bounds = onScreen;
    if (window != QLatin1String("root")) {
        bool ok = false;
        const xcb_window_t id = window.toUInt(&ok, 0);  // xdotool's decimal or xwininfo's 0x...
        if (!ok)
            return {};
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr),
            &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> corner(
            xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, id, screen.root, 0, 0), nullptr),
            &std::free);
        if (!geometry || !corner)
            return {};
        bounds = QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    }
    const QRect area = bounds & onScreen;
    if (area.isEmpty())
        return {};
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root,
                                          area.x(), area.y(), area.width(), area.height(), ~0u),
                            nullptr),
        &std::free);
    const int stride = area.width() * 4;
    if (!reply || xcb_get_image_data_length(reply.get()) < stride * area.height())
        return {};
    // Depth 24 in 32-bit pixels, as Xvfb's screens hold it: the bytes of Format_RGB32, but for
    // the unused byte, which that format wants opaque.
    // Whatever of the window lies off the screen stays black, so that the image's coordinates
    // are the window's own.
    const QImage shown(xcb_get_image_data(reply.get()), area.width(), area.height(), stride,
                       QImage::Format_RGB32);
    QImage image(bounds.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    const QPoint offset = area.topLeft() - bounds.topLeft();
    for (int y = 0; y < shown.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y + offset.y())) + offset.x();
        for (int i = 0; i < shown.width(); ++i)
            to[i] = from[i] | 0xff000000;
    }
    return image;
}

QString placeProgram(const QString& folder, const QByteArray& settings) {
    const QString binary = folder + QStringLiteral("/fudena");
    if (!QFile::copy(QStringLiteral(FUDENA_BINARY), binary))
        throw std::runtime_error("cannot copy the fudena binary");
    if (!settings.isNull() && !writeFile(folder + QStringLiteral("/fudena.ini"), settings))
        throw std::runtime_error("cannot write the settings file");
    return binary;
}

void dieWithTheTest() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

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
        if (s_gathering)
            return {};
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

::testing::AssertionResult waitFor(const std::string& what, const std::function<bool()>& condition,
                                   const std::function<QString()>& seen, int timeoutMs) {
    if (waitUntil(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "waited " << timeoutMs << " ms for " << what;
    if (seen)
        failure << "; saw instead: " << seen().toStdString();
    return failure;
}

QString listing(const QString& folder) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("  (no such folder)\n");
    QString text;
    for (const QFileInfo& entry : entries)
        text += QStringLiteral("  %1%2  %3 bytes\n")
                    .arg(entry.fileName(), entry.isDir() ? QStringLiteral("/") : QString())
                    .arg(entry.size());
    return text.isEmpty() ? QStringLiteral("  (empty)\n") : text;
}

bool isBlack(QRgb pixel) {
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

int countInk(const QImage& shot, const QRect& area) {
    const QRect inside = area & shot.rect();
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += isBlack(shot.pixel(x, y));
    return ink;
}

// Saves the whole screen under the build folder; the line that names the file, for the evidence.
static QString screenshotLine(const XServer& x, const std::string& testName) {
    static int serial = 0;
    QDir().mkpath(QStringLiteral(E2E_EVIDENCE_DIR));
    // A parameterized test's name has slashes ("Windows/Suite.Test/case"), no folders.
    const QString shot = QStringLiteral(E2E_EVIDENCE_DIR "/%1-%2-%3.png")
                             .arg(QString::fromStdString(testName).replace(u'/', u'_'))
                             .arg(::getpid())
                             .arg(++serial);
    const QImage screen = grabWindow(x, QStringLiteral("root"));
    const bool saved = !screen.isNull() && screen.save(shot, "PNG");
    return QStringLiteral("screenshot: %1\n")
        .arg(saved ? shot : QStringLiteral("(none: the screen could not be read)"));
}

Witness::Witness(const XServer& x) : m_x(x) {
    liveWitnesses().push_back(this);
}

Witness::~Witness() {
    stopWitnessing();
}

void Witness::stopWitnessing() {
    std::erase(liveWitnesses(), this);
}

void Witness::leaveEvidence() {
    const std::string name = s_currentTest;
    if (m_evidenceFor == name)
        return;
    m_evidenceFor = name;
    s_gathering = true;
    const QString text =
        QStringLiteral("--- what the screen and the disk showed at this failure ---\n") +
        screenshotLine(m_x, name) + evidence();
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
    s_gathering = false;
}

Program::Program(const XServer& x, const QString& name, const QStringList& watched)
    : Witness(x), m_name(name), m_watched(watched) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier(dieWithTheTest);
}

Program::~Program() {
    end();
}

void Program::end() {
    stopWitnessing();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void Program::watch(const QString& folder) {
    if (!m_watched.contains(folder))
        m_watched << folder;
}

::testing::AssertionResult Program::showMainWindow() {
    auto shown = waitFor(
        "the Fudena window of " + m_name.toStdString(),
        [&] {
            m_window = findWindow(QStringLiteral("Fudena"), 0);
            return !m_window.isEmpty();
        },
        [&] {
            return m_process.state() == QProcess::NotRunning
                       ? QStringLiteral("the program exited with %1").arg(m_process.exitCode())
                       : describeWindows();
        });
    // Without a window manager nobody hands out the focus; keys go to the focused window.
    if (shown)
        run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
    return shown;
}

QStringList Program::visibleWindowIds() {
    const QString pid = QString::number(m_process.processId());
    return QString::fromLatin1(run(m_x, QStringLiteral("xdotool"),
                                   {"search", "--all", "--onlyvisible", "--pid", pid}))
        .split('\n', Qt::SkipEmptyParts);
}

int Program::visibleWindows() {
    return static_cast<int>(visibleWindowIds().size());
}

QString Program::findWindow(const QString& title, int timeoutMs) {
    // xdotool's own name search reads only the legacy window name, which cannot hold a
    // Japanese title, so each window of the program is asked for its name.
    QString found;
    waitUntil(
        [&] {
            for (const QString& id : visibleWindowIds())
                if (QString::fromUtf8(run(m_x, QStringLiteral("xdotool"), {"getwindowname", id}))
                        .trimmed() == title)
                    found = id;
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

QString Program::describeWindows() {
    QStringList described;
    for (const QString& id : visibleWindowIds())
        described << id + QStringLiteral(" \"") +
                         QString::fromUtf8(
                             run(m_x, QStringLiteral("xdotool"), {"getwindowname", id}))
                             .trimmed() +
                         QStringLiteral("\"");
    const QString focused =
        QString::fromLatin1(run(m_x, QStringLiteral("xdotool"), {"getwindowfocus"})).trimmed();
    return QStringLiteral("[%1], focus on %2")
        .arg(described.isEmpty() ? QStringLiteral("no window")
                                 : described.join(QStringLiteral(", ")),
             focused);
}

QString Program::evidence() {
    QString text =
        m_process.state() == QProcess::NotRunning
            ? QStringLiteral("%1: exited with %2\n").arg(m_name).arg(m_process.exitCode())
            : QStringLiteral("%1: running; windows %2\n").arg(m_name, describeWindows());
    for (const QString& folder : m_watched)
        text += QStringLiteral("listing of %1:\n").arg(folder) + listing(folder);
    return text;
}

void Program::key(const QString& keys) {
    this->keys({keys});
}

void Program::keys(const QStringList& names) {
    run(m_x, QStringLiteral("xdotool"), QStringList{"key", "--clearmodifiers"} + names);
}

::testing::AssertionResult Program::keysWithEffect(const QStringList& names, const QString& window,
                                                   const std::string& what,
                                                   const std::function<bool()>& effect,
                                                   int timeoutMs) {
    keys(names);
    if (waitUntil(effect, timeoutMs))
        return ::testing::AssertionSuccess();
    // A key sent while the focus was elsewhere, or dropped by a busy server, is lost.
    std::printf("%s: %s had no effect (windows %s); focusing %s and pressing again\n", what.c_str(),
                qPrintable(names.join(' ')), qPrintable(describeWindows()), qPrintable(window));
    std::fflush(stdout);
    focus(window);
    keys(names);
    return waitFor(
        what, effect, [&] { return describeWindows(); }, timeoutMs);
}

void Program::menu(const QString& menuKey, const QString& itemKey) {
    const int windows = visibleWindows();
    if (auto opened = keysWithEffect({menuKey}, m_window, "the menu to open",
                                     [&] { return visibleWindows() > windows; });
        !opened)
        ADD_FAILURE() << opened.message();
    key(itemKey);
}

bool Program::focus(const QString& window) {
    // The program may move the focus itself just after a window appears (a closing menu hands
    // it back to the main window), so ask until the server confirms it.
    return waitUntil([&] {
        run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", window});
        return run(m_x, QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed() ==
               window.toLatin1();
    });
}

bool Program::waitForExit(int timeoutMs) {
    return m_process.waitForFinished(timeoutMs);
}

App::App(const XServer& x, const QByteArray& settings) : Program(x, QStringLiteral("fudena"), {}) {
    watch(m_dir.path());
    const QString binary = placeProgram(m_dir.path(), settings);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    // Qt's file dialog keeps its last folder and history in the user's QtProject.conf, shared by
    // every program on the machine: the save dialog of one test would open in the folder of
    // another running beside it (or one already deleted) and complete names from it. Each
    // program gets a configuration folder of its own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral(".config")));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_dir.path());
    m_process.start(binary, {});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("fudena did not start");
    if (auto shown = showMainWindow(); !shown)
        throw std::runtime_error(shown.message());
}

App::~App() {
    end();
}

QString App::settingsPath() const {
    return m_dir.filePath(QStringLiteral("fudena.ini"));
}

namespace {

// Whether any black pixel lies within 3 pixels of the points where the drag held the button,
// past its first movement (which only sets the brush down).
bool inkWhereHeld(const QImage& shot, QPoint from, QPoint step, int steps) {
    for (int k = 2; k <= steps; ++k) {
        const QPoint at = from + step * k;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (shot.valid(at + QPoint(dx, dy)) && isBlack(shot.pixel(at + QPoint(dx, dy))))
                    return true;
    }
    return false;
}

}  // namespace

void App::drag(QPoint from, QPoint step, int steps, int tailSteps) {
    dragOnce(from, step, steps, tailSteps);
    // Ink never goes by itself, so none after the drag means the drag was lost.
    if (steps < 2 || waitUntil([&] { return inkWhereHeld(screenshot(), from, step, steps); }, 5000))
        return;
    std::printf("drag from %d,%d: no ink where the button was held; dragging once more\n", from.x(),
                from.y());
    std::fflush(stdout);
    dragOnce(from, step, steps, tailSteps);
}

void App::dragOnce(QPoint from, QPoint step, int steps, int tailSteps) {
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

void App::popupMenu(QPoint at, const QString& itemKey) {
    const int windows = visibleWindows();
    const QStringList click{"mousemove",
                            "--window",
                            m_window,
                            QString::number(at.x()),
                            QString::number(at.y()),
                            "sleep",
                            "0.05",
                            "click",
                            "3"};
    const auto opened = [&] { return visibleWindows() > windows; };
    run(m_x, QStringLiteral("xdotool"), click);
    if (!waitUntil(opened, 5000)) {
        std::printf("right click at %d,%d: no pop-up menu (windows %s); clicking once more\n",
                    at.x(), at.y(), qPrintable(describeWindows()));
        std::fflush(stdout);
        focus(m_window);
        run(m_x, QStringLiteral("xdotool"), click);
    }
    if (auto shown = waitFor("the pop-up menu to open", opened, [&] { return describeWindows(); });
        !shown) {
        ADD_FAILURE() << shown.message();
        return;
    }
    key(itemKey);
}

QImage App::screenshot() {
    return grabWindow(m_x, m_window);
}

QString App::title() {
    return QString::fromUtf8(run(m_x, QStringLiteral("xdotool"), {"getwindowname", m_window}))
        .trimmed();
}

int App::inkOnScreen() {
    const QImage shot = screenshot();
    return countInk(shot, drawingArea(shot));
}

QString App::fieldText() {
    keys({"ctrl+a", "ctrl+c"});
    return QString::fromUtf8(run(m_x, QStringLiteral(E2E_CLIPBOARD_TEXT), {"-platform", "xcb"}));
}

QString App::popupOf(const QStringList& before, const QString& dialog) {
    for (const QString& id : visibleWindowIds())
        if (!before.contains(id) && id != dialog)
            return id;
    return QString();
}

void App::saveAs(const QString& typedName) {
    const QString folder = QFileInfo(typedName).absolutePath();
    watch(folder);
    const QStringList before = visibleWindowIds();
    key(QStringLiteral("ctrl+s"));
    QString dialog;
    if (auto opened = waitFor(
            "the save dialog to open",
            [&] {
                for (const QString& id : visibleWindowIds())
                    if (!before.contains(id))
                        dialog = id;
                return !dialog.isEmpty();
            },
            [&] { return describeWindows(); });
        !opened) {
        ADD_FAILURE() << opened.message();
        return;
    }
    if (!focus(dialog))
        ADD_FAILURE() << "the save dialog did not take the focus: "
                      << describeWindows().toStdString();

    // Typed keys can arrive garbled when the machine is busy, so the name field is read back
    // (select all, copy, read the clipboard) and typed again until it holds the name; only then
    // Return. A name that begins an existing file's name opens the field's completion list, a
    // window of its own that takes the Return for itself, and it may open late, once the folder
    // has been read: it is closed before each Return, and a Return it took is given again.
    QString held;
    bool type = true;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        if (type) {
            key(QStringLiteral("ctrl+a"));  // typing replaces the selection
            run(m_x, QStringLiteral("xdotool"), {"type", "--delay", "5", typedName});
        }
        // The copy may reach the clipboard after the first read: read until it shows the name.
        waitUntil(
            [&] {
                held = fieldText();
                return held == typedName;
            },
            5000);
        if (held != typedName) {
            std::printf("saveAs: typed \"%s\", the name field held \"%s\"; typing it again\n",
                        qPrintable(typedName), qPrintable(held));
            type = true;
            continue;
        }
        type = false;
        for (int i = 0; i < 3 && !popupOf(before, dialog).isEmpty(); ++i) {
            key(QStringLiteral("Escape"));
            waitUntil([&] { return popupOf(before, dialog).isEmpty(); }, 5000);
        }
        if (!visibleWindowIds().contains(dialog))
            break;  // the dialog went with the completion list
        key(QStringLiteral("Return"));
        // Gone in two readings in a row: one search that failed while a window came or went
        // must not count as a closed dialog.
        int goneReadings = 0;
        if (waitUntil(
                [&] {
                    goneReadings = visibleWindowIds().contains(dialog) ? 0 : goneReadings + 1;
                    return goneReadings >= 2;
                },
                5000))
            return;
        std::printf("saveAs: Return left the save dialog open (windows %s); again\n",
                    qPrintable(describeWindows()));
    }
    ADD_FAILURE() << "the save dialog did not take the name \"" << typedName.toStdString()
                  << "\"; its name field held \"" << held.toStdString()
                  << "\"; windows: " << describeWindows().toStdString();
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
    return windowGeometry(m_x, window.isEmpty() ? m_window : window);
}

WindowManager::WindowManager(const XServer& x, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    m_process.setProcessEnvironment(env);
    m_process.setChildProcessModifier(dieWithTheTest);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, {});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error(program.toStdString() + " did not start");
    const bool ready = waitUntil([&] {
        return run(x, QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"})
            .contains("window id");
    });
    if (!ready)
        throw std::runtime_error(program.toStdString() +
                                 " did not announce itself on the root window");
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

QString windowNamed(const XServer& x, const QString& title) {
    const QStringList ids = QString::fromLatin1(run(x, QStringLiteral("xdotool"),
                                                    {"search", "--onlyvisible", "--name", "."}))
                                .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        if (QString::fromUtf8(run(x, QStringLiteral("xdotool"), {"getwindowname", id})).trimmed() ==
            title)
            return id;
    }
    return {};
}

QRect windowGeometry(const XServer& x, const QString& window) {
    // "X=.. Y=.. WIDTH=.. HEIGHT=.." from xdotool's shell output.
    const QStringList lines = QString::fromLatin1(run(x, QStringLiteral("xdotool"),
                                                      {"getwindowgeometry", "--shell", window}))
                                  .split('\n', Qt::SkipEmptyParts);
    QRect r;
    for (const QString& line : lines) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            r.moveLeft(value);
        else if (line.startsWith("Y="))
            r.moveTop(value);
        else if (line.startsWith("WIDTH="))
            r.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            r.setHeight(value);
    }
    return r;
}

UserApp::UserApp(const XServer& x, const QString& binary, const QString& home,
                 const QString& pathFirst, const QStringList& watched,
                 const UserAppOptions& options)
    : Program(x, QStringLiteral("fudena (as user %1)").arg(options.uid), watched) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
    env.insert(QStringLiteral("PATH"), pathFirst + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/.runtime"));
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (own.contains(QLatin1String(name)))
            env.insert(QLatin1String(name), own.value(QLatin1String(name)));
    for (const QString& entry : options.environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    QDir().mkpath(home + QStringLiteral("/.runtime"));
    ::chmod(QFile::encodeName(home + QStringLiteral("/.runtime")).constData(), 0700);
    if (::chown(QFile::encodeName(home + QStringLiteral("/.runtime")).constData(), options.uid,
                options.gid) != 0)
        throw std::runtime_error("cannot hand the runtime folder to the user");

    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(home);
    // setpriv replaces itself with the program, so the process id is the program's own.
    m_process.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=%1").arg(options.uid),
                     QStringLiteral("--regid=%1").arg(options.gid),
                     QStringLiteral("--clear-groups"), QStringLiteral("--"), binary});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("setpriv did not start");
    if (auto shown = showMainWindow(); !shown)
        ADD_FAILURE() << shown.message();
}

}  // namespace e2e
