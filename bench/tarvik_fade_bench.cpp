// tarvik's top bar: the program's own time per fade tick and per minimise tick (target well
// under 0.2 ms, so the 1-3 ms timers keep their pace), and how long the 113-step fade-out and
// the 63-tick minimise take with the real timers against their nominal 339 ms and 63 ms.
// Offscreen by default; run it with QT_QPA_PLATFORM=xcb in an X server to time it on screen.
#include "Menu.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using namespace tarvik;

namespace {

// A program with a game started, its fade timers stopped.
std::unique_ptr<platform::TApplication> StartGame() {
    auto app = std::make_unique<platform::TApplication>();
    InitializeUnits();
    CreateWindows(*app);
    MainMenu->lbl4Click(MainMenu->lbl4);
    QCoreApplication::processEvents();
    TopMenu->tmrFORvisible->SetEnabled(false);
    background->tmrVisibleTopMenu->SetEnabled(false);
    QCoreApplication::processEvents();
    return app;
}

void BM_FadeOutTick(benchmark::State& state) {
    auto app = StartGame();
    for (auto _ : state) {
        if (TopMenu->AlphaBlendValue() < 30) TopMenu->SetAlphaBlendValue(255);
        background->tmrVisibleTopMenuTimer(background->tmrVisibleTopMenu);
    }
}

void BM_FadeInTick(benchmark::State& state) {
    auto app = StartGame();
    for (auto _ : state) {
        if (TopMenu->AlphaBlendValue() == 255) TopMenu->SetAlphaBlendValue(29);
        TopMenu->tmrFORvisible->SetEnabled(true);
        TopMenu->tmrFORvisibleTimer(TopMenu->tmrFORvisible);
    }
    TopMenu->tmrFORvisible->SetEnabled(false);
}

void BM_MinimizeTick(benchmark::State& state) {
    auto app = StartGame();
    int ticks = 0;
    for (auto _ : state) {
        // Set back before the end test could fire: every tick here is an ordinary one.
        if (++ticks % 60 == 0) SG->FormActivate(SG);
        TopMenu->tmrFORminimizeTimer(TopMenu->tmrFORminimize);
    }
}

// Runs the event loop until `done`, returning the milliseconds it took.
template <class Done>
double RunUntil(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void BM_FadeOutWithRealTimers(benchmark::State& state) {
    auto app = StartGame();
    for (auto _ : state) {
        TopMenu->SetAlphaBlendValue(255);
        background->tmrVisibleTopMenu->SetEnabled(true);
        state.SetIterationTime(RunUntil([] { return TopMenu->AlphaBlendValue() == 29; }) / 1000.0);
        background->tmrVisibleTopMenu->SetEnabled(false);
    }
    state.counters["nominal_ms"] = 113 * 3;
}

void BM_MinimizeWithRealTimers(benchmark::State& state) {
    auto app = StartGame();
    for (auto _ : state) {
        SG->FormActivate(SG);
        TopMenu->tmrFORminimize->SetEnabled(true);
        state.SetIterationTime(RunUntil([] { return !TopMenu->tmrFORminimize->Enabled(); }) / 1000.0);
        state.PauseTiming();
        for (platform::TForm* f : app->Forms())
            if (f->Visible()) f->Restore();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nominal_ms"] = 63;
}

BENCHMARK(BM_FadeOutTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FadeInTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinimizeTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FadeOutWithRealTimers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MinimizeWithRealTimers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform warns at every opacity change; printing that would be timed too.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg) fprintf(stderr, "%s\n", qPrintable(text));
    });
    return RunBenchmarks(argc, argv, PIRATES_SOURCE_DIR "/assets/tarvik");
}
