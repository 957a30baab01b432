// Saving a stroke page as BMP and JPEG, measured in one run against what the writers cannot beat
// by much: one plain write of the BMP's bytes, and libjpeg's own command-line encoder (cjpeg)
// compressing the same pixels with the same settings. The ratios print after the table.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "export/saveformat.h"
#include "platform/core/platformerror.h"

extern char** environ;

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

// The same pixels as a PPM for cjpeg, written once per size.
std::string ppmFor(PageSize size) {
    const std::string path = pathFor("page-" + size.label() + ".ppm");
    if (!QFile::exists(QString::fromStdString(path))) {
        pageFor(size)
            .convertToFormat(QImage::Format_RGB888)
            .save(QString::fromStdString(path), "PPM");
    }
    return path;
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

// The floor for the BMP: create the file and hand the kernel the same number of bytes at once.
void plainWriteBench(benchmark::State& state, PageSize size) {
    const std::vector<char> bytes(54 + size_t(size.width) * size.height * 4, '\x7f');
    const std::string file = pathFor("plain.bin");
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        if (fd >= 0) {
            ::close(fd);
        }
        if (!ok) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(size.width) * size.height * 4);
}

bool runCjpeg(int quality, const std::string& ppm, const std::string& out) {
    const std::string q = std::to_string(quality);
    const char* argv[] = {"cjpeg",   "-dct",     "float",     "-baseline", "-quality",
                          q.c_str(), "-outfile", out.c_str(), ppm.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cjpeg", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void cjpegBench(benchmark::State& state, PageSize size, int quality) {
    const std::string ppm = ppmFor(size);
    const std::string out = pathFor("cjpeg.jpg");
    for (auto _ : state) {
        if (!runCjpeg(quality, ppm, out)) {
            state.SkipWithError("cjpeg (libjpeg-turbo-progs) did not run");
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
            // With --benchmark_repetitions the mean replaces the single runs.
            if (run.run_type == Run::RT_Iteration) {
                m_seconds.try_emplace(run.run_name.function_name,
                                      run.real_accumulated_time / double(run.iterations));
            } else if (run.aggregate_name == "mean") {
                m_seconds[run.run_name.function_name] =
                    run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\nratios (wall time per save, lower is better):\n");
        for (const PageSize& size : kSizes) {
            ratio("bmp/" + size.label(), "plain_write/" + size.label(), 1.5);
            for (const int q : kQualities) {
                const std::string suffix = size.label() + "/q" + std::to_string(q);
                ratio("jpeg/" + suffix, "cjpeg/" + suffix, 1.1);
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
            benchmark::RegisterBenchmark(("cjpeg/" + suffix).c_str(), cjpegBench, size, q)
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
