// One level build against libjpeg alone decoding the same picture files.
#include "Menu.h"
#include "Program.h"
#include "Unit4.h"
#include "rules.h"

#include "platform/Picture.h"
#include "platform/Random.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <random>
#include <vector>

using namespace tarvik;

namespace {

// The draws of one level of 13 islands, recorded once and fed to every build, so both
// sides decode the same files.
std::vector<int> RecordedDraws(std::vector<std::string>& files) {
    std::mt19937 gen(7);
    std::vector<int> draws;
    tarvik::LevelPlan plan;
    do {
        draws.clear();
        plan = tarvik::PlanLevel(1, [&](int n) {
            const int v = std::uniform_int_distribution<int>(0, n - 1)(gen);
            draws.push_back(v);
            return v;
        });
    } while (plan.islands.size() != 13);
    files = {kFinishFile, kFinishFile, kEnemyFile, kShipFile};
    for (const auto& island : plan.islands) files.push_back(IslandFile(island.picture));
    for (auto& f : files) std::replace(f.begin(), f.end(), '\\', '/');
    return draws;
}

// The build alone, and the build with what follows it on screen: the new see-through mask
// and the repaint of the board.
void BM_LevelBuild(benchmark::State& state) {
    const bool repaint = state.range(0) != 0;
    std::vector<std::string> files;
    const std::vector<int> draws = RecordedDraws(files);
    platform::TApplication app;
    InitializeUnits();
    CreateWindows(app);
    // The board comes with the game that the main menu starts.
    MainMenu->lbl4->Click();
    for (auto _ : state) {
        platform::testing::FeedRandom(draws);
        SG->CreateUnits();
        if (repaint) QCoreApplication::processEvents();
    }
    state.counters["pictures"] = static_cast<double>(files.size());
}

// What libjpeg alone does for the same files: read each, decode to 24-bit scanlines.
void BM_LibjpegAlone(benchmark::State& state) {
    std::vector<std::string> files;
    RecordedDraws(files);
    for (auto _ : state) {
        for (const auto& name : files) {
            std::ifstream in(name, std::ios::binary);
            std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
            jpeg_decompress_struct cinfo;
            jpeg_error_mgr jerr;
            cinfo.err = jpeg_std_error(&jerr);
            jpeg_create_decompress(&cinfo);
            jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
            jpeg_read_header(&cinfo, TRUE);
            cinfo.out_color_space = JCS_RGB;
            jpeg_start_decompress(&cinfo);
            std::vector<unsigned char> pixels(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height * 3);
            while (cinfo.output_scanline < cinfo.output_height) {
                JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 3;
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
            jpeg_finish_decompress(&cinfo);
            jpeg_destroy_decompress(&cinfo);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

// The layer's own picture loading of the same files, without any window work.
void BM_PictureLoading(benchmark::State& state) {
    std::vector<std::string> files;
    RecordedDraws(files);
    for (auto _ : state)
        for (const auto& name : files) benchmark::DoNotOptimize(platform::LoadPictureFile(name));
}

BENCHMARK(BM_LibjpegAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureLoading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelBuild)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PIRATES_SOURCE_DIR "/assets/tarvik"); }
