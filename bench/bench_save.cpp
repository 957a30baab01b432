// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Saving a stroke page as BMP and JPEG, measured in one process against what the writers cannot
// beat by much: for the BMP, one write of the same number of bytes; for the JPEG, libjpeg
// compressing the same rows to memory with the same parameters, then one write of its bytes.
// Both floors write the whole-file way, as the program does: a temporary file in the target's
// folder, flushed, then given the target's name. The ratios print after the table. On a busy
// machine: --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true, so that a
// burst of load reaches the writers and their floors alike; the ratios are then the medians'.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// jpeglib.h needs the standard types declared before it.
#include <jpeglib.h>

#include "export/saveformat.h"
#include "platform/core/platformerror.h"
#include "platform/core/wholefile.h"

namespace {

struct PageSize {
    int width;
    int height;
    std::string label() const { return std::to_string(width) + "x" + std::to_string(height); }
};

constexpr PageSize kSizes[] = {{1920, 1080}, {3840, 2160}};
constexpr int kQualities[] = {75, 100};

// Brush-like strokes: thick black round-capped curves on white, no anti-aliasing, as the
// brush leaves them.
QImage strokePage(PageSize size) {
    QImage page(size.width, size.height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const double scale = size.width / 1920.0;
    for (int i = 0; i < 40; ++i) {
        painter.setPen(QPen(Qt::black, (4 + (i * 7) % 30) * scale, Qt::SolidLine, Qt::RoundCap));
        QPainterPath path;
        const double x = (i * 211) % 1800 * scale;
        const double y = (i * 97) % 1000 * scale;
        path.moveTo(x, y);
        path.cubicTo(x + 120 * scale, y - 60 * scale, x + 200 * scale, y + 180 * scale,
                     x + 60 * scale, y + 260 * scale);
        painter.drawPath(path);
    }
    return page;
}

// In memory when the system offers it, so the disk's write-back does not blur the writers' own
// cost; FUDENA_BENCH_DIR picks another folder, e.g. on the disk the user saves to.
QTemporaryDir& workDir() {
    static QTemporaryDir dir = [] {
        QString base = qEnvironmentVariable("FUDENA_BENCH_DIR");
        if (base.isEmpty()) {
            base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                      : QDir::tempPath();
        }
        return QTemporaryDir(base + QStringLiteral("/fudena-bench-XXXXXX"));
    }();
    return dir;
}

std::string pathFor(const std::string& name) {
    return workDir().filePath(QString::fromStdString(name)).toStdString();
}

const QImage& pageFor(PageSize size) {
    static std::map<int, QImage> pages;
    auto [it, added] = pages.try_emplace(size.width);
    if (added) {
        it->second = strokePage(size);
    }
    return it->second;
}

// The page's rows as plain RGB, 3 bytes a pixel, made once per size outside the timing, so the
// floor is libjpeg's own work and nothing else.
const QImage& rgbRowsFor(PageSize size) {
    static std::map<int, QImage> rows;
    auto [it, added] = rows.try_emplace(size.width);
    if (added) {
        it->second = pageFor(size).convertToFormat(QImage::Format_RGB888);
    }
    return it->second;
}

bool writeWholeFile(const std::string& path, QByteArrayView bytes) {
    fudena::WholeFile file(QString::fromStdString(path));
    return file.isOpen() && file.device().write(bytes.data(), bytes.size()) == bytes.size() &&
           file.commit();
}

void saveBench(benchmark::State& state, PageSize size, int saveFType, int quality) {
    const QImage& page = pageFor(size);
    const QString file =
        QString::fromStdString(pathFor(saveFType == fudena::kSaveBmp ? "out.bmp" : "out.jpg"));
    for (auto _ : state) {
        try {
            fudena::saveImage(page, saveFType, quality, file);
        } catch (const fudena::PlatformError& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(size.width) * size.height * 4);
}

// The floor for the BMP: the same number of bytes, written at once the whole-file way.
void plainWriteBench(benchmark::State& state, PageSize size) {
    const QByteArray bytes(54 + qsizetype(size.width) * size.height * 4, '\x7f');
    const std::string file = pathFor("plain.bin");
    for (auto _ : state) {
        if (!writeWholeFile(file, bytes)) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(size.width) * size.height * 4);
}

// The floor for the JPEG: libjpeg alone, with the writer's parameters (defaults, float DCT,
// baseline quality tables), into its own memory destination, then the whole-file write.
void libjpegBench(benchmark::State& state, PageSize size, int quality) {
    const QImage& rgb = rgbRowsFor(size);
    const std::string file = pathFor("libjpeg.jpg");
    for (auto _ : state) {
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr errors{};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        unsigned char* data = nullptr;
        unsigned long length = 0;
        jpeg_mem_dest(&cinfo, &data, &length);
        cinfo.image_width = JDIMENSION(rgb.width());
        cinfo.image_height = JDIMENSION(rgb.height());
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        cinfo.dct_method = JDCT_FLOAT;
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        const bool ok = writeWholeFile(
            file, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(length)));
        std::free(data);
        if (!ok) {
            state.SkipWithError("libjpeg floor write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(size.width) * size.height * 4);
}

// Keeps each run's wall time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // With --benchmark_repetitions the median replaces the single runs: a run slowed by
            // other work on the machine moves it less than the mean.
            if (run.run_type == Run::RT_Iteration) {
                m_seconds.try_emplace(run.run_name.function_name,
                                      run.real_accumulated_time / double(run.iterations));
            } else if (run.aggregate_name == "median") {
                m_seconds[run.run_name.function_name] =
                    run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\nratios (wall time per save, lower is better):\n");
        for (const PageSize& size : kSizes) {
            ratio("bmp/" + size.label(), "plain_write/" + size.label(), 1.1);
            for (const int q : kQualities) {
                const std::string suffix = size.label() + "/q" + std::to_string(q);
                ratio("jpeg/" + suffix, "libjpeg/" + suffix, 1.1);
            }
        }
    }

private:
    void ratio(const std::string& ours, const std::string& reference, double goal) const {
        const auto a = m_seconds.find(ours);
        const auto b = m_seconds.find(reference);
        if (a == m_seconds.end() || b == m_seconds.end()) {
            return;
        }
        const double r = a->second / b->second;
        std::printf("  %-22s / %-24s = %.2f  (goal <= %.1f: %s)\n", ours.c_str(), reference.c_str(),
                    r, goal, r <= goal ? "met" : "missed");
    }

    std::map<std::string, double> m_seconds;
};

void registerBenchmarks() {
    for (const PageSize& size : kSizes) {
        benchmark::RegisterBenchmark(("plain_write/" + size.label()).c_str(), plainWriteBench, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("bmp/" + size.label()).c_str(), saveBench, size,
                                     fudena::kSaveBmp, 100)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        for (const int q : kQualities) {
            const std::string suffix = size.label() + "/q" + std::to_string(q);
            benchmark::RegisterBenchmark(("jpeg/" + suffix).c_str(), saveBench, size,
                                         fudena::kSaveJpeg, q)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("libjpeg/" + suffix).c_str(), libjpegBench, size, q)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
