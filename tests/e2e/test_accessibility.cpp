// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// What a screen reader hears: the program on its private X server with Qt's AT-SPI bridge
// switched on, on a session bus of the test's own, its windows read over AT-SPI as Orca reads
// them (role and name of every object), and the control that holds the focus at each Tab and
// Shift+Tab. Each dialog is opened by its menu keys.
#include <gtest/gtest.h>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/e2e/e2e_support.h"

namespace {

// A session bus for one test: the program's AT-SPI bridge asks it for the accessibility bus,
// which the bus starts on demand (at-spi-bus-launcher), and the reader finds the program there.
// Programs started while it lives (the program, the reader) are given its address.
class SessionBus {
public:
    explicit SessionBus(const e2e::XServer& x) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        m_process.setProcessEnvironment(env);
        m_process.setChildProcessModifier(e2e::dieWithTheTest);
        m_process.start(QStringLiteral("dbus-daemon"),
                        {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        if (!m_process.waitForStarted(10000))
            throw std::runtime_error("dbus-daemon did not start");
        QByteArray address;
        const bool told = e2e::waitUntil([&] {
            m_process.waitForReadyRead(100);
            if (!m_process.canReadLine())
                return false;
            address = m_process.readLine().trimmed();
            return true;
        });
        if (!told || address.isEmpty())
            throw std::runtime_error("dbus-daemon gave no address: " +
                                     m_process.readAllStandardError().toStdString());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // Qt's bridge otherwise waits for a screen reader to announce itself on the bus.
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    ~SessionBus() {
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// The objects of one top-level window of the program, below the window itself, as
// "role<TAB>name" lines in the reader's order: what a screen reader walks through. Empty when
// the window is not in the tree (yet).
QStringList windowObjects(const QStringList& tree, const QString& role, const QString& title) {
    QStringList objects;
    bool inside = false;
    for (const QString& line : tree) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3)
            continue;
        const int depth = fields[0].toInt();
        if (depth <= 1) {
            inside = depth == 1 && fields[1] == role && fields[2] == title;
            continue;
        }
        if (inside)
            objects << fields[1] + u'\t' + fields[2];
    }
    return objects;
}

// The object that holds the keyboard focus, as "role<TAB>name"; empty when none does.
QString focusedObject(const QStringList& tree) {
    for (const QString& line : tree) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 4 && fields[3].split(u',').contains(QStringLiteral("focused")))
            return fields[1] + u'\t' + fields[2];
    }
    return {};
}

// The program's whole tree, one object a line: depth, role, name, states.
QStringList readTree(const e2e::XServer& x, QProcess& program) {
    const QByteArray out =
        e2e::run(x, QStringLiteral(E2E_SYSTEM_PYTHON),
                 {QStringLiteral(E2E_ATSPI_TREE), QString::number(program.processId())});
    return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
}

struct WindowCase {
    const char* label;
    QStringList openKeys;  // menu keys from the main window; none for the main window itself
    QString role;
    QString title;
    QStringList objects;
    // The window's tab stops in their order, from the first, which holds the focus when the
    // window opens; none where nothing takes the focus.
    QStringList tabStops;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << c.label;
}

QStringList rows(std::initializer_list<std::pair<const char*, const char*>> table) {
    QStringList out;
    for (const auto& [role, name] : table)
        out << QString::fromUtf8(role) + u'\t' + QString::fromUtf8(name);
    return out;
}

// Menus, their items and the tool bar's buttons show the actions' texts; the rest is named for the
// text beside it, or what it shows. Containers (menu bar, menus, tool bar, group boxes) and
// separators are the only objects without a name of their own, as on any desktop.
const WindowCase kWindows[] = {
    {"main window",
     {},
     QStringLiteral("frame"),
     QStringLiteral("Fudena"),
     rows({{"canvas", "描画エリア"},
           {"menu bar", ""},
           {"menu item", "ファイル(F)"},
           {"popup menu", ""},
           {"menu item", "新規作成(N)"},
           {"menu item", "保存(S)..."},
           {"separator", ""},
           {"menu item", "終了(X)"},
           {"menu item", "録画(C)"},
           {"popup menu", ""},
           {"menu item", "録画(R)"},
           {"menu item", "再生(P)"},
           {"menu item", "停止(H)"},
           {"menu item", "オプション(O)"},
           {"popup menu", ""},
           {"menu item", "太字(B)"},
           {"separator", ""},
           {"menu item", "設定(P)..."},
           {"menu item", "ヘルプ(H)"},
           {"popup menu", ""},
           {"menu item", "Readme"},
           {"separator", ""},
           {"menu item", "バージョン情報(A)..."},
           {"tool bar", ""},
           // Qt's button for the buttons that do not fit; hidden while all of them do.
           {"check box", "その他のボタン"},
           {"push button", "新規作成(N)"},
           {"push button", "保存(S)"},
           {"separator", ""},
           {"check box", "太字(B)"},
           {"push button", "設定(P)"},
           {"separator", ""},
           {"push button", "録画(R)"},
           {"push button", "再生(P)"},
           {"push button", "停止(H)"}}),
     {}},
    {"settings dialog",
     {QStringLiteral("alt+o"), QStringLiteral("p")},
     QStringLiteral("dialog"),
     QStringLiteral("設定"),
     rows({{"panel", "画像フォーマット"},
           {"panel", "フォーマット"},
           {"radio button", "BMP"},
           {"radio button", "JPEG"},
           {"label", "Jpeg 圧縮率"},
           {"text", "Jpeg 圧縮率"},
           {"slider", "Jpeg 圧縮率"},
           {"panel", "ウィンドウサイズ"},
           {"label", "Width :"},
           {"text", "Width"},
           {"push button", "増やす"},
           {"push button", "減らす"},
           {"label", "Height :"},
           {"text", "Height"},
           {"push button", "増やす"},
           {"push button", "減らす"},
           {"push button", "Set"},
           {"push button", "OK"},
           {"push button", "キャンセル"}}),
     // The form's order, not the screen's: the track bar before the rate field above it. JPEG
     // is chosen, so its controls take the focus too; only the chosen format is a stop.
     rows({{"radio button", "JPEG"},
           {"slider", "Jpeg 圧縮率"},
           {"text", "Jpeg 圧縮率"},
           {"text", "Width"},
           {"text", "Height"},
           {"push button", "Set"},
           {"push button", "OK"},
           {"push button", "キャンセル"}})},
    {"about dialog",
     {QStringLiteral("alt+h"), QStringLiteral("a")},
     QStringLiteral("dialog"),
     QStringLiteral("Fudenaのバージョン情報"),
     rows({{"push button", "OK"},
           {"label", "Fudena"},
           {"image", "Fudenaのアイコン"},
           {"label", "ver " FUDENA_VERSION},
           {"label", "© " FUDENA_COPYRIGHT_HOLDER},
           {"label", FUDENA_SITE_URL}}),
     // The button is the only stop.
     rows({{"push button", "OK"}})},
};

class Accessibility : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Accessibility, EveryObjectCarriesTheNameShownBesideItAndTabWalksTheFormsOrderBothWays) {
    const WindowCase& c = GetParam();
    e2e::XServer x;
    SessionBus bus(x);
    e2e::App app(x, QByteArray("[Option]\r\nSaveFType=1\r\n"));

