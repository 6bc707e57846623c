#pragma once
// The main of a benchmark that needs widgets: offscreen unless told otherwise, then every
// benchmark the command line names.
// `release` runs before the application ends: windows a benchmark keeps go while it still stands.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& release = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release)
        release();
    return 0;
}
