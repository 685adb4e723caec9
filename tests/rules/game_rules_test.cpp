// The fixed-map game's rules, without windows: map, key, island search, half days and food,
// restart, the enemies' step and move, the score, and a few whole key presses put together
// the way the main window's handlers put them together.
#include "fixed_map_game/rules.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace game;

constexpr std::uint16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

TCellOrigin C(int row, int column) { return CellOrigin(row, column); }

std::string Name(TCellOrigin p) { return "(" + std::to_string(p.Top) + ", " + std::to_string(p.Left) + ")"; }

// Hands out scripted draws and remembers the bound of each.
struct ScriptedDraw {
    std::deque<int> values;
    std::vector<int> bounds;
    Draw AsDraw() {
        return [this](int n) {
            bounds.push_back(n);
            EXPECT_FALSE(values.empty()) << "more draws than scripted";
            if (values.empty()) return 0;
            const int v = values.front();
            values.pop_front();
            EXPECT_LT(v, n);
            return v;
        };
    }
};

// ---- Map -----------------------------------------------------------------------------------

TEST(GameRulesMap, CellOriginsFollowTheLattice) {
    const int tops[] = {4, 103, 202, 301, 400, 499, 598, 697};
    const int lefts[] = {19, 118, 217, 316, 415, 514, 613, 712, 811};
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) EXPECT_EQ(C(row, col), (TCellOrigin{tops[row], lefts[col]}));
}

TEST(GameRulesMap, IslandsAndBaysAreExactlyTheFixedCells) {
    // (Top, Left) as the map lists them.
    const std::set<std::pair<int, int>> islands = {{4, 415},   {103, 118}, {103, 712}, {202, 811},
                                                   {301, 217}, {301, 415}, {301, 613}, {400, 118},
                                                   {400, 712}, {499, 415}, {598, 217}, {598, 613}};
    const std::set<std::pair<int, int>> bays = {{4, 811}, {697, 811}};
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const TCellOrigin p = C(row, col);
            EXPECT_EQ(IsIsland(p), islands.count({p.Top, p.Left}) == 1) << row << "," << col;
            EXPECT_EQ(IsBay(p), bays.count({p.Top, p.Left}) == 1) << row << "," << col;
        }
    }
    // No tolerance: a pixel off a cell is on no cell.
    for (TCellOrigin p : {TCellOrigin{5, 415}, TCellOrigin{4, 414}, TCellOrigin{697, 812}, TCellOrigin{0, 0}}) {
        EXPECT_FALSE(IsIsland(p)) << Name(p);
        EXPECT_FALSE(IsBay(p)) << Name(p);
    }
}

TEST(GameRulesStart, NewGameState) {
    const Clock clock;
    EXPECT_EQ(clock.foodDays, 12);
    EXPECT_EQ(clock.halfDay, 8);
    EXPECT_EQ(clock.turns, 0);
    EXPECT_EQ(FoodLabel(clock.foodDays), "На 12 дней");
    EXPECT_EQ(kPirStart, (TCellOrigin{400, 19}));
    EXPECT_EQ(kU1Start, (TCellOrigin{400, 811}));
    EXPECT_EQ(kDefaultDifficulty, 2);
    const ShownEnemies shown = EnemiesShown(kDefaultDifficulty);
    EXPECT_FALSE(shown.u2);
    EXPECT_FALSE(shown.u3);
}

// ---- The player's key ----------------------------------------------------------------------

