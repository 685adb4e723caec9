// One arrow key on game's main window that ends a day, so the enemies take their steps:
// the key handler alone, and with the repaint that follows it.
#include "fixed_map_game/Program.h"
#include "fixed_map_game/index.h"
#include "fixed_map_game/rules.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

namespace {

void Put(platform::TImage* picture, game::TCellOrigin p) {
    picture->SetBounds(p.Left, p.Top, picture->Width(), picture->Height());
}

// Argument 0: the difficulty value (one enemy in play per step above 1); argument 1: with
// the repaint.
void BM_KeyPressWithEnemyMove(benchmark::State& state) {
    using namespace game;
    const auto difficulty = std::to_string(state.range(0));
    const bool repaint = state.range(1) != 0;
    platform::TApplication app;
    InitializeUnits();
    CreateWindows(app);
    start->dif->SetText(QString::fromStdString(difficulty));
    start->rmk->Click();
    QCoreApplication::processEvents();
    bool up = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Every press ends a day; the enemies start where they cannot reach the ship.
        gameClock = {12, game::kHalfDayEaten, 10};
        Put(start->imgU1, game::kU1Start);
        Put(start->imgU2, game::kU2Restart);
        Put(start->imgU3, game::kU3Restart);
        state.ResumeTiming();
        QTest::keyClick(start->KeyControl, up ? Qt::Key_Up : Qt::Key_Down);
        if (repaint) QCoreApplication::processEvents();
        state.PauseTiming();
        if (gameClock.turns != 12 || start->imgU1->Left() == game::kU1Start.Left)
            state.SkipWithError("the key press did not end a day with the enemies' move");
        up = !up;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_KeyPressWithEnemyMove)
    ->ArgsProduct({{2, 4}, {0, 1}})
    ->ArgNames({"difficulty", "repaint"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PIRATES_SOURCE_DIR); }
