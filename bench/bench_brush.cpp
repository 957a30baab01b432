// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// One brush step on both targets, a 40-pixel segment on a 1920 x 1080 page: first on two
// off-screen pages (the raster work alone), then with the real drawing area widget as the first
// target, which also queues its repaint of the segment's rectangle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>

#include "bench/qt_benchmark_main.h"
#include "brush/brush.h"
#include "platform/core/pagebitmap.h"
#include "platform/widgets/paintbox.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Zig-zags across the page in 40-pixel diagonal-ish segments.
QPoint nextPoint(int i) {
    return QPoint(100 + (i * 32) % 1700, 200 + ((i / 53) % 2 == 0 ? 24 : 0) + (i % 2) * 24);
}

// Puts the brush down at `at` and steps it in place until it has reached `width`; a held brush
// then stays at its cap (15 plain, 30 bold), while width 1 lasts one step and is set up again.
void prime(fudena::Brush& brush, int width, QPoint at) {
    brush.lift();
    brush.setBold(width > 15);
    brush.press(true, at.x(), at.y());
    while (brush.width() < width)
        brush.StrokeTo(at.x(), at.y());
}

void run(benchmark::State& state, fudena::Canvas& area, fudena::Canvas& page, bool withEvents) {
    const int width = static_cast<int>(state.range(0));
    fudena::Brush brush;
    brush.setTargets(&area, &page);
    int i = 0;
    for (auto _ : state) {
        // Timed by hand, so setting width 1 up again between its steps is not counted.
        if (brush.width() != width)
            prime(brush, width, nextPoint(i - 1));
        const auto start = std::chrono::steady_clock::now();
        const QPoint p = nextPoint(i++);
        brush.StrokeTo(p.x(), p.y());
        // Let the queued repaints of the segments happen as they would between pointer events.
        if (withEvents && i % 64 == 0)
            QCoreApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_StepTwoPages(benchmark::State& state) {
    fudena::PageBitmap area, page;
    area.setWidth(kWidth), area.setHeight(kHeight);
    page.setWidth(kWidth), page.setHeight(kHeight);
    run(state, area.canvas(), page.canvas(), false);
}
BENCHMARK(BM_StepTwoPages)
    ->Arg(1)
    ->Arg(15)
    ->Arg(30)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StepDrawingAreaAndPage(benchmark::State& state) {
    fudena::PaintBox box;
    box.resize(kWidth, kHeight);
    box.show();
    fudena::PageBitmap page;
    page.setWidth(kWidth), page.setHeight(kHeight);
    run(state, box.canvas(), page.canvas(), true);
}
BENCHMARK(BM_StepDrawingAreaAndPage)
    ->Arg(1)
    ->Arg(15)
    ->Arg(30)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

FUDENA_QT_BENCHMARK_MAIN()