    if (!c.openKeys.isEmpty()) {
        app.menu(c.openKeys[0], c.openKeys[1]);
        ASSERT_FALSE(app.findWindow(c.title).isEmpty())
            << "the " << c.label
            << " did not open; windows: " << app.describeWindows().toStdString();
    }

    QStringList tree;
    QStringList seen;
    EXPECT_TRUE(e2e::waitFor(
        std::string("the ") + c.label + "'s objects over AT-SPI to be the table's",
        [&] {
            tree = readTree(x, app.process());
            seen = windowObjects(tree, c.role, c.title);
            return seen == c.objects;
        },
        [&] {
            return QStringLiteral("window's objects:\n") + seen.join(u'\n') +
                   QStringLiteral("\nthe program's whole tree:\n") + tree.join(u'\n');
        },
        20000));

    if (c.tabStops.isEmpty())
        return;
    const QString window = app.findWindow(c.title, 0);
    ASSERT_TRUE(app.focus(window)) << "the " << c.label << " did not take the focus";
    // The walk as a screen reader announces it, one stop a line: the key, then the focused
    // control's name and role.
    std::printf("Tab walk of the %s:\n", c.label);
    const auto print = [](const char* key, const QString& focused) {
        const QStringList fields = focused.split(u'\t');
        std::printf("  %-10s %s (%s)\n", key, qPrintable(fields.value(1)),
                    qPrintable(fields.value(0)));
        std::fflush(stdout);
    };
    QString focused;
    const auto readFocus = [&] { return focused = focusedObject(readTree(x, app.process())); };
    ASSERT_TRUE(e2e::waitFor(
        "the first stop, " + c.tabStops.first().toStdString() + ", to hold the focus at opening",
        [&] { return readFocus() == c.tabStops.first(); }, [&] { return focused; }, 20000));
    print("(opened)", focused);

    // Round the whole order to the first stop again, then round it the other way.
    const qsizetype n = c.tabStops.size();
    QList<std::pair<const char*, QString>> walk;
    for (qsizetype i = 1; i <= n; ++i)
        walk.append({"Tab", c.tabStops[i % n]});
    for (qsizetype i = n - 1; i >= 0; --i)
        walk.append({"shift+Tab", c.tabStops[i]});
    QString at = focused;
    for (const auto& [key, expected] : walk) {
        // The key is pressed again only while the focus has not moved at all, as after a key lost
        // on a busy server; once it has moved, it must be on the next stop. A window of one stop
        // keeps it there.
        ASSERT_TRUE(
            app.keysWithEffect({QString::fromLatin1(key)}, window,
                               std::string(key) + " to move the focus off " + at.toStdString(),
                               [&] { return !readFocus().isEmpty() && (focused != at || n == 1); }))
            << "the focus is on: " << focused.toStdString();
        print(key, focused);
        // One step off and every later one is too: the first says all.
        ASSERT_EQ(focused.toStdString(), expected.toStdString())
            << key << " from " << at.toStdString();
        at = focused;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Accessibility, ::testing::ValuesIn(kWindows),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
