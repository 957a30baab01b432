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
#include <functional>
#include <memory>
#include <ostream>

#include "tests/common/filebytes.h"
#include "tests/common/nobody.h"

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

// A test suite whose tests share one X server.
class ServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<XServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    static XServer& server() { return *s_server; }

private:
    static inline std::unique_ptr<XServer> s_server;
};

// A file's bytes, nothing when it cannot be read; and a file written whole, false when it could
// not be.
using testfiles::readFile;
using testfiles::writeFile;

// Runs a helper program (xdotool, import) on the server; returns its standard output.
QByteArray run(const XServer& x, const QString& program, const QStringList& args,
               int timeoutMs = 20000);

// A window's pixels as the server shows them ("root" for the whole screen); a null image when
// the window cannot be read. One request to the server, with no helper program and no encoding
// between: a test looks at the screen many times while it waits, and on a busy machine a look
// that costs a process and a PNG round trip takes longer than the program it waits for.
QImage grabWindow(const XServer& x, const QString& window);

// A portable copy of fudena in `folder`: the binary, and `settings` as its settings file
// fudena.ini (no file when null). Returns the binary's path.
QString placeProgram(const QString& folder, const QByteArray& settings);

// A test killed by its time limit must not leave its X server or programs behind: each child
// process dies with the test.
void dieWithTheTest();

// Something that shows a person what went wrong when a test fails: a screenshot of the whole
// screen saved under the build folder, then what the witness itself adds (its program, the
// folders it watches, logs). One failure listener asks every live witness, once per test, at the
// test's first failure.
class Witness {
public:
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;

    void leaveEvidence();

protected:
    explicit Witness(const XServer& x);
    virtual ~Witness();
    // No longer asked; a witness whose folders are about to go stops first.
    void stopWitnessing();
    virtual QString evidence() = 0;

    const XServer& m_x;

private:
    std::string m_evidenceFor;
};

// What both ways of starting the program share: its windows on the server, keys and menus sent
// to it, and what a failure leaves behind to look at.
class Program : public Witness {
public:
    const QString& windowId() const { return m_window; }
    QProcess& process() { return m_process; }

    // Keys to the focused window, in xdotool's names: "ctrl+n", "alt+f", "Return".
    void key(const QString& keys);
    void keys(const QStringList& names);
    // Opens a menu by its access key and picks an item by its letter: ("alt+f", "x").
    void menu(const QString& menuKey, const QString& itemKey);
    // Keys whose effect the test can see: when `effect` does not come about in time, `window` is
    // given the focus and the keys are sent once more, and the output says so.
    // The bound is long because a sanitized program on a loaded machine may take many seconds
    // to answer; keys sent again before it answered the first ones could undo their effect.
    ::testing::AssertionResult keysWithEffect(const QStringList& names, const QString& window,
                                              const std::string& what,
                                              const std::function<bool()>& effect,
                                              int timeoutMs = 30000);
    // Gives a window the keyboard focus and waits until the server confirms it; without a window
    // manager nobody else does.
    bool focus(const QString& window);
    bool waitForExit(int timeoutMs = 10000);

    // Top-level windows of this process on screen (menus and dialogs included).
    int visibleWindows();
    QStringList visibleWindowIds();
    // The visible window of this process with exactly this title, or empty once the time is up.
    QString findWindow(const QString& title, int timeoutMs = 10000);
    // Every visible window of this process with its title, for failure messages.
    QString describeWindows();

protected:
    // `name` says how the program runs, in the evidence; `watched` are the folders listed there.
    Program(const XServer& x, const QString& name, const QStringList& watched);
    ~Program() override;
    // Leaves the failure listener and kills the program if it still runs; the destructor does
    // it too, but a program with a folder of its own is ended before that folder goes.
    void end();

    // Waits for the main window ("Fudena") and gives it the focus.
    ::testing::AssertionResult showMainWindow();
    void watch(const QString& folder);
    // The program's state and windows, and the listing of the watched folders.
    QString evidence() override;

    QProcess m_process;
    QString m_window;

private:
    QString m_name;
    QStringList m_watched;
};

// The real fudena, copied with its settings file into a folder of its own, so every test
// starts from a known settings file (or none).
class App : public Program {
public:
    explicit App(const XServer& x, const QByteArray& settings = {});
    ~App();

    // The main window's caption as the window system shows it.
    QString title();
    QString folder() const { return m_dir.path(); }
    QString settingsPath() const;

