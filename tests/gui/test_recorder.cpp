// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Recording and playback, stepped tick by tick with a pointer the test moves.
#include <QAction>
#include <QtTest>
#include <deque>
#include <memory>

#include "app/tform1.h"
#include "platform/core/pagebitmap.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/cursorpos.h"
#include "platform/widgets/ticktimer.h"
#include "recorder/recorder.h"
#include "tests/gui/gui_support.h"

namespace {

// A pointer that stays where it was put; queued positions are read one per call first.
struct FakeCursor {
    // In screen coordinates, like the queued ones; the answer whenever the queue is empty.
    QPoint at;
    std::deque<QPoint> queued;
    auto standIn() {
        return [this]() -> std::optional<QPoint> {
            if (queued.empty())
                return at;
            const QPoint p = queued.front();
            queued.pop_front();
            return p;
        };
    }
};

}  // namespace

class TestRecorder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordingCountsAndStoresTheDrawnPoint();
    void recordingEndsByItselfAtTheLimit();
    void stopInEveryState_data();
    void stopInEveryState();
    void recordAndPlayAreDisabledWhileEitherRuns();
    void playRedrawsTheRecordingPixelForPixel();
    void playWithNothingRecordedOnlyClears();

private:
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            m_form->timer()->fire();
    }
    QPoint screen(QPoint inArea) const { return m_form->paintBox()->mapToGlobal(inArea); }
    // Records a stroke: the pointer moves `steps` ticks with the button held, then tapers.
    void recordStroke(QPoint from, QPoint step, int steps);
    int playToTheEnd(const char* action = "Play1");

    FakeCursor m_cursor;
    gui::CountingBeeper m_beeper;
    // Declared after the object it refers to, and so destroyed before it; the same holds for the
    // beeper below.
    gui::StandIn<std::optional<QPoint>()> m_cursorStandIn =
        fudena::cursor().replace(m_cursor.standIn());
    gui::StandIn<void(fudena::BeepKind)> m_beeperStandIn =
        fudena::beeper().replace(m_beeper.standIn());
    std::unique_ptr<TForm1> m_form;
};

void TestRecorder::initTestCase() {
    // Set before init() makes the first form, so that ticks come from tick() and the sample counts
    // are exact.
    fudena::TickTimer::setManualTicks(true);
}

void TestRecorder::init() {
    m_beeper = {};
    m_cursor.queued.clear();
    m_form = std::make_unique<TForm1>(fudena::findAppPaths());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Only now, with the window on screen, does the mapping give its final position.
    m_cursor.at = screen(QPoint(10, 10));
}

void TestRecorder::cleanup() {
    m_form.reset();
}

// Neither starts nor stops a recording. While one runs, a stroke adds a sample per tick: `steps`
// with the button held and 12 after the release, so 20 steps make 32.
void TestRecorder::recordStroke(QPoint from, QPoint step, int steps) {
    QWidget* box = m_form->paintBox();
    m_cursor.at = screen(from);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, from);
    QPoint p = from;
    for (int i = 0; i < steps; ++i) {
        p += step;
        m_cursor.at = screen(p);
        tick();
    }
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, p);
    // The pen narrows over several ticks after the release; the pointer keeps moving meanwhile, so
    // the tail is drawn along the same line.
    for (int i = 0; i < 12; ++i) {
        p += step;
        m_cursor.at = screen(p);
        tick();
    }
    // A failure here returns from this helper only, and the calling test goes on.
    QCOMPARE(m_form->penWidth(), 0);  // tapered out before the next stroke
}

// Plays through the given command and ticks until playing ends, within a bound; returns the
// ticks it took.
int TestRecorder::playToTheEnd(const char* action) {
    m_form->action(action)->trigger();
    int ticks = 0;
    // The bound is about twice the longest recording, 10001 samples. Reaching it leaves playing()
    // true, which a caller can check; with nothing to play the loop is not entered and the result
    // is 0.
    while (m_form->playing() && ticks < 20000) {
        tick();
        ++ticks;
    }
    return ticks;
}

