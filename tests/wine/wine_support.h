// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/e2e_support.h"

// What the tests of the Windows build under Wine share: Wine prefixes of their own, the
// registry and the folders as Windows programs see them, and the packed program's windows on
// the test's X server.
namespace winetest {

// What scripts/windows.sh made and hands to the tests: the staged folder (the zip's contents),
// the per-user installer and the MSI; empty when run outside it.
QString stagedFolder();
QString setupExe();
QString msiFile();

// A Linux path as Windows programs under Wine see it, on its Z: drive.
QString windowsPath(const QString& linuxPath);

// Every file below a folder, by its path relative to it, in order.
QStringList filesBelow(const QString& folder);
// Each file's SHA-256 and time of last change, to tell that nothing was touched.
QMap<QString, QString> fingerprint(const QString& folder);

// A Wine prefix of a test's own, as empty as a PC on its first day, showing on the test's X
// server. It has a home of its own too: Wine links Documents and Desktop to $HOME, and what a
// test saves there must stay in its folder.
class Prefix {
public:
    explicit Prefix(const e2e::XServer& x);
    // The prefix's server goes before its folder.
    ~Prefix();
    Prefix(const Prefix&) = delete;
    Prefix& operator=(const Prefix&) = delete;

    // Makes the prefix: wineboot, and waits for its server to settle.
    ::testing::AssertionResult boot();

    QString path() const { return m_dir.filePath(QStringLiteral("prefix")); }
    QProcessEnvironment environment() const;

    // Runs a program of Wine's (wine, winepath, wineserver) to its end: its exit code, or -1 when
    // it did not end in time, which is a failure of the test.
    int run(const QString& program, const QStringList& args, int timeoutMs = 300000,
            QByteArray* out = nullptr) const;
    int wine(const QStringList& args, int timeoutMs = 300000, QByteArray* out = nullptr) const {
        return run(QStringLiteral("wine"), args, timeoutMs, out);
    }

    // An environment variable as Windows programs see it (%APPDATA%), and a Windows path as a
    // Linux one; empty when Wine cannot tell.
    QString variable(const QString& name) const;
    QString unixPath(const QString& windowsPath) const;
    // A folder of Windows' own in Linux terms: variable() then unixPath().
    QString folder(const QString& variableName) const;

    // A registry key's values as `reg query` prints them (DWORDs as "0x1"); empty when there is
    // no such key. `printed` gets the output whole.
    QMap<QString, QString> values(const QString& key, QByteArray* printed = nullptr) const;
    // The subkeys of `key` whose DisplayName is `name`: the entries under Apps.
    QStringList entriesNamed(const QString& key, const QString& name) const;

private:
    const e2e::XServer& m_x;
    QTemporaryDir m_dir;
};

// Where Windows lists what is installed: each user's own entries, and the machine's.
inline const QString kUserUninstall =
    QStringLiteral(R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall)");
inline const QString kMachineUninstall =
    QStringLiteral(R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall)");

// Visible windows with a title, each as "id title".
QStringList titledWindows(const e2e::XServer& x);
// A titled window that is neither `main` nor one of `others`; empty if none.
QString newWindow(const e2e::XServer& x, const QString& main, const QStringList& others = {});
// Keys to the focused window, in xdotool's names.
void key(const e2e::XServer& x, const QString& keys);
// Text typed into the focused window, Japanese included: xdotool reads its argument in the
// locale's character set.
void type(const e2e::XServer& x, const QString& text);
// Ctrl+S to `main` and the save dialog it opens, with the keyboard focus; empty, and a failure,
// when none opened. A key sent while the program was still busy can be lost: one more Ctrl+S
// then, and the output says so.
QString openSaveDialog(const e2e::XServer& x, const QString& main);

// Fudena under Wine in a prefix, started as the Start-menu shortcut starts it, with its window
// on the test's X server.
class Running {
public:
    Running(const e2e::XServer& x, const Prefix& prefix) : m_x(x), m_prefix(prefix) {}
    ~Running();

    // Starts `exe` in its own folder and waits for its window, which gets the focus.
    ::testing::AssertionResult start(const QString& exe);
    // Quit from the file menu, and the program's end.
    ::testing::AssertionResult quit();
    const QString& window() const { return m_window; }

private:
    const e2e::XServer& m_x;
    const Prefix& m_prefix;
    QProcess m_process;
    QString m_window;
};

}  // namespace winetest
