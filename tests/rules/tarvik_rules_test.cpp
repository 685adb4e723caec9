// Level generation rules over many seeds, per layout.
#include "random_level_game/rules.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace tarvik;

namespace {

// draw(n) from a seeded generator, with the first draw (the layout) forced.
struct SeededDraw {
    SeededDraw(unsigned seed, int corner) : gen(seed), corner(corner) {}
    // Each call records the requested range in sizes; the first call must ask for 4 and returns
    // the forced layout, while every later call is uniform over 0..n-1 from the seeded generator,
    // so a seed replays the same plan.
    int operator()(int n) {
        sizes.insert(n);
        if (first) {
            first = false;
            EXPECT_EQ(n, 4) << "the layout is drawn first";
            return corner;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(gen);
    }
    std::mt19937 gen;
    int corner;
    bool first = true;
    // Every n that PlanLevel asked for, checked after each plan against the set of ranges the
    // build is allowed to draw from.
    std::set<int> sizes;
};

// Reverses CellOrigin with integer division; with the 6-pixel first origin and 97 pitch shown in
// the geometry test, {297, 394} gives ((297-6)/97, (394-6)/97) = (3, 4).
Cell CellOf(TCellOrigin p) { return {(p.Top - kFirstOrigin) / kPitch, (p.Left - kFirstOrigin) / kPitch}; }

// Expected outcome of one layout: its two finish cells, inclusive row and column bounds for the
// ship's start and for every enemy, and whether any of the 600 seeds puts an enemy on a finish.
struct LayoutCase {
    int corner;
    Cell finish1, finish2;
    int shipRowLo, shipRowHi, shipColLo, shipColHi;
    int enemyRowLo, enemyRowHi, enemyColLo, enemyColHi;
    bool enemyMayStartOnFinish;
};

// Indexed by the forced layout; e.g. layout 0 has finishes (0, 9) and (0, 0), the ship in row 6
// between columns 0 and 8, and enemies in rows 0 to 1 anywhere.
const LayoutCase kLayouts[] = {
    {0, {0, 9}, {0, 0}, 6, 6, 0, 8, 0, 1, 0, 9, true},
    {1, {0, 0}, {6, 0}, 0, 5, 9, 9, 0, 6, 0, 1, true},
    {2, {6, 9}, {0, 9}, 0, 5, 0, 1, 0, 6, 7, 8, false},
    {3, {6, 0}, {6, 9}, 0, 0, 0, 8, 5, 6, 0, 9, true},
};

class LevelLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LevelLayout, PiecesStayInTheirAreasOverManySeeds) {
    const LayoutCase& c = GetParam();
    bool enemyOnFinish = false;
    bool islandsShared = false;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        // seed % 3 cycles 1, 2, 0, so difficulties run 2, 3, 1 and each of 1 to 3 is planned 200
        // times.
        const int difficulty = 1 + static_cast<int>(seed % 3);
        SeededDraw draw(seed, c.corner);
        // std::ref makes PlanLevel call this draw object rather than a copy, so its sizes set is
        // still readable below.
        const LevelPlan plan = PlanLevel(difficulty, std::ref(draw));
        SCOPED_TRACE("seed " + std::to_string(seed));

        EXPECT_EQ(plan.corner, c.corner);
        EXPECT_EQ(CellOf(plan.finishes[0]), c.finish1);
        EXPECT_EQ(CellOf(plan.finishes[1]), c.finish2);

        const Cell ship = CellOf(plan.ship);
        EXPECT_GE(ship.row, c.shipRowLo);
        EXPECT_LE(ship.row, c.shipRowHi);
        EXPECT_GE(ship.col, c.shipColLo);
        EXPECT_LE(ship.col, c.shipColHi);

        // Difficulty is also the enemy count; ASSERT stops this test here, since the loop below
        // would otherwise check a wrong number of enemies.
        ASSERT_EQ(static_cast<int>(plan.enemies.size()), difficulty);
        std::set<std::pair<int, int>> enemyCells;
        for (TCellOrigin e : plan.enemies) {
            const Cell cell = CellOf(e);
            EXPECT_GE(cell.row, c.enemyRowLo);
            EXPECT_LE(cell.row, c.enemyRowHi);
            EXPECT_GE(cell.col, c.enemyColLo);
            EXPECT_LE(cell.col, c.enemyColHi);
            // A false second from insert means the cell was already taken by an earlier enemy of
            // this plan.
            EXPECT_TRUE(enemyCells.insert({cell.row, cell.col}).second) << "two enemies share a cell";
            EXPECT_NE(e, plan.ship);
            // Only gathered over all seeds and compared at the end, because a single seed may or
            // may not land an enemy on a finish.
            if (e == plan.finishes[0] || e == plan.finishes[1]) enemyOnFinish = true;
        }