TEST(GameRulesKey, ArrowsMoveOneCellUnlessTheEdgeRefuses) {
    const struct {
        TCellOrigin ship;
        std::uint16_t key;
        bool atEdge;
        TCellOrigin to;
        ReadOut readOut;
        const char* text;
    } cases[] = {
        {kPirStart, kLeft, true, kPirStart, ReadOut::Left, "Left:19"},
        {kPirStart, kRight, false, C(4, 1), ReadOut::Left, "Left:118"},
        {kPirStart, kUp, false, C(3, 0), ReadOut::Top, "Top:301"},
        {kPirStart, kDown, false, C(5, 0), ReadOut::Top, "Top:499"},
        {C(0, 3), kUp, true, C(0, 3), ReadOut::Top, "Top:4"},
        {C(7, 3), kDown, true, C(7, 3), ReadOut::Top, "Top:697"},
        {C(5, 8), kRight, true, C(5, 8), ReadOut::Left, "Left:811"},
        {C(5, 8), kLeft, false, C(5, 7), ReadOut::Left, "Left:712"},
        {C(0, 0), kUp, true, C(0, 0), ReadOut::Top, "Top:4"},
        {C(7, 0), kLeft, true, C(7, 0), ReadOut::Left, "Left:19"},
        {C(6, 7), kDown, false, C(7, 7), ReadOut::Top, "Top:697"},
    };
    for (const auto& c : cases) {
        const auto move = MoveForKey(c.key, c.ship);
        ASSERT_TRUE(move.has_value());
        SCOPED_TRACE(Name(c.ship) + " key " + std::to_string(c.key));
        EXPECT_EQ(move->atEdge, c.atEdge);
        EXPECT_EQ(move->to, c.to);
        EXPECT_EQ(move->readOut, c.readOut);
        EXPECT_EQ(move->readOutText, c.text);
    }
}

TEST(GameRulesKey, OtherKeysDoNothing) {
    for (std::uint16_t key : {0, 8, 13, 27, 32, 36, 41, 65, 0x125, 0xFFFF})
        EXPECT_FALSE(MoveForKey(key, C(3, 3)).has_value()) << key;
}

