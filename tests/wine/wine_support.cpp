// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "tests/wine/wine_support.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace winetest {

using e2e::run;

// qEnvironmentVariable gives an empty string for a variable that is not set, so callers test
// isEmpty() before they use any of these three paths.
QString stagedFolder() {
    return qEnvironmentVariable("FUDENA_WIN_DIR");
}
QString setupExe() {
    return qEnvironmentVariable("FUDENA_WIN_SETUP");
}
QString msiFile() {
    return qEnvironmentVariable("FUDENA_WIN_MSI");
}

// Takes an absolute path, since the drive is simply put in front: "/tmp/a/b.bmp" becomes
// "Z:\tmp\a\b.bmp". The replacing works on a copy because QString::replace changes its object.
QString windowsPath(const QString& linuxPath) {
    return QStringLiteral("Z:") + QString(linuxPath).replace(u'/', u'\\');
}

QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting lets two lists be compared directly. Folders without
    // files leave no trace in the list.
    files.sort();
    return files;
}

QMap<QString, QString> fingerprint(const QString& folder) {
    QMap<QString, QString> prints;
    for (const QString& file : filesBelow(folder)) {
        const QFileInfo info(folder + u'/' + file);
        const QByteArray bytes = e2e::readFile(info.filePath()).value_or(QByteArray());
        // Hash and time are joined in one string, so a file rewritten with the same bytes still
        // differs by its time. A file that cannot be read is hashed as empty bytes and keeps its
        // entry.
        prints[file] = QString::fromLatin1(
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
                       u' ' + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return prints;
}

Prefix::Prefix(const e2e::XServer& x) : m_x(x) {
    // Only the home is made here; the prefix folder is left to Wine, so that its existence tells
    // the destructor whether Wine ever ran.
    QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
}

Prefix::~Prefix() {
    // Within the members of Prefix, run() is the member, which sets WINEPREFIX: -k ends this
    // prefix's server and no other. The body runs before m_dir is destroyed, so the folder is
    // still there.
    if (QFileInfo::exists(path()))
        run(QStringLiteral("wineserver"), {QStringLiteral("-k")}, 30000);
}

::testing::AssertionResult Prefix::boot() {
    if (!m_dir.isValid())
        return ::testing::AssertionFailure() << "no temporary folder for the prefix";
    if (const int booted = run(QStringLiteral("wineboot"), {QStringLiteral("--init")}); booted != 0)
        return ::testing::AssertionFailure() << "wineboot --init exited with " << booted;
    // wineboot can return while programs of the prefix still run; -w returns once its wineserver
    // has ended.
    run(QStringLiteral("wineserver"), {QStringLiteral("-w")}, 120000);
    return ::testing::AssertionSuccess();
}

// Nothing of the build's search path: the installed folder's own libraries only, as on a
// Windows machine. A UTF-8 locale, or Wine would not carry Japanese names over to Linux.
QProcessEnvironment Prefix::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), path());
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // An empty load order disables both libraries, which keeps wineboot from stopping at its
    // offers to install Mono and Gecko.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("WINEPATH"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

// -1 stands for two outcomes: a program that did not finish, which also fails the test and leaves
// `out` untouched, and one that crashed, which adds no failure here. `out` gets standard output
// only.
int Prefix::run(const QString& program, const QStringList& args, int timeoutMs,
                QByteArray* out) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    // Runs in the child between fork and exec, so it has to be set before start().
    process.setChildProcessModifier(e2e::dieWithTheTest);
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString()
                      << " did not end within " << timeoutMs / 1000 << " s";
        return -1;
    }
    if (out != nullptr)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString Prefix::variable(const QString& name) const {
    QByteArray out;
    // arg() replaces just the %1 inside "%%1%": for APPDATA the command is "echo %APPDATA%", which
    // cmd then expands. The exit code is not looked at; without output the result is empty.
    wine({QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("echo %%1%").arg(name)},
         120000, &out);
    return QString::fromUtf8(out).trimmed();
}

