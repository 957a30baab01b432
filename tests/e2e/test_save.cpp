// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Saving through the real dialog: the BMP file holds exactly what the screen shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "tests/e2e/e2e_support.h"

namespace {

TEST(Save, ADragSavedThroughTheDialogEqualsTheScreen) {
    e2e::XServer x;
    e2e::App app(x);
    app.drag(QPoint(30, 200), QPoint(12, 4), 22, 8);
    const QImage screen = app.screenshot();
    ASSERT_FALSE(screen.isNull());

    const int windows = app.visibleWindows();
    // A typed name without extension gets ".bmp".
    const QString path = app.folder() + QStringLiteral("/stroke");
    app.saveAs(path);
    const QString file = path + QStringLiteral(".bmp");
    ASSERT_TRUE(e2e::waitFor(
        "stroke.bmp holding more than its headers", [&] { return QFile(file).size() > 54; },
        [&] { return e2e::listing(app.folder()); }));
    ASSERT_TRUE(e2e::waitFor(
        "only the main window on screen", [&] { return app.visibleWindows() == windows; },
        [&] { return app.describeWindows(); }));

    const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(saved.isNull());
    // The drawing area fills the window below the tool bar: its bottom rows are the window's.
    ASSERT_EQ(saved.width(), screen.width());
    const QRect area(0, screen.height() - saved.height(), saved.width(), saved.height());
    // Pixel by pixel: the file's unused fourth byte may differ from the screen's.
    const QImage shown = screen.copy(area);
    int differ = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x0 = 0; x0 < saved.width(); ++x0)
            differ += qRgb(qRed(saved.pixel(x0, y)), qGreen(saved.pixel(x0, y)),
                           qBlue(saved.pixel(x0, y))) != shown.pixel(x0, y);
    EXPECT_EQ(differ, 0);
    int black = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x0 = 0; x0 < saved.width(); ++x0)
            black += saved.pixel(x0, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 500);
}

}  // namespace
