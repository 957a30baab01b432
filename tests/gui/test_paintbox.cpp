// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The drawing area's pointer events: only a left press holds the pointer.
#include <QVBoxLayout>
#include <QtTest>

#include "platform/widgets/paintbox.h"

class TestPaintBox : public QObject {
    Q_OBJECT

private slots:
    void onlyTheLeftButtonHoldsThePointer_data();
    void onlyTheLeftButtonHoldsThePointer();
};

void TestPaintBox::onlyTheLeftButtonHoldsThePointer_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("heldOutside");
    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("middle") << Qt::MiddleButton << false;
}

void TestPaintBox::onlyTheLeftButtonHoldsThePointer() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, heldOutside);
    // The drawing area below a strip of window, as under the tool bar.
    QWidget window;
    window.resize(200, 200);
    auto* box = new fudena::PaintBox(&window);
    box->setGeometry(0, 50, 200, 150);
    QList<QPoint> moves;
    QObject::connect(box, &fudena::PaintBox::mouseMoved,
                     [&](Qt::KeyboardModifiers, int x, int y) { moves << QPoint(x, y); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(box, button, Qt::NoModifier, QPoint(100, 10));
    QTest::mouseMove(box, QPoint(100, 5));
    QTest::mouseMove(box, QPoint(100, -20));  // over the strip above the drawing area
    QTest::mouseMove(box, QPoint(100, 8));    // back over the drawing area
    QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(100, 8));
    const QList<QPoint> expected = heldOutside ? QList<QPoint>{{100, 5}, {100, -20}, {100, 8}}
                                               : QList<QPoint>{{100, 5}, {100, 8}};
    QCOMPARE(moves, expected);

    // After the release nothing holds the pointer, whichever button it was.
    moves.clear();
    QTest::mouseMove(box, QPoint(100, 4));
    QTest::mouseMove(box, QPoint(100, -30));
    QCOMPARE(moves, (QList<QPoint>{{100, 4}}));
}

QTEST_MAIN(TestPaintBox)
#include "test_paintbox.moc"
