// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Stored bounds on a window: any 32-bit values from the settings file reach a shown window
// without overflow (the sanitizer build runs this table), the outer size held to the screen's
// available area plus the frame, and the position kept as stored while the window's title bar
// can be reached on a screen, else brought onto the nearest one. Run once on the offscreen
// platform's one screen, and once more on two screens side by side.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>
#include <climits>

#include "platform/widgets/windowbounds.h"
#include "settings/settings.h"

class TestWindowBounds : public QObject {
    Q_OBJECT

private slots:
    void extremeStoredBoundsAreHeldToTheScreen_data();
    void extremeStoredBoundsAreHeldToTheScreen();
    void aLaterSizeIsHeldToo();
    void aWindowOffEveryScreenGoesToTheNearest_data();
    void aWindowOffEveryScreenGoesToTheNearest();
};

void TestWindowBounds::extremeStoredBoundsAreHeldToTheScreen_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Where the window's outer top-left corner ends on the offscreen platform's one screen of
    // 800 x 800, the window never less than 100 x 80 with a frame of 2 pixels all round.
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("huge size") << 40 << 30 << 30000 << 30000 << QPoint(40, 30);
    QTest::newRow("largest width at 100") << 100 << 20 << INT_MAX << 500 << QPoint(100, 20);
    QTest::newRow("all largest") << INT_MAX << INT_MAX << INT_MAX << INT_MAX << QPoint(0, 0);
    QTest::newRow("all smallest") << INT_MIN << INT_MIN << INT_MIN << INT_MIN << QPoint(0, 0);
    QTest::newRow("smallest corner, largest size")
        << INT_MIN << INT_MIN << INT_MAX << INT_MAX << QPoint(0, 0);
    QTest::newRow("largest corner, smallest size")
        << INT_MAX << INT_MAX << INT_MIN << INT_MIN << QPoint(696, 716);
    QTest::newRow("negative size") << 100 << 20 << -50 << -1 << QPoint(100, 20);
    QTest::newRow("just off the coordinates") << -32769 << 32768 << 100000 << 32768 << QPoint(0, 0);
    // (The offscreen platform itself keeps a window's frame off the left and top edges.)
    QTest::newRow("partly off, title bar on the screen")
        << 600 << 700 << 400 << 300 << QPoint(600, 700);
}

void TestWindowBounds::extremeStoredBoundsAreHeldToTheScreen() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPoint, corner);
    if (QGuiApplication::screens().size() != 1)
        QSKIP("the corners are those of the one screen");
    const QRect stored = fudena::storedWindowBounds(left, top, width, height);
    // Like the main window, with a least size of its own.
    QWidget window;
    window.setMinimumSize(100, 80);
    fudena::setOuterBounds(window, stored);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto largest = [&] {
        const QSize frame = window.frameGeometry().size() - window.geometry().size();
        return window.screen()->availableGeometry().size() + frame;
    };
    QRect shown;
    QTRY_VERIFY2((shown = fudena::outerBounds(window)).width() <= largest().width() &&
                     shown.height() <= largest().height(),
                 qPrintable(QStringLiteral("%1 x %2, more than %3 x %4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(largest().width())
                                .arg(largest().height())));
    QTRY_COMPARE(fudena::outerBounds(window).topLeft(), corner);
}

void TestWindowBounds::aLaterSizeIsHeldToo() {
    QWidget window;
    fudena::setOuterBounds(window, QRect(10, 20, 300, 200));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fudena::setOuterSize(window, QSize(32767, 32767));
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    QTRY_COMPARE(fudena::outerBounds(window),
                 QRect(QPoint(10, 20), window.screen()->availableGeometry().size() + frame));
}

// A laptop's screen and a monitor to its right, lower and smaller (tests/gui/CMakeLists.txt
// writes them into the offscreen platform's configuration).
void TestWindowBounds::aWindowOffEveryScreenGoesToTheNearest_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("on the monitor") << QRect(2000, 400, 400, 500) << QRect(2000, 400, 400, 500);
    QTest::newRow("past the monitor's right edge")
        << QRect(32767, 400, 400, 500) << QRect(2480, 400, 400, 500);
    QTest::newRow("below the monitor") << QRect(2000, 1500, 400, 500) << QRect(2000, 600, 400, 500);
    QTest::newRow("left of the laptop") << QRect(-5000, 100, 400, 500) << QRect(0, 100, 400, 500);
}

void TestWindowBounds::aWindowOffEveryScreenGoesToTheNearest() {
    QFETCH(QRect, stored);
    QFETCH(QRect, shown);
    if (QGuiApplication::screens().size() != 2)
        QSKIP("needs the two screens of gui.test_windowbounds_two_screens");
    QWidget window;
    fudena::setOuterBounds(window, stored);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(fudena::outerBounds(window), shown);
}

QTEST_MAIN(TestWindowBounds)
#include "test_windowbounds.moc"