    // Pointer movements relative to the main window: a press at `from`, `steps` movements of
    // `step` with the button held, then `tailSteps` more after the release. A drag that left no
    // ink where it held the button is made once more, and the output says so.
    void drag(QPoint from, QPoint step, int steps, int tailSteps);
    // A right click at `at`, relative to the main window, then `itemKey` once the pop-up menu it
    // opens is up; a click that opened nothing is made once more, and the output says so.
    void popupMenu(QPoint at, const QString& itemKey);
    QImage screenshot();
    // Black pixels on the drawing area (below the menu bar and tool bar) as the screen shows it.
    int inkOnScreen();
    // Ctrl+S, the name typed into the save dialog and Return once the dialog's field is read
    // back holding exactly that name. The target folder is listed if the test then fails.
    void saveAs(const QString& typedName);
    // Resident memory of the program, in kB.
    long residentKb();
    // A window's position and size on the screen (the main window's by default).
    QRect geometry(const QString& window = QString());

private:
    // Selects the save dialog's name field, copies it and reads the clipboard back.
    QString fieldText();
    QString popupOf(const QStringList& before, const QString& dialog);
    void dragOnce(QPoint from, QPoint step, int steps, int tailSteps);

    QTemporaryDir m_dir;
};

// Polls the condition until it holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
// The same as an assertion: a failure names what was awaited, for how long, and what `seen`
// reports once the time is up.
::testing::AssertionResult waitFor(const std::string& what, const std::function<bool()>& condition,
                                   const std::function<QString()>& seen = {},
                                   int timeoutMs = 10000);
// A folder's entries with their sizes, one line each.
QString listing(const QString& folder);
bool isBlack(QRgb pixel);
// Black pixels in `area` of a screenshot.
int countInk(const QImage& shot, const QRect& area);

// The first screen row below the main window's menu bar and tool bar, with the window where it
// starts (kDefaultBounds, no frame): what a screenshot shows from here down is the drawing area.
inline constexpr int kDrawingTop = 80;
// That part of a screenshot of the whole screen.
inline QRect drawingArea(const QImage& shot) {
    return QRect(0, kDrawingTop, shot.width(), shot.height() - kDrawingTop);
}

// Where the main window starts without a settings file, or with one that holds no usable bounds.
// Without a window manager there is no frame: the outer bounds are the window's own.
inline const QRect kDefaultBounds(100, 20, 400, 500);

// A real window manager (openbox, or the program named) on the server for as long as this
// object lives, so windows get frames as on a desktop. Ready once it has announced itself on the
// root window.
class WindowManager {
public:
    explicit WindowManager(const XServer& x, const QString& program = QStringLiteral("openbox"));
    ~WindowManager();

private:
    QProcess m_process;
};

// A top-level window's outer bounds as the window manager frames it: the client's position and
// size widened by its _NET_FRAME_EXTENTS; the client's own bounds when it has no frame.
QRect frameBounds(const XServer& x, const QString& window);

}  // namespace e2e

// Rectangles in test failures as "x,y wxh" rather than raw bytes.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace e2e {

// The same words for what a wait saw.
inline QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a window is on the screen and how large it is, as the X server tells it.
QRect windowGeometry(const XServer& x, const QString& window);

// A visible window on the server with exactly this title, whichever process owns it (a Windows
// program under Wine is not the process the test started); empty when there is none.
QString windowNamed(const XServer& x, const QString& title);

// Who starts a UserApp, and what it adds to the program's environment. By default the
// unprivileged user nobody.
struct UserAppOptions {
    unsigned uid = testusers::kNobodyUid;
    unsigned gid = testusers::kNobodyGid;
    QStringList environment;  // "NAME=value"
};

// An installed fudena started as a user would start it from the menu: as the unprivileged user
// nobody (through setpriv) unless the options name another, with a home of its own as its
// working folder and with `pathFirst` (a folder of stand-in programs) first on its search path.
// Nothing of the test's own environment reaches it but the locale and the sanitizers' options.
class UserApp : public Program {
public:
    static constexpr unsigned kUid = testusers::kNobodyUid;
    static constexpr unsigned kGid = testusers::kNobodyGid;

    // `watched` are the folders listed when a test fails (the home and the installed folders).
    UserApp(const XServer& x, const QString& binary, const QString& home, const QString& pathFirst,
            const QStringList& watched, const UserAppOptions& options = {});

    QRect geometry() { return windowGeometry(m_x, m_window); }
};

}  // namespace e2e