void TestRecorder::recordingCountsAndStoresTheDrawnPoint() {
    m_form->action("Rec1")->trigger();
    QVERIFY(m_form->recording());
    QVERIFY(m_form->timer()->isEnabled());
    QCOMPARE(m_form->timer()->interval(), 1);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena"));

    // One reading per tick: the pointer moving on before the next one does not change the
    // sample of this one.
    m_cursor.queued = {screen(QPoint(40, 50)), screen(QPoint(41, 52))};
    tick();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 1"));
    QCOMPARE(m_form->recorder().sample(0).X, 40);
    QCOMPARE(m_form->recorder().sample(0).Y, 50);
    // One of the two queued positions is left, which proves that the tick read the pointer once.
    QCOMPARE(m_cursor.queued.size(), std::size_t{1});
    // Otherwise the next tick would take the leftover position instead of the one set below.
    m_cursor.queued.clear();
    QCOMPARE(m_form->recorder().sample(0).Down, 0);

    QTest::mousePress(m_form->paintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    m_cursor.at = screen(QPoint(-30, 900));  // outside the window: stored as it is
    tick();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 2"));
    QCOMPARE(m_form->recorder().sample(1).X, -30);
    QCOMPARE(m_form->recorder().sample(1).Y, 900);
    // The press was inside the area, and the sample counts as down although the pointer has since
    // left the window.
    QCOMPARE(m_form->recorder().sample(1).Down, 1);
    QCOMPARE(m_form->sampleCount(), 2);
}

void TestRecorder::recordingEndsByItselfAtTheLimit() {
    m_form->action("Rec1")->trigger();
    // 10000 ticks leave room for one more sample; the next tick stores number 10001, ends the
    // recording and beeps once.
    tick(fudena::kStrokeSampleCapacity - 1);
    QVERIFY(m_form->recording());
    QCOMPARE(m_beeper.defaults, 0);
    tick();
    QVERIFY(!m_form->recording());
    QVERIFY(!m_form->timer()->isEnabled());
    QCOMPARE(m_beeper.defaults, 1);
    QCOMPARE(m_form->sampleCount(), 10001);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 10001"));
    for (const char* name : {"Rec1", "RecToolBtn1", "Play1", "PlayToolBtn1"})
        QVERIFY2(m_form->action(name)->isEnabled(), name);
    tick();  // a stray tick after the end changes nothing
    QCOMPARE(m_form->sampleCount(), 10001);
    QCOMPARE(m_beeper.defaults, 1);
    // Playback takes one tick per sample and counts the caption down to 0.
    QCOMPARE(playToTheEnd(), 10001);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 0"));
}

void TestRecorder::stopInEveryState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("stop");
    // Three states by two ways to stop give six rows.
    for (const char* state : {"idle", "recording", "playing"}) {
        QTest::addRow("%s, menu", state) << state << "Stop1";
        QTest::addRow("%s, button", state) << state << "StopToolBtn1";
    }
}

void TestRecorder::stopInEveryState() {
    QFETCH(QString, state);
    QFETCH(QString, stop);
    // Every state starts from a finished recording of 32 samples, so that playback has something
    // to run through.
    m_form->action("Rec1")->trigger();
    recordStroke(QPoint(20, 40), QPoint(6, 2), 20);  // samples to play
    m_form->action("Stop1")->trigger();
    if (state == "recording") {
        m_form->action("Rec1")->trigger();
        tick(3);
    } else if (state == "playing") {
        m_form->action("Play1")->trigger();
        // Three of the 32 samples, which leaves playback under way.
        tick(3);
    }
    // A stroke held with the mouse ends at once too.
    QTest::mousePress(m_form->paintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(m_form->paintBox(), QPoint(60, 50));
    // Taken just before the stop, which must leave the count in the caption as it stands.
    const QString caption = m_form->windowTitle();

    // The converted name is a temporary that lasts until the end of this statement, long enough
    // for the lookup.
    m_form->action(stop.toLatin1().constData())->trigger();
    QVERIFY(!m_form->recording());
    QVERIFY(!m_form->playing());
    QVERIFY(!m_form->penDown());
    QCOMPARE(m_form->penWidth(), 0);
    QVERIFY(!m_form->timer()->isEnabled());
    QCOMPARE(m_form->windowTitle(), caption);
    for (const char* name : {"Rec1", "RecToolBtn1", "Play1", "PlayToolBtn1", "Stop1"})
        QVERIFY2(m_form->action(name)->isEnabled(), name);
    // The second recording replaced the first and keeps its 3 samples; stopping when idle or
    // playing leaves the 32 alone.
    QCOMPARE(m_form->sampleCount(), state == "recording" ? 3 : 32);
}

void TestRecorder::recordAndPlayAreDisabledWhileEitherRuns() {
    m_form->action("Rec1")->trigger();
    tick(5);
    for (const char* name : {"Rec1", "RecToolBtn1", "Play1", "PlayToolBtn1"})
        QVERIFY2(!m_form->action(name)->isEnabled(), name);
    QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(m_form->recording());
    QVERIFY(!m_form->playing());
    QCOMPARE(m_form->sampleCount(), 5);  // Ctrl+R did not start afresh

    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!m_form->recording());
    // The five samples kept by the stop are what make playback stay on here, as no tick is fired
    // in between.
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(m_form->playing());
    QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!m_form->recording());
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!m_form->playing());
}

