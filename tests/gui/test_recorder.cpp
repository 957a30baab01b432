// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Recording and playback, stepped tick by tick with a pointer the test moves.
#include <QAction>
#include <QToolButton>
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

// Every test gets a new main window, a pointer position it sets itself and a timer it fires by
// hand, so the number of samples follows exactly from the number of ticks. Commands go in through
// menu items, tool buttons or shortcuts, and results are read from the recorder, brush, page and
// window title.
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
    // The Record menu's items and the tool bar's buttons, by what the user reads.
    QAction* item(const char* caption) const {
        return gui::menuItem(*m_form, QStringLiteral("録画(&C)"), QString::fromUtf8(caption));
    }
    QToolButton* button(const char* hint) const {
        return gui::toolButton(*m_form, QString::fromUtf8(hint));
    }
    // Those of Record's and Play's items and buttons, and Stop's when asked, that are not
    // `enabled`, by what the user reads.
    QStringList otherThan(bool enabled, bool withStop = false) const {
        // An empty list means that all the controls looked at are in the wanted state; otherwise
        // the comparison prints the captions and hints of those that are not.
        QStringList wrong;
        for (const char* caption : {"録画(&R)", "再生(&P)", "停止(&H)"}) {
            if ((withStop || qstrcmp(caption, "停止(&H)") != 0) &&
                item(caption)->isEnabled() != enabled)
                wrong << QString::fromUtf8(caption);
        }
        for (const char* hint : {"録画(Ctrl+R)", "再生(Ctrl+P)", "停止(Ctrl+H)"}) {
            if ((withStop || qstrcmp(hint, "停止(Ctrl+H)") != 0) &&
                button(hint)->isEnabled() != enabled)
                wrong << QString::fromUtf8(hint);
        }
        return wrong;
    }
    // Fires the timer without asking whether it is enabled, which lets a test send a stray tick
    // after recording has ended.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            m_form->timer()->fire();
    }
    // The pointer is read in screen coordinates, while strokes and samples are given in those of
    // the drawing area.
    QPoint screen(QPoint inArea) const { return m_form->paintBox()->mapToGlobal(inArea); }
    // Records a stroke: the pointer moves `steps` ticks with the button held, then tapers.
    void recordStroke(QPoint from, QPoint step, int steps);
    // Plays by the menu item, or by the tool button.
    enum class Door { Menu, ToolButton };
    int playToTheEnd(Door door = Door::Menu);

    FakeCursor m_cursor;
    gui::CountingBeeper m_beeper;
    gui::StandIn<std::optional<QPoint>()> m_cursorStandIn =
        fudena::cursor().replace(m_cursor.standIn());
    gui::StandIn<void(fudena::BeepKind)> m_beeperStandIn =
        fudena::beeper().replace(m_beeper.standIn());
    std::unique_ptr<TForm1> m_form;
};

void TestRecorder::initTestCase() {
    // Set before init builds the first form, so that no tick of real time adds a sample between
    // the test's own.
    fudena::TickTimer::setManualTicks(true);
}

void TestRecorder::init() {
    m_beeper = {};
    m_cursor.queued.clear();
    m_form = std::make_unique<TForm1>(fudena::findAppPaths());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Placed last, because the mapping to the screen holds only once the window has its position.
    m_cursor.at = screen(QPoint(10, 10));
}

void TestRecorder::cleanup() {
    m_form.reset();
}

// Adds steps + 12 samples when recording: one for each tick with the button held and twelve more
// after the release. A call with 20 steps therefore stores 32.
void TestRecorder::recordStroke(QPoint from, QPoint step, int steps) {
    QWidget* box = m_form->paintBox();
    m_cursor.at = screen(from);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, from);
    QPoint p = from;
    for (int i = 0; i < steps; ++i) {
        p += step;
        // The pointer is moved before the tick, since the tick is what reads it.
        m_cursor.at = screen(p);
        tick();
    }
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, p);
    // The pointer keeps moving after the release while the brush narrows; the check below fails if
    // twelve ticks are too few to bring its width to 0.
    for (int i = 0; i < 12; ++i) {
        p += step;
        m_cursor.at = screen(p);
        tick();
    }
    QCOMPARE(m_form->brush().width(), 0);  // tapered out before the next stroke
}