        const int n = static_cast<int>(plan.islands.size());
        // The island count comes from a three-entry table; the build draws one of 10, 13 or 16.
        EXPECT_TRUE(n == 10 || n == 13 || n == 16) << n;
        std::set<std::pair<int, int>> islandCells;
        for (const auto& island : plan.islands) {
            EXPECT_GE(island.picture, 1);
            EXPECT_LE(island.picture, 6);
            EXPECT_TRUE(IslandCellAllowed(island.pos, plan.enemies, plan.ship, plan.finishes[0], plan.finishes[1]));
            // A Manhattan distance of exactly one pitch is an orthogonal neighbour; diagonal
            // cells, two pitches away, stay allowed.
            for (TCellOrigin forbidden : {plan.ship, plan.finishes[0], plan.finishes[1]}) {
                EXPECT_NE(island.pos, forbidden);
                const int dTop = std::abs(island.pos.Top - forbidden.Top);
                const int dLeft = std::abs(island.pos.Left - forbidden.Left);
                EXPECT_FALSE(dTop + dLeft == kPitch) << "island next to the ship's start or a finish cell";
            }
            // Islands may share a cell; the flag must be set by at least one seed, showing the
            // build does not check islands against each other.
            if (!islandCells.insert({island.pos.Top, island.pos.Left}).second) islandsShared = true;
        }
        for (int size : draw.sizes) EXPECT_TRUE(std::set<int>({2, 3, 4, 6, 7, 9, 10}).count(size)) << size;
    }
    // Layout 2 must never start an enemy on a finish, while the other three must do so at least
    // once in 600 seeds.
    EXPECT_EQ(enemyOnFinish, c.enemyMayStartOnFinish);
    EXPECT_TRUE(islandsShared) << "islands are not tested against each other";
}

INSTANTIATE_TEST_SUITE_P(AllFour, LevelLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return "Layout" + std::to_string(info.param.corner); });

TEST(LevelPlan, DrawsInTheOrderOfTheBuild) {
    // Layout 1; two enemies, the second retried once onto a free cell; ship row 3;
    // 13 islands: the first refused on the ship's left neighbour, then placed.
    std::vector<int> script = {1,            // layout
                               4, 1,         // enemy 1 at (4, 1)
                               4, 1, 2, 0,   // enemy 2: (4, 1) again, then (2, 0)
                               3,            // ship at (3, 9)
                               1,            // 13 islands
                               4, 3, 8,      // island 1: picture 5, (3, 8) refused
                               5, 5};        // then (5, 5)
    // Each of the remaining 12 islands draws 0 for the picture, which becomes picture 1 since the
    // picture is the draw plus one (draw 4 gave picture 5 above), then row 3, column 4.
    for (int i = 1; i < 13; ++i) script.insert(script.end(), {0, 3, 4});  // picture 1 at (3, 4)
    std::size_t next = 0;
    // Values are handed out strictly in script order; each must be below the range asked for, so a
    // draw in the wrong order or from the wrong range fails.
    const LevelPlan plan = PlanLevel(2, [&](int n) {
        EXPECT_LT(next, script.size());
        const int v = script.at(next++);
        EXPECT_LT(v, n);
        return v;
    });
    // Every scripted value must have been used, so the build makes no fewer draws than scripted.
    EXPECT_EQ(next, script.size());
    EXPECT_EQ(plan.enemies, (std::vector<TCellOrigin>{CellOrigin(4, 1), CellOrigin(2, 0)}));
    EXPECT_EQ(plan.ship, CellOrigin(3, 9));
    ASSERT_EQ(plan.islands.size(), 13u);
    EXPECT_EQ(plan.islands[0].picture, 5);
    EXPECT_EQ(plan.islands[0].pos, CellOrigin(5, 5));
}

