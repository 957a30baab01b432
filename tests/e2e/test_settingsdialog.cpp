// The settings dialog in the real program, by keyboard only: Alt+O, P opens it over the main
// window; OK writes the format and rate, Set resizes the main window at once.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_support.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class SettingsDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_x = new e2e::XServer; }
    static void TearDownTestSuite() {
        delete s_x;
        s_x = nullptr;
    }

    // A visible window of the program titled "設定". xdotool's own name search reads only the
    // legacy window name, which cannot hold the Japanese title, so each window is asked in turn.
    static QString dialogWindow(e2e::App& app, int timeoutMs = 10000) {
        const QString pid = QString::number(app.process().processId());
        QString found;
        e2e::waitUntil(
            [&] {
                const QStringList ids =
                    QString::fromLatin1(e2e::run(*s_x, QStringLiteral("xdotool"),
                                                 {"search", "--onlyvisible", "--pid", pid}))
                        .split('\n', Qt::SkipEmptyParts);
                for (const QString& id : ids) {
                    const QByteArray name =
                        e2e::run(*s_x, QStringLiteral("xdotool"), {"getwindowname", id});
                    if (QString::fromUtf8(name).trimmed() == QStringLiteral("設定"))
                        found = id;
                }
                return !found.isEmpty();
            },
            timeoutMs);
        return found;
    }

    // Alt+O, P; returns the dialog's window, focused.
    static QString openDialog(e2e::App& app) {
        const int windows = app.visibleWindows();
        app.key(QStringLiteral("alt+o"));
        if (!e2e::waitUntil([&] { return app.visibleWindows() > windows; }))
            return {};
        app.key(QStringLiteral("p"));
        const QString dialog = dialogWindow(app);
        if (dialog.isEmpty())
            return {};
        // Without a window manager the program hands the focus back to the main window as the
        // menu closes, which can land after the dialog took it; keys must reach the dialog.
        const bool focused = e2e::waitUntil([&] {
            e2e::run(*s_x, QStringLiteral("xdotool"), {"windowfocus", "--sync", dialog});
            return e2e::run(*s_x, QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed() ==
                   dialog.toLatin1();
        });
        return focused ? dialog : QString();
    }
    static bool dialogClosed(e2e::App& app) {
        return e2e::waitUntil([&] { return dialogWindow(app, 0).isEmpty(); });
    }
    static void keys(const QStringList& names) {
        e2e::run(*s_x, QStringLiteral("xdotool"), QStringList{"key", "--clearmodifiers"} + names);
    }

    static e2e::XServer* s_x;
};
e2e::XServer* SettingsDialog::s_x = nullptr;

TEST_F(SettingsDialog, JpegAndARateByKeyboardThenEnterWritesThem) {
    e2e::App app(*s_x);
    const QString dialog = openDialog(app);
    ASSERT_FALSE(dialog.isEmpty());
    // Without a window manager there is no frame: 50 right of and 100 below the main window.
    const QString geometry = QString::fromLatin1(
        e2e::run(*s_x, QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", dialog}));
    EXPECT_TRUE(geometry.contains(QStringLiteral("X=150\n"))) << geometry.toStdString();
    EXPECT_TRUE(geometry.contains(QStringLiteral("Y=120\n"))) << geometry.toStdString();

    keys({"Right"});  // BMP to JPEG
    keys({"Tab"});    // the track bar, enabled by the choice
    QStringList rate{"Home"};
    for (int i = 0; i < 29; ++i)
        rate << "Right";
    keys(rate);
    keys({"Return"});  // no button has the focus: OK
    ASSERT_TRUE(dialogClosed(app));
    EXPECT_EQ(readAll(app.settingsPath()),
              QByteArray("[Option]\r\nSaveFType=1\r\nJCompSize=71\r\n"));
}

TEST_F(SettingsDialog, SetResizesTheMainWindowAtOnce) {
    e2e::App app(*s_x);
    ASSERT_FALSE(openDialog(app).isEmpty());
    // From BMP the greyed rate controls are skipped: width, height, then Set.
    keys({"Tab", "ctrl+a", "6", "0", "0", "Tab", "ctrl+a", "9", "9", "9", "9", "Tab", "space"});
    // The height is corrected to the screen's on leaving the field.
    EXPECT_TRUE(e2e::waitUntil([&] { return app.geometry() == QRect(100, 20, 600, 1024); }))
        << app.geometry().width() << "x" << app.geometry().height();
    keys({"Escape"});
    ASSERT_TRUE(dialogClosed(app));
    EXPECT_EQ(readAll(app.settingsPath()),
              QByteArray("[Option]\r\nWinWidth=600\r\nWinHeight=1024\r\n"));
    EXPECT_EQ(app.geometry(), QRect(100, 20, 600, 1024));
}

}  // namespace
