// Start-up of the built tarvik, from launching the program to its main menu painted, against
// an empty Qt Widgets program with one 1920 x 1080 window and a plain Qt program showing the
// same content (tarvik_startup_plain_window), launched in turn in the same run, on the
// offscreen platform with one 1920 x 1080 screen (from a configuration file written here;
// TARVIK_BENCH_SCREEN=<width>x<height> another size; GAME_BENCH_PLATFORM names another
// platform, e.g. xcb). The counters are medians of the per-round ratios.
// TARVIK_BENCH_BEFORE names another build of tarvik (an earlier commit) to measure in the same
// rounds. Then the background picture's part of it: the full decode and the stretch to the
// screen, against a decode that libjpeg scales (DCT scaling).
#include "ProbeLaunch.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Resources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

using probe::Median;
namespace fs = std::filesystem;

// The screen the start-up is measured on: TARVIK_BENCH_SCREEN, or 1920 x 1080.
QSize ScreenSize() {
    const QList<QByteArray> wh = qgetenv("TARVIK_BENCH_SCREEN").split('x');
    if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) return {wh[0].toInt(), wh[1].toInt()};
    return {1920, 1080};
}

void BM_StartUpToPaintedMenu(benchmark::State& state) {
    const fs::path build = probe::BuildDir();
    const std::vector<std::string> menu{"STARTUP_PROBE_WINDOW=MainMenu"};
    const QSize screen = ScreenSize();
    std::vector<probe::Launch> programs = {
        {build / "random_level_game" / "tarvik", {}, menu},
        {build / "bench" / "game_startup_empty_window",
         {std::to_string(screen.width()), std::to_string(screen.height())}, {}},
        {build / "bench" / "tarvik_startup_plain_window",
         {PIRATES_SOURCE_DIR "/assets/tarvik", platform::InstalledFamily("Times New Roman").toStdString()}, menu},
    };
    if (const char* before = std::getenv("TARVIK_BENCH_BEFORE")) programs.push_back({before, {}, menu});
    const int n = static_cast<int>(programs.size());
    if (const std::string cannot = probe::PrepareToTime(programs); !cannot.empty())
        return state.SkipWithError(cannot.c_str());
    std::vector<std::vector<double>> ms(n), cpuMs(n), toEmpty(n), cpuToEmpty(n), toPlain(n), cpuToPlain(n);
    int round = 0;
    for (auto _ : state) {
        const std::vector<probe::Times> t = probe::TimeOneRound(programs, round++);
        if (t.empty()) return state.SkipWithError("a program did not report its paint");
        for (int k = 0; k < n; ++k) {
            ms[k].push_back(t[k].wall / 1e6);
            cpuMs[k].push_back(t[k].cpu / 1e6);
            toEmpty[k].push_back(double(t[k].wall) / double(t[1].wall));
            cpuToEmpty[k].push_back(double(t[k].cpu) / double(t[1].cpu));
            toPlain[k].push_back(double(t[k].wall) / double(t[2].wall));
            cpuToPlain[k].push_back(double(t[k].cpu) / double(t[2].cpu));
        }
        state.SetIterationTime(t[0].wall / 1e9);
    }
    state.counters["tarvik_ms"] = Median(ms[0]);
    state.counters["empty_ms"] = Median(ms[1]);
    state.counters["plain_ms"] = Median(ms[2]);
    state.counters["ratio"] = Median(toEmpty[0]);
    state.counters["vs_plain"] = Median(toPlain[0]);  // the goal: at most 1.1
    state.counters["tarvik_cpu_ms"] = Median(cpuMs[0]);
    state.counters["empty_cpu_ms"] = Median(cpuMs[1]);
    state.counters["plain_cpu_ms"] = Median(cpuMs[2]);
    state.counters["cpu_ratio"] = Median(cpuToEmpty[0]);
    state.counters["cpu_vs_plain"] = Median(cpuToPlain[0]);
    if (n > 3) {
        state.counters["before_ms"] = Median(ms[3]);
        state.counters["before_ratio"] = Median(toEmpty[3]);
        state.counters["before_vs_plain"] = Median(toPlain[3]);
        state.counters["before_cpu_ms"] = Median(cpuMs[3]);
        state.counters["before_cpu_vs_plain"] = Median(cpuToPlain[3]);
    }
}
BENCHMARK(BM_StartUpToPaintedMenu)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

// ---- The background picture ----

QByteArray PictureBytes() {
    QFile f(":/tarvik/background.jpg");
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// libjpeg alone, its output scaled by num/8 in the DCT (the picture is known to be sound).
QImage DecodeScaled(const QByteArray& bytes, int num) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = num;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    QImage img(cinfo.output_width, cinfo.output_height, QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = img.scanLine(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return img;
}

// What the background does: the whole picture decoded, then stretched smoothly to the
// screen and converted for painting, once.
void BM_FullDecodeThenStretch(benchmark::State& state) {
    const QByteArray bytes = PictureBytes();
    const QSize screen(state.range(0), state.range(1));
    for (auto _ : state) {
        const QImage full = platform::DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
        benchmark::DoNotOptimize(full.scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_RGB32));
    }
}
BENCHMARK(BM_FullDecodeThenStretch)->Args({1920, 1080})->Args({1366, 768})->Unit(benchmark::kMillisecond);

void BM_FullDecodeOnly(benchmark::State& state) {
    const QByteArray bytes = PictureBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()));
}
BENCHMARK(BM_FullDecodeOnly)->Unit(benchmark::kMillisecond);

// The stretch alone, fast (nearest pixel) against smooth.
void BM_StretchOnly(benchmark::State& state) {
    const QByteArray bytes = PictureBytes();
    const QImage full = platform::DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    const QSize screen(state.range(0), state.range(1));
    const auto mode = state.range(2) ? Qt::SmoothTransformation : Qt::FastTransformation;
    for (auto _ : state)
        benchmark::DoNotOptimize(full.scaled(screen, Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_RGB32));
}
BENCHMARK(BM_StretchOnly)->Args({1920, 1080, 1})->Args({1920, 1080, 0})->Args({1366, 768, 1})->Unit(benchmark::kMillisecond);

// The decode at the smallest DCT scale still at least the screen's size, then the stretch:
// 7/8 (1470 x 919) for 1366 x 768; 10/8 for 1920 x 1080 is larger than the picture.
void BM_ScaledDecodeThenStretch(benchmark::State& state) {
    const QByteArray bytes = PictureBytes();
    const QSize screen(state.range(0), state.range(1));
    const int num = static_cast<int>(state.range(2));
    for (auto _ : state) {
        const QImage part = DecodeScaled(bytes, num);
        benchmark::DoNotOptimize(part.scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_RGB32));
    }
}
BENCHMARK(BM_ScaledDecodeThenStretch)->Args({1366, 768, 7})->Args({1920, 1080, 8})->Args({1920, 1080, 10})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The screen of the measured start-up, and the folder tarvik runs in.
    const fs::path screens = fs::temp_directory_path() / "tarvik_bench_screens.json";
    if (FILE* f = std::fopen(screens.c_str(), "w")) {
        std::fprintf(f,
                     R"({"screens":[{"name":"bench","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,)"
                     R"("logicalBaseDpi":96,"dpr":1}]})",
                     ScreenSize().width(), ScreenSize().height());
        std::fclose(f);
    }
    if (!std::getenv("GAME_BENCH_PLATFORM"))
        setenv("GAME_BENCH_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(tarvik);
    fs::current_path(fs::path(PIRATES_SOURCE_DIR) / "assets" / "tarvik");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
