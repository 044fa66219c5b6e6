#pragma once
// The main() of benchmarks that draw text: the program's headless Qt set-up,
// a Gui application, then Google Benchmark.
#include "platform/HeadlessQt.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace bench {

inline int runGuiBenchmarks(int argc, char **argv)
{
    platform::prepareHeadlessQt();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
