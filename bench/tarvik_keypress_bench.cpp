// One key press on tarvik's board that moves the ship and brings an enemy move, with the
// repaint that follows it.
#include "Menu.h"
#include "Program.h"
#include "Unit4.h"

#include "platform/Random.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

using namespace tarvik;

namespace {

void Put(platform::TImage* piece, int row, int col) {
    const auto o = tarvik::CellOrigin(row, col);
    piece->move(o.Left, o.Top);
}

void BM_KeyPressWithEnemyMove(benchmark::State& state) {
    platform::TApplication app;
    InitializeUnits();
    CreateWindows(app);
    // The board comes with the game that the main menu starts.
    MainMenu->lbl4->Click();
    QCoreApplication::processEvents();
    // Layout 0: the enemy at (0, 4), the ship at (6, 4), the islands stacked on (3, 9).
    std::vector<int> draws{0, 0, 4, 4, 2};
    for (int i = 0; i < 10; ++i) draws.insert(draws.end(), {0, 3, 9});
    platform::testing::FeedRandom(draws);
    SG->CreateUnits();
    QCoreApplication::processEvents();
    bool left = true;
    for (auto _ : state) {
        state.PauseTiming();
        Put(imgEnemies[1], 0, 4);
        foodDays = 28;
        enemyPace = -1;  // odd: this key press brings the enemy move
        state.ResumeTiming();
        QTest::keyClick(SG, left ? Qt::Key_Left : Qt::Key_Right);
        QCoreApplication::processEvents();  // mask and repaint
        if (imgEnemies[1]->Top() == tarvik::CellOrigin(0, 4).Top) state.SkipWithError("the enemies did not move");
        left = !left;
    }
}

BENCHMARK(BM_KeyPressWithEnemyMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PIRATES_SOURCE_DIR "/assets/tarvik"); }
