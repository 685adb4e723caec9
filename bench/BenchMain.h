#pragma once
// The main of a benchmark that needs a QApplication (on the offscreen platform unless told
// otherwise) and runs in a given folder.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>

inline int RunBenchmarks(int argc, char** argv, const std::filesystem::path& dir) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    std::filesystem::current_path(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