TEST(GameRulesKey, MutinyOnlyAgainstEnemiesInPlay) {
    const TCellOrigin target = C(4, 5);
    const struct {
        const char* what;
        Enemies enemies;
        bool mutiny;
    } cases[] = {
        {"enemy 1 on the cell", {{{target, true}, {kParked, false}, {kParked, false}}}, true},
        {"enemy 2 on the cell", {{{kU1Start, true}, {target, true}, {kParked, false}}}, true},
        {"enemy 3 on the cell", {{{kU1Start, true}, {kU2Restart, true}, {target, true}}}, true},
        {"enemies elsewhere", {{{C(4, 6), true}, {C(5, 5), true}, {C(3, 5), true}}}, false},
        {"hidden enemy left on the cell", {{{kU1Start, true}, {target, false}, {target, false}}}, false},
        {"stored places right of the map", {{{kU1Start, true}, {{400, 1200}, false}, {{384, 1353}, false}}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMutiny(target, c.enemies), c.mutiny) << c.what;
}

// ---- Island search -------------------------------------------------------------------------

TEST(GameRulesIsland, SearchDrawsTwentyThenThree) {
    const struct {
        std::deque<int> draws;
        int food;
        std::vector<int> bounds;
    } cases[] = {
        {{1}, 0, {20}}, {{19}, 0, {20}}, {{0, 0}, 1, {20, 3}}, {{0, 1}, 2, {20, 3}}, {{0, 2}, 3, {20, 3}},
    };
    for (const auto& c : cases) {
        ScriptedDraw draw{c.draws, {}};
        const IslandSearch search = SearchIsland(draw.AsDraw());
        EXPECT_EQ(search.foodFound, c.food);
        EXPECT_EQ(search.Empty(), c.food == 0);
        EXPECT_EQ(draw.bounds, c.bounds);
        EXPECT_TRUE(draw.values.empty());
    }
}

TEST(GameRulesIsland, FoundFoodTexts) {
    EXPECT_EQ(FoundFoodText(1), "Их хватит на 1 день");
    EXPECT_EQ(FoundFoodText(2), "Их хватит на 2 дня");
    EXPECT_EQ(FoundFoodText(3), "Их хватит на 3 дня");
}

// ---- Half days and food --------------------------------------------------------------------

TEST(GameRulesHalfDay, DaysPassOnEverySecondHalfDay) {
    Clock clock;
    int moves = 0;
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE("half day " + std::to_string(n));
        const HalfDayResult r = PassHalfDay(clock, [&] { return ++moves > 0; });
        EXPECT_EQ(r.dayPassed, n % 2 == 0);
        EXPECT_EQ(moves, n / 2);
        EXPECT_EQ(clock.halfDay, n % 2 == 0 ? 8 : 16);
        EXPECT_EQ(clock.foodDays, 12 - n / 2);
        EXPECT_EQ(clock.turns, n + n / 2);
        EXPECT_EQ(r.foodOut, n == 24);
        EXPECT_NE(r.foodLabel, "На 1 дней");
    }
}

TEST(GameRulesHalfDay, LabelAlongTheWay) {
    const struct {
        int halfDays;
        const char* label;
    } cases[] = {{1, "На 12 дней"}, {2, "На 11 дней"}, {3, "На 11 дней"}, {20, "На 2 дней"},
                 {22, "На сегодня"}, {23, "На сегодня"}, {24, "Еда кончилась"}};
    for (const auto& c : cases) {
        Clock clock;
        HalfDayResult r;
        for (int n = 0; n < c.halfDays; ++n) r = PassHalfDay(clock, [] { return true; });
        EXPECT_EQ(r.foodLabel, c.label) << c.halfDays;
    }
}

TEST(GameRulesHalfDay, FoodLabelTexts) {
    const struct {
        int days;
        const char* text;
    } cases[] = {{12, "На 12 дней"}, {11, "На 11 дней"}, {21, "На 21 дней"}, {2, "На 2 дней"},
                 {1, "На сегодня"},  {0, "Еда кончилась"}, {15, "На 15 дней"}};
    for (const auto& c : cases) EXPECT_EQ(FoodLabel(c.days), c.text) << c.days;
    for (int days = -3; days <= 40; ++days) EXPECT_NE(FoodLabel(days), "На 1 дней") << days;
}

TEST(GameRulesHalfDay, FoodFoundBeforeTheHalfDay) {
    // Five days left, three found; the search's half day either opens or completes a day.
    const struct {
        int halfDay;
        int food;
        const char* label;
        bool enemiesMove;
    } cases[] = {{8, 8, "На 8 дней", false}, {16, 7, "На 7 дней", true}};
    for (const auto& c : cases) {
        Clock clock{5, c.halfDay, 10};
        clock.foodDays += 3;
        bool moved = false;
        const HalfDayResult r = PassHalfDay(clock, [&] { return moved = true; });
        EXPECT_EQ(clock.foodDays, c.food);
        EXPECT_EQ(r.foodLabel, c.label);
        EXPECT_EQ(moved, c.enemiesMove);
        EXPECT_FALSE(r.foodOut);
    }
}

TEST(GameRulesHalfDay, FoodNeverFallsBelowZero) {
    // Play on after the food-out dialog was closed by its close box.
    Clock clock{0, 8, 36};
    int moves = 0;
    for (int n = 1; n <= 5; ++n) {
        const HalfDayResult r = PassHalfDay(clock, [&] { return ++moves > 0; });
        EXPECT_EQ(clock.foodDays, 0) << n;
        EXPECT_EQ(r.foodLabel, "Еда кончилась") << n;
    }
    EXPECT_EQ(moves, 2);  // days still pass and the enemies still come
    EXPECT_EQ(clock.turns, 36 + 5 + 2);
}

// The dialog comes with the half day that eats the last day and the next one, which ends
// with the food still at 0; once a day has passed with nothing to eat it stays away until
// food is found and runs out again, or a new game starts.
TEST(GameRulesHalfDay, FoodOutComesWhenTheFoodRunsOutNotEveryHalfDayAfter) {
    Clock clock;
    std::vector<int> shown;
    const auto play = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (PassHalfDay(clock, [] { return true; }).foodOut) shown.push_back(n);
    };
    play(1, 40);
    EXPECT_EQ(shown, (std::vector<int>{24, 25}));
    EXPECT_EQ(clock.foodDays, 0);

    shown.clear();
    StoreFood(clock, 1);  // found on an island at the 40th half day's search
    play(41, 50);
    EXPECT_EQ(shown, (std::vector<int>{42, 43}));

    shown.clear();
    clock = Clock{};  // a restart
    play(1, 24);
    EXPECT_EQ(shown, std::vector<int>{24});
}

