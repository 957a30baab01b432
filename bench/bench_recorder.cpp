// One recording tick and one playback tick of the real main window at brush width 30, with a
// 1920 x 1080 drawing area and the pointer moving 40 pixels a tick.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include "app/tform1.h"
#include "platform/cursorpos.h"
#include "platform/ticktimer.h"

namespace {

class MovingCursor : public fudena::CursorSource {
public:
    QPoint origin;
    int i = 0;
    std::optional<QPoint> position() override {
        return origin + QPoint(100 + (i * 40) % 1700, 300 + (i % 2) * 10);
    }
};

struct Window {
    Window() {
        fudena::TickTimer::setManualTicks(true);
        fudena::setCursorSource(&cursor);
        form.show();
        QCoreApplication::processEvents();
        form.resize(1920, 1080 + 60);
        QCoreApplication::processEvents();
        cursor.origin = form.paintBox()->mapToGlobal(QPoint(0, 0));
        if (form.paintBox()->width() < 1900 || form.paintBox()->height() < 1000)
            qFatal("the drawing area is only %dx%d", form.paintBox()->width(),
                   form.paintBox()->height());
        if (!form.bold())
            form.action("Bold1")->trigger();
    }
    ~Window() { fudena::setCursorSource(nullptr); }
    MovingCursor cursor;
    TForm1 form;
};

void BM_RecordingTick(benchmark::State& state) {
    Window w;
    w.form.action("Rec1")->trigger();
    // Hold the button so the brush grows to 30 and stays there.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                      w.form.paintBox()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.paintBox(), &press);
    for (auto _ : state) {
        if (w.form.sampleCount() >= 10000) {
            state.PauseTiming();
            w.form.action("Stop1")->trigger();
            w.form.action("Rec1")->trigger();
            QCoreApplication::sendEvent(w.form.paintBox(), &press);
            state.ResumeTiming();
        }
        ++w.cursor.i;
        w.form.timer()->fire();
    }
    w.form.action("Stop1")->trigger();
}
BENCHMARK(BM_RecordingTick)->Unit(benchmark::kMicrosecond);

void BM_PlaybackTick(benchmark::State& state) {
    Window w;
    w.form.action("Rec1")->trigger();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                      w.form.paintBox()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.paintBox(), &press);
    for (int i = 0; i < 10000; ++i) {
        ++w.cursor.i;
        w.form.timer()->fire();
    }
    w.form.action("Stop1")->trigger();
    w.form.action("Play1")->trigger();
    for (auto _ : state) {
        if (!w.form.playing()) {
            state.PauseTiming();
            w.form.action("Play1")->trigger();
            state.ResumeTiming();
        }
        w.form.timer()->fire();
    }
    w.form.action("Stop1")->trigger();
}
BENCHMARK(BM_PlaybackTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
