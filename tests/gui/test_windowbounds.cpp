// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Stored bounds on a window: any 32-bit values from the settings file reach a shown window
// without overflow (the sanitizer build runs this table), the outer size held to the screen's
// available area plus the frame and the position kept as stored.
#include <QApplication>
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
};

void TestWindowBounds::extremeStoredBoundsAreHeldToTheScreen_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("huge size") << 40 << 30 << 30000 << 30000;
    QTest::newRow("largest width at 100") << 100 << 20 << INT_MAX << 500;
    QTest::newRow("all largest") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("all smallest") << INT_MIN << INT_MIN << INT_MIN << INT_MIN;
    QTest::newRow("smallest corner, largest size") << INT_MIN << INT_MIN << INT_MAX << INT_MAX;
    QTest::newRow("largest corner, smallest size") << INT_MAX << INT_MAX << INT_MIN << INT_MIN;
    QTest::newRow("negative size") << 100 << 20 << -50 << -1;
    QTest::newRow("just off the coordinates") << -32769 << 32768 << 100000 << 32768;
}

void TestWindowBounds::extremeStoredBoundsAreHeldToTheScreen() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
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
    QTRY_COMPARE(fudena::outerBounds(window).topLeft(), stored.topLeft());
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

QTEST_MAIN(TestWindowBounds)
#include "test_windowbounds.moc"
