#pragma once
// The entry of a benchmark program that needs windows: an offscreen application, then the benchmarks.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

inline int RunWindowBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