TEST(LevelPlan, LayoutOneKeepsTheFinishAndShipNeighboursFree) {
    const TCellOrigin f1 = CellOrigin(0, 0), f2 = CellOrigin(6, 0), ship = CellOrigin(3, 9);
    // The orthogonal neighbours of both finishes and of the ship at (3, 9) are refused.
    for (Cell c : {Cell{1, 0}, Cell{0, 1}, Cell{5, 0}, Cell{6, 1}, Cell{2, 9}, Cell{4, 9}, Cell{3, 8}})
        EXPECT_FALSE(IslandCellAllowed(CellOrigin(c), {}, ship, f1, f2)) << c.row << "," << c.col;
    // Diagonal neighbours and cells two away are accepted.
    for (Cell c : {Cell{1, 1}, Cell{2, 8}, Cell{3, 7}, Cell{5, 1}})
        EXPECT_TRUE(IslandCellAllowed(CellOrigin(c), {}, ship, f1, f2)) << c.row << "," << c.col;
    EXPECT_FALSE(IslandCellAllowed(CellOrigin(2, 2), {CellOrigin(2, 2)}, ship, f1, f2)) << "enemy cell";
}

// CellOrigin is 6 + 97 per row or column, e.g. (6, 9) gives 6 + 582 = 588 and 6 + 873 = 879; rows
// run 0 to 6 and columns 0 to 9, and anything else throws.
TEST(BoardGeometry, CellOriginsAndBounds) {
    EXPECT_EQ(CellOrigin(0, 0), (TCellOrigin{6, 6}));
    EXPECT_EQ(CellOrigin(3, 4), (TCellOrigin{297, 394}));
    EXPECT_EQ(CellOrigin(6, 9), (TCellOrigin{588, 879}));
    EXPECT_THROW(CellOrigin(7, 0), platform::ERangeError);
    EXPECT_THROW(CellOrigin(0, 10), platform::ERangeError);
    EXPECT_THROW(CellOrigin(-1, 0), platform::ERangeError);

    struct Case {
        TCellOrigin pos;
        bool on;
    };
    // OnBoard checks a pixel range, not cell alignment: Top 0 to 679 and Left 0 to 970 pass, so
    // {0, 0} is on the board while {680, 0}, {0, 971} and negatives are not.
    const Case cases[] = {
        {{588, 879}, true}, {{0, 0}, true},     {{679, 970}, true},  {{685, 6}, false},
        {{6, 976}, false},  {{-91, 6}, false},  {{6, -91}, false},   {{-1, 0}, false},
        {{680, 0}, false},  {{0, 971}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OnBoard(c.pos), c.on) << c.pos.Top << "," << c.pos.Left;
}

TEST(BoardGeometry, RefusesLayoutsAndCountsOutsideTheTable) {
    // Layout 4 and finish index 3 are outside the finish table.
    EXPECT_THROW(FinishCell(4, 1), platform::ERangeError);
    EXPECT_THROW(FinishCell(0, 3), platform::ERangeError);
    EXPECT_THROW(IslandCountFor(3), platform::ERangeError);
    // Difficulty 4 throws before any draw result matters.
    EXPECT_THROW(PlanLevel(4, [](int) { return 0; }), platform::ERangeError);
}

}  // namespace