// Plays through the given command and ticks until playing ends, within a bound; returns the
// ticks it took.
int TestRecorder::playToTheEnd(Door door) {
    if (door == Door::Menu)
        item("再生(&P)")->trigger();
    else
        QTest::mouseClick(button("再生(Ctrl+P)"), Qt::LeftButton);
    int ticks = 0;
    // The longest recording takes 10001 ticks, so 20000 leaves ample room, and a playback that
    // never ends fails a comparison instead of hanging the test.
    while (m_form->recorder().playing() && ticks < 20000) {
        tick();
        ++ticks;
    }
    return ticks;
}

void TestRecorder::recordingCountsAndStoresTheDrawnPoint() {
    item("録画(&R)")->trigger();
    QVERIFY(m_form->recorder().recording());
    QVERIFY(m_form->timer()->isEnabled());
    QCOMPARE(m_form->timer()->interval(), 1);
    // The count joins the title with the first sample, not with the start of recording.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena"));

    // One reading per tick: the pointer moving on before the next one does not change the
    // sample of this one.
    m_cursor.queued = {screen(QPoint(40, 50)), screen(QPoint(41, 52))};
    tick();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 1"));
    QCOMPARE(m_form->recorder().sample(0).X, 40);
    QCOMPARE(m_form->recorder().sample(0).Y, 50);
    // Of the two queued positions one is left, which proves that the tick read the pointer just
    // once.
    QCOMPARE(m_cursor.queued.size(), std::size_t{1});
    m_cursor.queued.clear();
    QCOMPARE(m_form->recorder().sample(0).Down, 0);

    QTest::mousePress(m_form->paintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    m_cursor.at = screen(QPoint(-30, 900));  // outside the window: stored as it is
    tick();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 2"));
    QCOMPARE(m_form->recorder().sample(1).X, -30);
    QCOMPARE(m_form->recorder().sample(1).Y, 900);
    // The button state comes from the press on the drawing area, not from where the pointer is
    // now.
    QCOMPARE(m_form->recorder().sample(1).Down, 1);
    QCOMPARE(m_form->recorder().sampleCount(), 2);
}

void TestRecorder::recordingEndsByItselfAtTheLimit() {
    item("録画(&R)")->trigger();
    // One tick short of the capacity, recording must still run and no beep may have sounded; the
    // next tick stores sample 10001, stops the timer and beeps once.
    tick(fudena::kStrokeSampleCapacity - 1);
    QVERIFY(m_form->recorder().recording());
    QCOMPARE(m_beeper.defaults, 0);
    tick();
    QVERIFY(!m_form->recorder().recording());
    QVERIFY(!m_form->timer()->isEnabled());
    QCOMPARE(m_beeper.defaults, 1);
    QCOMPARE(m_form->recorder().sampleCount(), 10001);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 10001"));
    QCOMPARE(otherThan(true), QStringList());
    tick();  // a stray tick after the end changes nothing
    QCOMPARE(m_form->recorder().sampleCount(), 10001);
    QCOMPARE(m_beeper.defaults, 1);
    // Playback takes one tick per sample, and the title counts down to 0.
    QCOMPARE(playToTheEnd(), 10001);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 0"));
}

void TestRecorder::stopInEveryState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("stop");
    // Three states times two ways to stop give six rows.
    for (const char* state : {"idle", "recording", "playing"}) {
        QTest::addRow("%s, menu", state) << state << "menu";
        QTest::addRow("%s, button", state) << state << "button";
    }
}

