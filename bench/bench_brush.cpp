// One brush step on both targets, a 40-pixel segment on a 1920 x 1080 page: first on two
// off-screen pages (the raster work alone), then with the real drawing area widget as the first
// target, which also queues its repaint of the segment's rectangle.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/qt_benchmark_main.h"
#include "brush/brush.h"
#include "platform/pagebitmap.h"
#include "platform/paintbox.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Zig-zags across the page in 40-pixel diagonal-ish segments.
QPoint nextPoint(int i) {
    return QPoint(100 + (i * 32) % 1700, 200 + ((i / 53) % 2 == 0 ? 24 : 0) + (i % 2) * 24);
}

void step(fudena::Canvas& area, fudena::Canvas& page, int width, int i) {
    int penWidth = width;
    area.setPenWidth(width);
    page.setPenWidth(width);
    const QPoint p = nextPoint(i);
    fudena::brush::strokeTo(area, page, penWidth, true, width > 15, p.x(), p.y());
}

void BM_StepTwoPages(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    fudena::PageBitmap area, page;
    area.setWidth(kWidth), area.setHeight(kHeight);
    page.setWidth(kWidth), page.setHeight(kHeight);
    int i = 0;
    for (auto _ : state)
        step(area.canvas(), page.canvas(), width, i++);
}
BENCHMARK(BM_StepTwoPages)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_StepDrawingAreaAndPage(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    fudena::PaintBox box;
    box.resize(kWidth, kHeight);
    box.show();
    fudena::PageBitmap page;
    page.setWidth(kWidth), page.setHeight(kHeight);
    int i = 0;
    for (auto _ : state) {
        step(box.canvas(), page.canvas(), width, i++);
        // Let the queued repaints of the segments happen as they would between pointer events.
        if (i % 64 == 0)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StepDrawingAreaAndPage)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

FUDENA_QT_BENCHMARK_MAIN()
