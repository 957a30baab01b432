// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// A benchmark main for benchmarks that need Qt's widgets: they run on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#define FUDENA_QT_BENCHMARK_MAIN()               \
    int main(int argc, char** argv) {            \
        qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication application(argc, argv);    \
        benchmark::Initialize(&argc, argv);      \
        benchmark::RunSpecifiedBenchmarks();     \
        benchmark::Shutdown();                   \
        return 0;                                \
    }