QString Prefix::unixPath(const QString& windowsPath) const {
    if (windowsPath.isEmpty())
        return {};
    QByteArray out;
    run(QStringLiteral("winepath"), {QStringLiteral("-u"), windowsPath}, 60000, &out);
    QString path = QString::fromUtf8(out).trimmed();
    // Without a slash at the end callers can append "/name": "/a/b/" becomes "/a/b".
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString Prefix::folder(const QString& variableName) const {
    return unixPath(variable(variableName));
}

QMap<QString, QString> Prefix::values(const QString& key, QByteArray* printed) const {
    QByteArray out;
    if (wine({QStringLiteral("reg"), QStringLiteral("query"), key}, 120000, &out) != 0)
        return {};
    // Reached only when the query succeeded; otherwise `printed` keeps what it held.
    if (printed != nullptr)
        *printed = out;
    QMap<QString, QString> values;
    // Takes lines such as "    Width    REG_DWORD    0x1a4", giving "Width" and "0x1a4". The key's
    // own line has no indent and does not match, nor does a value whose name contains a space. The
    // closing \s* swallows the CR that splitting at LF leaves behind.
    static const QRegularExpression line(QStringLiteral(R"(^\s+(\S+)\s+REG_\w+\s+(.*?)\s*$)"));
    for (const QString& text : QString::fromUtf8(out).split(u'\n')) {
        if (const auto match = line.match(text); match.hasMatch())
            values[match.captured(1)] = match.captured(2);
    }
    return values;
}

QStringList Prefix::entriesNamed(const QString& key, const QString& name) const {
    QByteArray out;
    wine({QStringLiteral("reg"), QStringLiteral("query"), key, QStringLiteral("/s")}, 120000, &out);
    QStringList entries;
    QString current;
    static const QRegularExpression displayName(
        QStringLiteral(R"(^\s+DisplayName\s+REG_\w+\s+(.*?)\s*$)"));
    // With /s, reg prints each key's full path and then its values, so `current` is the key a
    // DisplayName line belongs to. The name must match exactly, case included. The entries begin
    // with HKEY_ and can be passed to values().
    for (const QString& text : QString::fromUtf8(out).split(u'\n')) {
        if (text.startsWith(QStringLiteral("HKEY_")))
            current = text.trimmed();
        else if (const auto match = displayName.match(text);
                 match.hasMatch() && match.captured(1) == name)
            entries << current;
    }
    return entries;
}

QStringList titledWindows(const e2e::XServer& x) {
    QStringList windows;
    // The name is a regular expression: "." asks for at least one character. A title of blanks
    // alone passes it, and is dropped after trimming below.
    for (const QString& id : QString::fromLatin1(run(x, QStringLiteral("xdotool"),
                                                     {"search", "--onlyvisible", "--name", "."}))
                                 .split(u'\n', Qt::SkipEmptyParts)) {
        const QString title =
            QString::fromUtf8(run(x, QStringLiteral("xdotool"), {"getwindowname", id})).trimmed();
        if (!title.isEmpty())
            windows << id + u' ' + title;
    }
    return windows;
}

QString newWindow(const e2e::XServer& x, const QString& main, const QStringList& others) {
    for (const QString& window : titledWindows(x)) {
        // Titles may contain spaces, so only the part before the first is the id: "4194307 Save
        // As" gives "4194307". `main` and `others` must be bare ids.
        const QString id = window.section(u' ', 0, 0);
        if (id != main && !others.contains(id))
            return id;
    }
    return {};
}

void key(const e2e::XServer& x, const QString& keys) {
    run(x, QStringLiteral("xdotool"), {"key", "--clearmodifiers", keys});
}

void type(const e2e::XServer& x, const QString& text) {
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xdotool.setProcessEnvironment(env);
    // At 60 ms a key, the 60 s limit below leaves room for fewer than 1000 characters.
    xdotool.start(QStringLiteral("xdotool"), {"type", "--delay", "60", text});
    EXPECT_TRUE(xdotool.waitForFinished(60000) && xdotool.exitCode() == 0)
        << "xdotool type " << text.toStdString() << ": "
        << xdotool.readAllStandardError().toStdString();
}

QString openSaveDialog(const e2e::XServer& x, const QString& main) {
    QString dialog;
    for (int attempt = 0; attempt < 2 && dialog.isEmpty(); ++attempt) {
        if (attempt > 0)
            std::printf("no save dialog after Ctrl+S; pressing it once more\n");
        run(x, QStringLiteral("xdotool"), {"windowfocus", "--sync", main});
        key(x, QStringLiteral("ctrl+s"));
        e2e::waitUntil(
            [&] {
                // Any titled window besides `main` counts as the dialog, so callers must have
                // closed every other one first. Two attempts of 30 s each bound the wait.
                dialog = newWindow(x, main);
                return !dialog.isEmpty();
            },
            30000);
    }
    if (dialog.isEmpty())
        ADD_FAILURE() << "no save dialog opened; windows: "
                      << titledWindows(x).join(QStringLiteral(", ")).toStdString();
    else
        run(x, QStringLiteral("xdotool"), {"windowfocus", "--sync", dialog});
    return dialog;
}

Running::~Running() {
    // Still running here means quit() was not called or did not succeed. The prefix is held by
    // reference and has to outlive this object.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

::testing::AssertionResult Running::start(const QString& exe) {
    m_process.setProcessEnvironment(m_prefix.environment());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier(e2e::dieWithTheTest);
    m_process.setWorkingDirectory(QFileInfo(exe).path());
    m_process.start(QStringLiteral("wine"), {exe});
    // This says only that the wine command began; whether the program came up is told by its
    // window.
    if (!m_process.waitForStarted(10000))
        return ::testing::AssertionFailure() << "wine did not start";
    // Wine's first start in a prefix can take long; the window shows the program is up.
    auto shown = e2e::waitFor(
        "Fudena's window from " + exe.toStdString(),
        [&] {
            // The condition also stores the id, which window() and quit() use afterwards.
            m_window = e2e::windowNamed(m_x, QStringLiteral("Fudena"));
            return !m_window.isEmpty();
        },
        [&] {
            return m_process.state() == QProcess::NotRunning
                       ? QStringLiteral("wine exited with %1").arg(m_process.exitCode())
                       : QStringLiteral("wine running, no such window");
        },
        120000);
    if (shown)
        run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
    return shown;
}

::testing::AssertionResult Running::quit() {
    // Keys go to whichever window has the focus, so it is set first. Needs a start() that
    // succeeded, or m_window is empty.
    run(m_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
    key(m_x, QStringLiteral("alt+f"));
    key(m_x, QStringLiteral("x"));
    return e2e::waitFor(
        "Fudena to end after Quit",
        [&] { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(100); },
        [&] { return titledWindows(m_x).join(QStringLiteral(", ")); }, 60000);
}

}  // namespace winetest