TEST(GameRulesHalfDay, WhatTheEnemiesMoveLeftIsWhatTheRestSees) {
    // A move that says the game goes on: the half day finishes on the clock as the move left it.
    Clock clock{3, 16, 40};
    const HalfDayResult r = PassHalfDay(clock, [&] {
        clock = Clock{};
        return true;
    });
    EXPECT_FALSE(r.cutShort);
    EXPECT_EQ(clock.foodDays, 12);
    EXPECT_EQ(clock.halfDay, 8);
    EXPECT_EQ(clock.turns, 2);
    EXPECT_EQ(r.foodLabel, "На 12 дней");
    EXPECT_FALSE(r.foodOut);
}

TEST(GameRulesHalfDay, AGameEndedInTheEnemiesMoveEndsTheHalfDay) {
    // A capture's game-end dialog restarted (or ended) the game: the new game starts clean,
    // even when the old one had no food left.
    for (const Clock before : {Clock{3, 16, 40}, Clock{1, 16, 33}, Clock{0, 16, 60}}) {
        Clock clock = before;
        const HalfDayResult r = PassHalfDay(clock, [&] {
            clock = Clock{};
            return false;
        });
        EXPECT_TRUE(r.cutShort);
        EXPECT_TRUE(r.dayPassed);
        EXPECT_FALSE(r.foodOut);
        EXPECT_EQ(clock.foodDays, 12);
        EXPECT_EQ(clock.halfDay, 8);
        EXPECT_EQ(clock.turns, 0);
    }
}

// ---- Restart and difficulty ----------------------------------------------------------------

