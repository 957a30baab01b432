// The about box on a real X server: the Help menu's About item opens it beside the main window,
// Enter closes it and the program goes on.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

namespace {

const QString kTitle = QStringLiteral("Fudenaのバージョン情報");

// The program's visible window with exactly this title, or empty. Both conditions must hold:
// xdotool's search accepts a window that meets either unless told --all.
QString visibleWindow(const e2e::XServer& x, e2e::App& app, const QString& title) {
    const QList<QByteArray> ids =
        e2e::run(
            x, QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(app.process().processId()),
             QStringLiteral("--name"), QStringLiteral("^") + title + QStringLiteral("$")})
            .split('\n');
    return QString::fromLatin1(ids.first());
}

QRect windowGeometry(const e2e::XServer& x, const QString& window) {
    QRect r;
    const QByteArray shell =
        e2e::run(x, QStringLiteral("xdotool"),
                 {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QByteArray& line : shell.split('\n')) {
        const int value = line.mid(line.indexOf('=') + 1).toInt();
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

TEST(AboutDialog, AltHAOpensItBesideTheMainWindowAndEnterClosesIt) {
    e2e::XServer x;
    e2e::App app(x);
    const QRect main = app.geometry();
    const int windows = app.visibleWindows();
    QString dialog;
    const auto openAbout = [&] {
        app.key(QStringLiteral("alt+h"));
        ASSERT_TRUE(e2e::waitUntil([&] { return app.visibleWindows() > windows; }));  // the menu
        app.key(QStringLiteral("a"));
        ASSERT_TRUE(e2e::waitUntil([&] {
            dialog = visibleWindow(x, app, kTitle);
            return !dialog.isEmpty();
        }));
    };

    openAbout();
    // Without a window manager there are no frames: the outer corners are the windows' own.
    const QRect bounds = windowGeometry(x, dialog);
    EXPECT_EQ(bounds.topLeft(), main.topLeft() + QPoint(50, 100));
    EXPECT_EQ(bounds.size(), QSize(279, 91));

    app.key(QStringLiteral("Return"));
    EXPECT_TRUE(e2e::waitUntil([&] { return visibleWindow(x, app, kTitle).isEmpty(); }));
    // The program goes on and the main window takes commands again. Without a window manager
    // nobody hands the focus back, so the test does.
    e2e::run(x, QStringLiteral("xdotool"),
             {QStringLiteral("windowfocus"), QStringLiteral("--sync"), app.windowId()});
    openAbout();
}

}  // namespace