void TestRecorder::playRedrawsTheRecordingPixelForPixel() {
    m_form->action("Rec1")->trigger();
    // The three strokes give 37, 42 and 32 samples, 111 in all, and differ in direction and
    // length.
    recordStroke(QPoint(20, 40), QPoint(9, 3), 25);
    recordStroke(QPoint(300, 60), QPoint(-4, 8), 30);
    recordStroke(QPoint(40, 300), QPoint(10, -2), 20);
    m_form->action("Stop1")->trigger();
    const int samples = m_form->sampleCount();
    const QImage recorded = m_form->page()->image();
    // Two null images are equal, so without this the comparisons below could pass with no picture
    // at all.
    QVERIFY(recorded != QImage());

    QCOMPARE(playToTheEnd(), samples);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 0"));
    QCOMPARE(m_form->page()->image(), recorded);
    // The picture in the drawing area has to match as well as the page behind it.
    QCOMPARE(m_form->paintBox()->surface(), recorded);
    QVERIFY(!m_form->penDown());
    QCOMPARE(m_form->penWidth(), 0);

    QCOMPARE(playToTheEnd(), samples);  // again, the same picture
    QCOMPARE(m_form->page()->image(), recorded);

    // A shorter recording replays only itself, not the tail of the longer one.
    m_form->action("RecToolBtn1")->trigger();
    // 22 samples against 111, so leftovers of the longer recording would show as extra strokes or
    // ticks.
    recordStroke(QPoint(50, 200), QPoint(5, 5), 10);
    m_form->action("StopToolBtn1")->trigger();
    const QImage shorter = m_form->page()->image();
    QVERIFY(m_form->sampleCount() < samples);
    const int played = playToTheEnd("PlayToolBtn1");
    // Checked before the picture: playback that never ended would have stopped at the bound of
    // playToTheEnd().
    QVERIFY2(!m_form->playing(),
             qPrintable(QStringLiteral("still playing after %1 ticks").arg(played)));
    QCOMPARE(m_form->page()->image(), shorter);
}

void TestRecorder::playWithNothingRecordedOnlyClears() {
    // Drawn without recording and never released, so Play meets both a marked page and a stroke in
    // progress.
    QTest::mousePress(m_form->paintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    for (int x = 30; x < 200; x += 10)
        QTest::mouseMove(m_form->paintBox(), QPoint(x, 20));
    m_form->action("Play1")->trigger();
    // No tick has been fired: with no samples, playback is over by the time the command returns.
    QVERIFY(!m_form->playing());
    QVERIFY(!m_form->timer()->isEnabled());
    QVERIFY(!m_form->penDown());
    QCOMPARE(m_form->penWidth(), 0);
    // No count is appended, unlike the "Fudena - 0" left by playing real samples.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena"));
    QVERIFY(m_form->action("Play1")->isEnabled());
    QImage white(m_form->page()->image().size(), QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it has to be filled before it can
    // be compared.
    white.fill(Qt::white);
    QCOMPARE(m_form->page()->image(), white);
}

QTEST_MAIN(TestRecorder)
#include "test_recorder.moc"
