// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// One recording tick and one playback tick of the real main window at brush width 30, with a
// 1920 x 1080 drawing area and the pointer moving 40 pixels a tick.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "app/tform1.h"
#include "bench/qt_benchmark_main.h"
#include "platform/widgets/cursorpos.h"
#include "platform/widgets/ticktimer.h"

namespace {

// Drives the main window through its own menu actions and fires its timer by hand, so each
// measured step is one whole tick. Window routes pointer queries to MovingCursor; recording loops
// advance its index before each tick, while playback, fed from 10,000 ticks recorded before its
// timed loop, leaves it alone.
struct MovingCursor {
    QPoint origin;
    int i = 0;
    std::optional<QPoint> position() const {
        // x runs from 100 to 1780 and then wraps: i = 42 gives 1680 + 100 = 1780, i = 43 gives 20
        // + 100 = 120; y alternates between 300 and 310.
        return origin + QPoint(100 + (i * 40) % 1700, 300 + (i % 2) * 10);
    }
};

// A command of the menu bar by its menu's title and its caption, as the user finds it.
QAction* menuItem(const TForm1& form, const QString& title, const QString& caption) {
    for (const QAction* menu : form.menuBar()->actions()) {
        if (menu->menu() == nullptr || menu->text() != title)
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == caption)
                return item;
        }
    }
    qFatal("no item %s in the menu %s", qPrintable(caption), qPrintable(title));
}

struct Window {
    Window() {
        fudena::TickTimer::setManualTicks(true);
        form.show();
        QCoreApplication::processEvents();
        form.resize(1920, 1080 + 60);
        QCoreApplication::processEvents();
        cursor.origin = form.paintBox()->mapToGlobal(QPoint(0, 0));
        if (form.paintBox()->width() < 1900 || form.paintBox()->height() < 1000)
            qFatal("the drawing area is only %dx%d", form.paintBox()->width(),
                   form.paintBox()->height());
        // The command toggles, and the settings file may already have turned bold on; triggering
        // it then would cap the brush below 30.
        if (!form.brush().bold())
            menuItem(form, QStringLiteral("オプション(&O)"), QStringLiteral("太字(&B)"))->trigger();
    }
    void record() {
        menuItem(form, QStringLiteral("録画(&C)"), QStringLiteral("録画(&R)"))->trigger();
    }
    void play() {
        menuItem(form, QStringLiteral("録画(&C)"), QStringLiteral("再生(&P)"))->trigger();
    }
    void stop() {
        menuItem(form, QStringLiteral("録画(&C)"), QStringLiteral("停止(&H)"))->trigger();
    }
    // Record with the button held, so the brush grows to 30 and stays there.
    void startRecording() {
        record();
        const QPointF at(10, 10);
        // No release is ever sent: the brush stays down until Stop lifts it, so each new recording
        // has to press again.
        QMouseEvent press(QEvent::MouseButtonPress, at, at, form.paintBox()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.paintBox(), &press);
    }
    MovingCursor cursor;
    // Declared between cursor and form: the form is destroyed first, then the replacement ends,
    // and only then does the cursor it reads go.
    fudena::Replaceable<std::optional<QPoint>()>::Scoped pointer =
        fudena::cursor().replace([this] { return cursor.position(); });
    TForm1 form{fudena::findAppPaths()};
};

void BM_RecordingTick(benchmark::State& state) {
    Window w;
    w.startRecording();
    for (auto _ : state) {
        if (w.form.recorder().sampleCount() >= 10000) {
            state.PauseTiming();
            // Record's action is disabled while the timer runs, so Stop must come first or
            // trigger() would do nothing.
            w.stop();
            w.startRecording();
            state.ResumeTiming();
        }
        ++w.cursor.i;
        w.form.timer()->fire();
    }
    w.stop();
}
BENCHMARK(BM_RecordingTick)->Unit(benchmark::kMicrosecond);

void BM_PlaybackTick(benchmark::State& state) {
    Window w;
    w.startRecording();
    for (int i = 0; i < 10000; ++i) {
        ++w.cursor.i;
        w.form.timer()->fire();
    }
    w.stop();
    w.play();
    for (auto _ : state) {
        if (!w.form.recorder().playing()) {
            state.PauseTiming();
            // Playback that reaches its end enables Play again by itself, so no Stop is needed
            // here.
            w.play();
            state.ResumeTiming();
        }
        w.form.timer()->fire();
    }
    w.stop();
}
BENCHMARK(BM_PlaybackTick)->Unit(benchmark::kMicrosecond);

}  // namespace

FUDENA_QT_BENCHMARK_MAIN()