TEST(GameRulesRestart, EnemiesByDifficulty) {
    const struct {
        int difficulty;
        Placement u2, u3;
    } cases[] = {
        {2, {false, {0, 0}}, {false, {0, 0}}},
        {3, {true, {697, 613}}, {false, {0, 0}}},
        {4, {true, {697, 613}}, {true, {103, 811}}},
        {5, {true, {697, 613}}, {true, {103, 811}}},  // anything else counts as 4
        {0, {true, {697, 613}}, {true, {103, 811}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        const RestartPlacement p = EnemiesAtRestart(c.difficulty);
        EXPECT_EQ(p.u2.visible, c.u2.visible);
        EXPECT_EQ(p.u2.at, c.u2.at);
        EXPECT_EQ(p.u3.visible, c.u3.visible);
        EXPECT_EQ(p.u3.at, c.u3.at);
        const ShownEnemies shown = EnemiesShown(c.difficulty);
        EXPECT_EQ(shown.u2, c.u2.visible);
        EXPECT_EQ(shown.u3, c.u3.visible);
    }
    // Parked enemies stand on no cell, so they never meet the ship.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) EXPECT_NE(C(row, col), kParked);
}

// ---- The enemy step ------------------------------------------------------------------------

TEST(GameRulesEnemyStep, NearestNeighbourWithTies) {
    const struct {
        const char* what;
        TCellOrigin enemy, ship;
        Step step;
    } cases[] = {
        {"island on the left; Up and Down tie, Down wins", C(4, 8), C(4, 6), Step::Down},
        {"island below; Left and Right tie, Left wins", C(2, 4), C(4, 4), Step::Left},
        {"Left and Down tie at 99, Left wins", C(1, 5), C(2, 4), Step::Left},
        {"off the map to the right", C(1, 8), C(6, 8), Step::Right},
        {"Right and Up are islands", C(4, 6), C(4, 8), Step::Down},
        {"back onto the map: Left and Down tie", {499, 910}, C(6, 8), Step::Left},
        {"straight up", C(5, 3), C(2, 3), Step::Up},
        {"far away: no wrap in the squares", {100000, 100000}, kPirStart, Step::Left},
        {"far below", {100000, 19}, kPirStart, Step::Up},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseEnemyStep(c.enemy, c.ship).step, c.step) << c.what;
}

TEST(GameRulesEnemyStep, DistancesAndReadOuts) {
    const StepChoice step = ChooseEnemyStep(C(4, 8), C(4, 6));
    EXPECT_EQ(step.distLeft, blockedDistance);
    EXPECT_DOUBLE_EQ(step.distRight, 297.0);
    EXPECT_EQ(step.distUp, step.distDown);
    const EnemyReadOuts r = ReadOutsOf(step);
    EXPECT_EQ(r.up, "Up=221.370729772479");
    EXPECT_EQ(r.down, "Down=221.370729772479");
    EXPECT_EQ(r.right, "Right=297");
    EXPECT_EQ(r.left, "Left=500000");
}

TEST(GameRulesEnemyStep, StepsAlongAWay) {
    // Successive steps with the ship standing still; the last cell is the capture, if any.
    const struct {
        const char* what;
        TCellOrigin ship;
        std::vector<TCellOrigin> way;
    } cases[] = {
        {"down column 9 and back", C(6, 8),
         {C(1, 8), {103, 910}, {202, 910}, {301, 910}, {400, 910}, {499, 910}, C(5, 8), C(6, 8)}},
        {"round the island", C(4, 8), {C(4, 6), C(5, 6), C(5, 7), C(5, 8), C(4, 8)}},
        {"two steps straight down", C(4, 3), {C(2, 3), C(3, 3), C(4, 3)}},
        {"left, then down onto the ship", C(2, 4), {C(1, 5), C(1, 4), C(2, 4)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCellOrigin enemy = c.way.front();
        for (std::size_t i = 1; i < c.way.size(); ++i) {
            enemy = Stepped(enemy, ChooseEnemyStep(enemy, c.ship).step);
            EXPECT_EQ(enemy, c.way[i]) << "step " << i;
            EXPECT_EQ(Captures(enemy, c.ship), i + 1 == c.way.size() && c.way.back() == c.ship);
        }
    }
}

TEST(GameRulesEnemyStep, EnemiesNeverLeaveTheWaterOrColumnNine) {
    // Every place an enemy can reach from its start cells, against a ship anywhere it can be
    // (any cell but an island): never an island, and off the map only column 9, rows 1 to 6.
    std::set<std::pair<int, int>> seen;
    std::vector<TCellOrigin> todo = {kU1Start, kU2Restart, kU3Restart};
    while (!todo.empty()) {
        const TCellOrigin e = todo.back();
        todo.pop_back();
        if (!seen.insert({e.Top, e.Left}).second) continue;
        const bool onMap = e.Top >= kTopRow && e.Top <= kBottomRow && e.Left >= kLeftColumn && e.Left <= kRightColumn;
        const bool columnNine = e.Left == kRightColumn + kPitch && e.Top >= C(1, 0).Top && e.Top <= C(6, 0).Top;
        EXPECT_TRUE(onMap || columnNine) << Name(e);
        EXPECT_FALSE(IsIsland(e)) << Name(e);
        if (!onMap && !columnNine) continue;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                if (IsIsland(C(row, col)) || C(row, col) == e) continue;
                todo.push_back(Stepped(e, ChooseEnemyStep(e, C(row, col)).step));
            }
        }
    }
    EXPECT_TRUE(seen.count({103, 910}) && seen.count({598, 910}));  // column 9 is reached
}

// ---- The enemies' move ---------------------------------------------------------------------

std::vector<int> PassesOfMove(int passCountAtStart, const std::function<void(int pass, int& passCount)>& during = {}) {
    int enemyPass = 0;
    int passCount = passCountAtStart;
    std::vector<int> passes;
    RunEnemyMove(enemyPass, passCount, [&](int pass) {
        EXPECT_EQ(pass, enemyPass);
        passes.push_back(pass);
        if (during) during(pass, passCount);
        if (passes.size() > 10) passCount = pass + 1;  // stop a runaway loop so the test can fail
        return true;
    });
    EXPECT_EQ(enemyPass, 0);
    return passes;
}

TEST(GameRulesEnemyMove, OnePassPerEnemyInPlay) {
    const struct {
        int passCount;
        std::vector<int> passes;
    } cases[] = {{2, {1}}, {3, {1, 2}}, {4, {1, 2, 3}}};
    for (const auto& c : cases) EXPECT_EQ(PassesOfMove(c.passCount), c.passes) << c.passCount;
}

TEST(GameRulesEnemyMove, AlwaysEnds) {
    const struct {
        const char* what;
        int passCount;
        int changedAfterPass;  // 0: not changed
        int changedTo;
        std::vector<int> passes;
    } cases[] = {
        {"lowered from 4 to 2 in pass 2", 4, 2, 2, {1, 2}},
        {"lowered from 4 to 2 in pass 1", 4, 1, 2, {1}},
        {"lowered from 3 to 2 in pass 2", 3, 2, 2, {1, 2}},
        {"raised from 2 to 4 in pass 1", 2, 1, 4, {1, 2, 3}},
        {"raised from 3 to 4 in pass 2", 3, 2, 4, {1, 2, 3}},
        {"no enemies counted", 1, 0, 0, {1}},
        {"zero", 0, 0, 0, {1}},
        {"negative", INT_MIN, 0, 0, {1}},
        {"more than three", 5, 0, 0, {1, 2, 3}},
        {"huge", INT_MAX, 0, 0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const auto passes = PassesOfMove(c.passCount, [&](int pass, int& passCount) {
            if (pass == c.changedAfterPass) passCount = c.changedTo;
        });
        EXPECT_EQ(passes, c.passes) << c.what;
    }
}

TEST(GameRulesEnemyMove, AGameEndedInAPassEndsTheMove) {
    // The pass that reports its game over is the last, whatever passCount says.
    for (int stopIn = 1; stopIn <= 3; ++stopIn) {
        int enemyPass = 0;
        const int passCount = 4;
        std::vector<int> passes;
        RunEnemyMove(enemyPass, passCount, [&](int pass) {
            passes.push_back(pass);
            return pass != stopIn;
        });
        EXPECT_EQ(passes.size(), static_cast<std::size_t>(stopIn));
        EXPECT_EQ(enemyPass, 0);
    }
}

TEST(GameRulesEnemyMove, PassPicksItsEnemy) {
    const struct {
        int enemyPass;
        std::optional<int> index;
    } cases[] = {{0, std::nullopt}, {1, 0}, {2, 1}, {3, 2}, {4, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(EnemyOfPass(c.enemyPass), c.index) << c.enemyPass;
}

// ---- Score ---------------------------------------------------------------------------------

TEST(GameRulesScore, Figures) {
    const struct {
        int difficulty, foodDays, turns;
        double score;
        const char* text;
    } cases[] = {
        {2, 3, 28, 304, "304"},
        {3, 1, 34, 42, "42"},                   // negative product, shown without sign
        {2, 7, 16, 1928, "1928"},               // the shortest way: 11 moves
        {2, 0, 24, 48, "48"},                   // a win with no food left scores with 0 days
        {4, 12, 2880, 0, "0"},
        {4, 20000, 0, 32000000000.0, "32000000000"},  // past 32 bits
        {4, INT_MAX, 0, 368934881130593648720.0, "3.68934881130594E20"},
        {4, 0, INT_MAX, 8589934588.0, "8589934588"},
        {4, INT_MIN, INT_MAX, 368934881465601097732.0, "3.68934881465601E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " " + std::to_string(c.foodDays) + " " + std::to_string(c.turns));
        const double score = Score(c.difficulty, c.foodDays, c.turns);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(platform::FloatToStr(score), c.text);
    }
}

TEST(GameRulesScore, ShortestWay) {
    // Three down and eight right reach the lower bay over open water in 11 counted moves.
    TCellOrigin ship = kPirStart;
    Clock clock;
    for (std::uint16_t key : {kDown, kDown, kDown, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight}) {
        const auto move = MoveForKey(key, ship);
        ASSERT_FALSE(move->atEdge);
        ship = move->to;
        ASSERT_FALSE(IsIsland(ship)) << Name(ship);
        PassHalfDay(clock, [] { return true; });
    }
    EXPECT_TRUE(IsBay(ship));
    EXPECT_EQ(clock.foodDays, 7);
    EXPECT_EQ(clock.turns, 16);
    EXPECT_EQ(Score(2, clock.foodDays, clock.turns), 1928);
}

// ---- Whole key presses ---------------------------------------------------------------------

// The main window's state and handlers, reduced to what the rules decide; dialogs are logged
// and answered the way each test says.
class GameRulesPlay : public ::testing::Test {
protected:
    TCellOrigin pir = kPirStart;
    Enemies enemies = {{{kU1Start, true}, {{400, 1200}, false}, {{384, 1353}, false}}};
    Clock clock;
    int difficulty = kDefaultDifficulty;
    int passCount = kDefaultDifficulty;
    int enemyPass = 0;
    std::string label = "На 12 дней";
    std::string readOutTop = "edt1", readOutLeft = "edt1";
    double score = 0;
    ScriptedDraw draw;
    std::vector<std::string> shown;  // dialogs, in order

    void SetDifficulty(int d) {  // the settings dialog's Save: the change, then the restart
        difficulty = passCount = d;
        Restart();
    }

    void Restart() {
        clock = Clock{};
        const RestartPlacement p = EnemiesAtRestart(difficulty);
        enemies[1] = {p.u2.at, p.u2.visible};
        enemies[2] = {p.u3.at, p.u3.visible};
        enemies[0].at = kU1Start;
        pir = kPirStart;
        label = FoodLabel(kStartFoodDays);
    }

    // Whether the game goes on: a capture's game-end dialog starts a new one, which ends
    // the move, the half day and the key press.
    bool EnemiesMove() {
        bool goesOn = true;
        RunEnemyMove(enemyPass, passCount, [&](int pass) {
            Enemy& e = enemies[static_cast<std::size_t>(*EnemyOfPass(pass))];
            for (int i = 0; i < kStepsPerPass; ++i) {
                e.at = Stepped(e.at, ChooseEnemyStep(e.at, pir).step);
                if (Captures(e.at, pir)) {
                    shown.push_back(kLossText);
                    Restart();  // the game-end dialog's start again
                    return goesOn = false;
                }
            }
            return true;
        });
        return goesOn;
    }

    bool HalfDay() {
        const HalfDayResult r = PassHalfDay(clock, [&] { return EnemiesMove(); });
        if (r.cutShort) return false;
        label = r.foodLabel;
        if (r.foodOut) shown.push_back("eatF");
        return true;
    }

    void Press(std::uint16_t key) {
        const TCellOrigin prev = pir;
        if (const auto move = MoveForKey(key, pir)) {
            if (move->atEdge) shown.push_back("Border");
            pir = move->to;
            (move->readOut == ReadOut::Top ? readOutTop : readOutLeft) = move->readOutText;
            if (IsMutiny(pir, enemies)) {
                pir = prev;
                shown.push_back(kMutinyText.caption);
            }
        }
        if (IsIsland(pir)) {
            const IslandSearch search = SearchIsland(draw.AsDraw());
            pir = prev;
            if (search.Empty()) {
                shown.push_back(kEmptyIslandText.caption);
            } else {
                clock.foodDays += search.foodFound;
                shown.push_back(FoundFoodText(search.foodFound));
            }
            if (!HalfDay()) return;
        }
        if (IsCountedMove(prev, pir) && !HalfDay()) return;
        if (IsBay(pir)) {
            score = Score(difficulty, clock.foodDays, clock.turns);
            shown.push_back(std::string(kWinText) + " " + platform::FloatToStr(score));
        }
    }
};

TEST_F(GameRulesPlay, EdgeAtTheStart) {
    Press(kLeft);
    EXPECT_EQ(shown, std::vector<std::string>{"Border"});
    EXPECT_EQ(pir, kPirStart);
    EXPECT_EQ(readOutLeft, "Left:19");
    EXPECT_EQ(clock.turns, 0);
    EXPECT_EQ(clock.halfDay, 8);
    EXPECT_EQ(label, "На 12 дней");
}

TEST_F(GameRulesPlay, OtherKeyPassesNoTime) {
    Press(13);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(pir, kPirStart);
    EXPECT_EQ(clock.turns, 0);
}

TEST_F(GameRulesPlay, MutinyTakesTheMoveBack) {
    pir = C(4, 6);
    enemies[0].at = C(4, 5);
    enemies[1] = {C(5, 6), false};  // hidden where it stood: no mutiny
    Press(kLeft);
    EXPECT_EQ(shown, std::vector<std::string>{"Кэп, команда бунтует!"});
    EXPECT_EQ(pir, C(4, 6));
    EXPECT_EQ(readOutLeft, "Left:514");  // the read-out keeps the refused cell
    Press(kDown);
    EXPECT_EQ(pir, C(5, 6));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(clock.turns, 1);  // the mutiny passed no time, the move did
}

TEST_F(GameRulesPlay, IslandSearchPassesExactlyOneHalfDay) {
    const struct {
        std::deque<int> draws;
        int halfDayBefore;
        const char* dialog;
        int food, halfDayAfter, turns;
        const char* label;
    } cases[] = {
        {{7}, 8, "У Вас нету времени изучать необитаемые острова, не отвлекайтесь!", 12, 16, 1, "На 12 дней"},
        {{7}, 16, "У Вас нету времени изучать необитаемые острова, не отвлекайтесь!", 11, 8, 2, "На 11 дней"},
        {{0, 0}, 8, "Их хватит на 1 день", 13, 16, 1, "На 13 дней"},
        {{0, 2}, 16, "Их хватит на 3 дня", 14, 8, 2, "На 14 дней"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        Restart();
        shown.clear();
        clock.halfDay = c.halfDayBefore;
        draw = ScriptedDraw{c.draws, {}};
        Press(kRight);  // the island on row 4, column 1
        EXPECT_EQ(pir, kPirStart);
        EXPECT_EQ(shown, std::vector<std::string>{c.dialog});
        EXPECT_EQ(clock.foodDays, c.food);
        EXPECT_EQ(clock.halfDay, c.halfDayAfter);
        EXPECT_EQ(clock.turns, c.turns);
        EXPECT_EQ(label, c.label);
        EXPECT_TRUE(draw.values.empty());
    }
}

TEST_F(GameRulesPlay, WinningMoveThatCompletesADay) {
    // A won game at difficulty 2: two wasted moves keep enemy 1 behind. The last move is the
    // 14th half day, so day 7 ends, and is paid for, before the bay test scores.
    for (std::uint16_t key : {kUp, kDown, kUp, kUp, kRight, kRight, kUp, kRight, kRight, kRight, kUp, kRight,
                              kRight, kRight})
        Press(key);
    EXPECT_EQ(pir, C(0, 8));
    EXPECT_EQ(clock.foodDays, 5);
    EXPECT_EQ(clock.turns, 21);
    EXPECT_EQ(shown, std::vector<std::string>{"Вы выйграли!!! 958"});
}

TEST_F(GameRulesPlay, EnemiesMoveBeforeTheBayTest) {
    // The winning move completes a day, and enemy 1 reaches the bay first.
    pir = C(7, 7);
    enemies[0].at = C(5, 8);
    clock.halfDay = kHalfDayEaten;
    Press(kRight);
    EXPECT_EQ(shown, std::vector<std::string>{"Вы проиграли! :("});
    EXPECT_EQ(pir, kPirStart);  // restarted from the game-end dialog; no win follows
    // The new game starts clean: nothing of the old key press is counted against it.
    EXPECT_EQ(clock.turns, 0);
    EXPECT_EQ(clock.halfDay, 8);
    EXPECT_EQ(enemyPass, 0);
    EXPECT_EQ(label, "На 12 дней");
}

TEST_F(GameRulesPlay, TwoEnemiesAtDifficultyThree) {
    SetDifficulty(3);
    EXPECT_TRUE(enemies[1].inPlay);
    EXPECT_EQ(enemies[1].at, C(7, 6));
    EXPECT_FALSE(enemies[2].inPlay);
    Press(kDown);
    Press(kDown);  // a day: both enemies take two steps, enemy 3 stays parked
    EXPECT_NE(enemies[0].at, kU1Start);
    EXPECT_NE(enemies[1].at, kU2Restart);
    EXPECT_EQ(enemies[2].at, kParked);
}

}  // namespace