namespace {

struct StepCase {
    const char* name;
    Cell enemy, ship;
    std::vector<Cell> islands;
    Step expected;
};

// Steps are scored Left, Right, Up, Down by the distance from the stepped cell to the ship; the
// smallest wins, and on a tie the later one wins.
const StepCase kStepCases[] = {
    {"SameRowNextToTheShip", {3, 3}, {3, 4}, {}, Step::Right},
    {"SameColumnNextToTheShip", {4, 5}, {3, 5}, {}, Step::Up},
    // Horizontal and vertical are both 97 away: the later in the order, the vertical, wins.
    {"DiagonalNeighbourGoesVertical", {2, 2}, {3, 3}, {}, Step::Down},
    {"DiagonalNeighbourAboveGoesUp", {4, 4}, {3, 5}, {}, Step::Up},
    // On the ship's cell all four are 97 away: Down.
    {"OnTheShipsCellStepsDown", {3, 3}, {3, 3}, {}, Step::Down},
    {"OnTheShipsCellBottomRowStepsUp", {6, 3}, {6, 3}, {}, Step::Up},
    // The bottom row with the way along the row blocked: Up (97 * sqrt(10)), not over the edge.
    {"BlockedRowInTheBottomRowStepsUp", {6, 3}, {6, 6}, {{6, 4}}, Step::Up},
    {"AllFourBlockedStepsDownOntoAnIsland", {3, 3}, {0, 0}, {{3, 2}, {3, 4}, {2, 3}, {4, 3}}, Step::Down},
    {"AllFourBlockedInTheBottomRowStepsOverTheEdge", {6, 3}, {0, 0}, {{6, 2}, {6, 4}, {5, 3}}, Step::Down},
    {"TopLeftCornerTowardsAShipFarRight", {0, 0}, {0, 9}, {}, Step::Right},
};

class EnemyStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(EnemyStepTable, TakesTheNearestNeighbourWithTheLastOfEqualOnes) {
    const StepCase& c = GetParam();
    std::vector<TCellOrigin> islands;
    for (Cell i : c.islands) islands.push_back(CellOrigin(i));
    EXPECT_EQ(ChooseEnemyStep(CellOrigin(c.enemy), CellOrigin(c.ship), islands).step, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyStepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyStep, DistancesOfTheIslandExample) {
    // Enemy (6, 3), ship (6, 6), island (6, 4): Left reaches (6, 2), four cells or 388 away; Right
    // hits the island; Up reaches (5, 3), 97 * sqrt(1 + 9) ≈ 306.74; Down leaves the board and
    // counts as blocked.
    const StepChoice c = ChooseEnemyStep(CellOrigin(6, 3), CellOrigin(6, 6), {CellOrigin(6, 4)});
    EXPECT_DOUBLE_EQ(c.distLeft, 388);
    EXPECT_DOUBLE_EQ(c.distRight, blockedDistance);
    EXPECT_NEAR(c.distUp, 306.74, 0.005);
    EXPECT_DOUBLE_EQ(c.distDown, blockedDistance);
}

TEST(EnemyStep, NeverStepsOverTheTopLeftOrRightEdge) {
    // All 70 × 70 enemy and ship cells with no islands; each chosen step must land on the board.
    for (int er = 0; er < kRows; ++er)
        for (int ec = 0; ec < kCols; ++ec)
            for (int sr = 0; sr < kRows; ++sr)
                for (int sc = 0; sc < kCols; ++sc) {
                    const TCellOrigin to = Stepped(CellOrigin(er, ec), ChooseEnemyStep(CellOrigin(er, ec), CellOrigin(sr, sc), {}).step);
                    EXPECT_TRUE(OnBoard(to)) << er << "," << ec << " towards " << sr << "," << sc;
                    if (ec == 0) {
                        EXPECT_GE(to.Left, CellOrigin(0, 0).Left);
                    }
                }
}

TEST(EnemyStep, ComesBackFromBelowTheBoard) {
    // One step down from row 6 gives Top 588 + 97 = 685, past the 679 limit.
    const TCellOrigin below = Stepped(CellOrigin(6, 3), Step::Down);
    EXPECT_EQ(below.Top, 685);
    EXPECT_FALSE(OnBoard(below));
    EXPECT_EQ(ChooseEnemyStep(below, CellOrigin(6, 3), {}).step, Step::Up);
    EXPECT_EQ(ChooseEnemyStep(below, CellOrigin(6, 3), {CellOrigin(6, 3)}).step, Step::Down)
        << "with the cell it came from an island, all four are blocked";
}

TEST(TurnRules, ArrowKeysMoveOneCellAndOtherKeysNothing) {
    const TCellOrigin at = CellOrigin(3, 3);
    // Key codes 37 to 40 are left, up, right and down.
    EXPECT_EQ(MovedByKey(at, 37), CellOrigin(3, 2));
    EXPECT_EQ(MovedByKey(at, 38), CellOrigin(2, 3));
    EXPECT_EQ(MovedByKey(at, 39), CellOrigin(3, 4));
    EXPECT_EQ(MovedByKey(at, 40), CellOrigin(4, 3));
    for (int key : {0, 13, 27, 36, 41, 65}) EXPECT_EQ(MovedByKey(at, key), at) << key;
    // Moving is not clamped: leaving column 0 to the left gives 6 - 97 = -91.
    EXPECT_EQ(MovedByKey(CellOrigin(0, 0), 37).Left, -91);
}

TEST(TurnRules, EnemiesMoveOnOddPaceWithTheDividendsSign) {
    // In C++ the remainder takes the dividend's sign, so -3 % 2 is -1; negative odd paces must
    // move just like positive ones.
    const std::pair<int, bool> cases[] = {{0, false}, {-1, true}, {-2, false}, {-3, true}, {1, true}, {2, false}};
    for (auto [pace, moves] : cases) EXPECT_EQ(EnemiesMoveAtPace(pace), moves) << pace;
}

}  // namespace