void TestRecorder::stopInEveryState() {
    QFETCH(QString, state);
    QFETCH(QString, stop);
    // Every row records first, the idle one too, so that samples exist whatever state follows.
    item("録画(&R)")->trigger();
    recordStroke(QPoint(20, 40), QPoint(6, 2), 20);  // samples to play
    item("停止(&H)")->trigger();
    if (state == "recording") {
        item("録画(&R)")->trigger();
        tick(3);
    } else if (state == "playing") {
        item("再生(&P)")->trigger();
        tick(3);
    }
    // A stroke held with the mouse ends at once too.
    QTest::mousePress(m_form->paintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(m_form->paintBox(), QPoint(60, 50));
    // Taken just before the stop, because stopping must leave the title, with any count in it, as
    // it was.
    const QString caption = m_form->windowTitle();

    if (stop == "menu")
        item("停止(&H)")->trigger();
    else
        QTest::mouseClick(button("停止(Ctrl+H)"), Qt::LeftButton);
    QVERIFY(!m_form->recorder().recording());
    QVERIFY(!m_form->recorder().playing());
    QVERIFY(!m_form->brush().down());
    QCOMPARE(m_form->brush().width(), 0);
    QVERIFY(!m_form->timer()->isEnabled());
    QCOMPARE(m_form->windowTitle(), caption);
    // Stop itself is included here: it stays enabled even when nothing runs.
    QCOMPARE(otherThan(true, true), QStringList());
    // Starting a second recording drops the first one's samples, so three ticks leave 3. In the
    // other states the stroke's 20 + 12 = 32 samples remain, as playing does not use them up.
    QCOMPARE(m_form->recorder().sampleCount(), state == "recording" ? 3 : 32);
}

void TestRecorder::recordAndPlayAreDisabledWhileEitherRuns() {
    item("録画(&R)")->trigger();
    tick(5);
    QCOMPARE(otherThan(false), QStringList());
    // Sent as keys to the window, because a shortcut could get past a disabled button if its
    // action were still enabled.
    QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(m_form->recorder().recording());
    QVERIFY(!m_form->recorder().playing());
    QCOMPARE(m_form->recorder().sampleCount(), 5);  // Ctrl+R did not start afresh

    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!m_form->recorder().recording());
    // No tick follows, so the five samples are still waiting and playback is surely running when
    // Ctrl+R arrives.
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(m_form->recorder().playing());
    QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!m_form->recorder().recording());
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!m_form->recorder().playing());
}

void TestRecorder::playRedrawsTheRecordingPixelForPixel() {
    item("録画(&R)")->trigger();
    // Three strokes in different directions give 37 + 42 + 32 = 111 samples, with the brush lifted
    // and tapered out between them, so playback must also reproduce the gaps.
    recordStroke(QPoint(20, 40), QPoint(9, 3), 25);
    recordStroke(QPoint(300, 60), QPoint(-4, 8), 30);
    recordStroke(QPoint(40, 300), QPoint(10, -2), 20);
    item("停止(&H)")->trigger();
    const int samples = m_form->recorder().sampleCount();
    const QImage recorded = m_form->page()->image();
    QVERIFY(recorded != QImage());

    QCOMPARE(playToTheEnd(), samples);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena - 0"));
    QCOMPARE(m_form->page()->image(), recorded);
    // The drawing area's own surface must match as well as the page, or the user would see
    // something other than the stored picture.
    QCOMPARE(m_form->paintBox()->surface(), recorded);
    QVERIFY(!m_form->brush().down());
    QCOMPARE(m_form->brush().width(), 0);

    QCOMPARE(playToTheEnd(), samples);  // again, the same picture
    QCOMPARE(m_form->page()->image(), recorded);

    // A shorter recording replays only itself, not the tail of the longer one.
    QTest::mouseClick(button("録画(Ctrl+R)"), Qt::LeftButton);
    // This one has 10 + 12 = 22 samples, so the longer recording's later samples would show up as
    // extra ticks and ink if playback ran past the end.
    recordStroke(QPoint(50, 200), QPoint(5, 5), 10);
    QTest::mouseClick(button("停止(Ctrl+H)"), Qt::LeftButton);
    const QImage shorter = m_form->page()->image();
    QVERIFY(m_form->recorder().sampleCount() < samples);
    const int played = playToTheEnd(Door::ToolButton);
    QVERIFY2(!m_form->recorder().playing(),
             qPrintable(QStringLiteral("still playing after %1 ticks").arg(played)));
    QCOMPARE(m_form->page()->image(), shorter);
}

void TestRecorder::playWithNothingRecordedOnlyClears() {
    // Draws without recording and never releases the button, so that Play finds ink on the page
    // and a brush still down.
    QTest::mousePress(m_form->paintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    for (int x = 30; x < 200; x += 10)
        QTest::mouseMove(m_form->paintBox(), QPoint(x, 20));
    item("再生(&P)")->trigger();
    // Checked without a single tick: with no samples, playback must be over by the time the
    // command returns.
    QVERIFY(!m_form->recorder().playing());
    QVERIFY(!m_form->timer()->isEnabled());
    QVERIFY(!m_form->brush().down());
    QCOMPARE(m_form->brush().width(), 0);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Fudena"));
    QVERIFY(item("再生(&P)")->isEnabled());
    // Size and format have to match the page's, since images that differ in either do not compare
    // equal.
    QImage white(m_form->page()->image().size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(m_form->page()->image(), white);
}

QTEST_MAIN(TestRecorder)
#include "test_recorder.moc"
