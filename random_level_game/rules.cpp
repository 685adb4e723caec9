/*
 * Turns rows and columns into pixel origins and plans a random level from a draw function.
 * PlanLevel draws in a fixed order: the layout corner, distinct enemy starts, the ship start, the
 * island count, then each island's picture and an allowed cell. The same sequence of draws
 * therefore gives the same plan. In every layout the two finishes are corners on one side, the
 * enemies start near them, and the ship starts on the far side. ChooseEnemyStep and Stepped move
 * an enemy one greedy cell, while MovedByKey and EnemiesMoveAtPace serve the player's turn.
 */
#include "rules.h"

#include "platform/Checked.h"
#include "platform/Errors.h"
#include "platform/Keys.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

using platform::CheckedAdd;
using platform::CheckedMul;
using platform::CheckedSub;

// Cell (2, 3) gives Top 6 + 97*2 = 200 and Left 6 + 97*3 = 297; the last cell (6, 9) gives 588 and
// 879.
TCellOrigin CellOrigin(int row, int col) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) throw platform::ERangeError();
    return {CheckedAdd(kFirstOrigin, CheckedMul(kPitch, row)), CheckedAdd(kFirstOrigin, CheckedMul(kPitch, col))};
}

TCellOrigin CellOrigin(Cell cell) { return CellOrigin(cell.row, cell.col); }

// Every cell origin passes, but not one step past the grid: 588 + 97 = 685 exceeds 679, and 6 - 97
// is negative.
bool OnBoard(TCellOrigin pos) { return pos.Top >= 0 && pos.Top <= kMaxTop && pos.Left >= 0 && pos.Left <= kMaxLeft; }

Cell FinishCell(int corner, int k) {
    // The finishes of each layout are the two corners of one side: the top for 0, the left for 1,
    // the right for 2 and the bottom for 3.
    static constexpr Cell kFinishes[4][2] = {
        {{0, 9}, {0, 0}},
        {{0, 0}, {6, 0}},
        {{6, 9}, {0, 9}},
        {{6, 0}, {6, 9}},
    };
    if (corner < 0 || corner > 3 || k < 1 || k > 2) throw platform::ERangeError();
    return kFinishes[corner][k - 1];
}

// Enemy starts lie beside the finishes: rows 0-1 for layout 0, columns 0-1 for 1, columns 7-8 for
// 2 and rows 5-6 for 3.
Cell DrawEnemyStart(int corner, const Draw& draw) {
    switch (corner) {
        case 0: {
            const int r = draw(2);
            return {r, draw(10)};
        }
        case 1: {
            const int r = draw(7);
            return {r, draw(2)};
        }
        case 2: {
            const int r = draw(7);
            return {r, 7 + draw(2)};
        }
        case 3: {
            const int r = 5 + draw(2);
            return {r, draw(10)};
        }
    }
    throw platform::ERangeError();
}

// The ship starts opposite the finishes, in row 6, column 9, columns 0-1 or row 0, so it never
// shares a cell with an enemy start.
Cell DrawShipStart(int corner, const Draw& draw) {
    switch (corner) {
        case 0: return {6, draw(9)};
        case 1: return {draw(6), 9};
        case 2: {
            const int r = draw(6);
            return {r, draw(2)};
        }
        case 3: return {0, draw(9)};
    }
    throw platform::ERangeError();
}

int IslandCountFor(int draw3) {
    switch (draw3) {
        case 0: return 16;
        case 1: return 13;
        case 2: return 10;
    }
    throw platform::ERangeError();
}

namespace {

bool NextTo(TCellOrigin a, TCellOrigin b) {
    return (a.Left == b.Left && (a.Top == b.Top - kPitch || a.Top == b.Top + kPitch)) ||
           (a.Top == b.Top && (a.Left == b.Left - kPitch || a.Left == b.Left + kPitch));
}

}  // namespace

// Only the ship's start and the finishes keep a free ring around them; an enemy may stand next to
// an island, and islands placed earlier are not consulted.
bool IslandCellAllowed(TCellOrigin island, const std::vector<TCellOrigin>& enemies, TCellOrigin ship,
                       TCellOrigin finish1, TCellOrigin finish2) {
    if (std::find(enemies.begin(), enemies.end(), island) != enemies.end()) return false;
    if (island == ship || island == finish1 || island == finish2) return false;
    return !NextTo(island, finish1) && !NextTo(island, finish2) && !NextTo(island, ship);
}

LevelPlan PlanLevel(int enemyCount, const Draw& draw) {
    if (enemyCount < 0 || enemyCount > kMaxEnemies) throw platform::ERangeError();
    LevelPlan plan;
    plan.corner = draw(4);
    plan.finishes = {CellOrigin(FinishCell(plan.corner, 1)), CellOrigin(FinishCell(plan.corner, 2))};
    for (int i = 0; i < enemyCount; ++i) {
        TCellOrigin pos;
        do {
            pos = CellOrigin(DrawEnemyStart(plan.corner, draw));
        } while (std::find(plan.enemies.begin(), plan.enemies.end(), pos) != plan.enemies.end());
        plan.enemies.push_back(pos);
    }
    plan.ship = CellOrigin(DrawShipStart(plan.corner, draw));
    const int islandCount = IslandCountFor(draw(3));
    for (int i = 0; i < islandCount; ++i) {
        LevelPlan::Island island;
        island.picture = draw(6) + 1;
        do {
            // The row is drawn in its own statement because the evaluation order of function
            // arguments is unspecified; this keeps the row draw before the column draw.
            const int r = draw(kRows);
            island.pos = CellOrigin(r, draw(kCols));
        } while (!IslandCellAllowed(island.pos, plan.enemies, plan.ship, plan.finishes[0], plan.finishes[1]));
        plan.islands.push_back(island);
    }
    return plan;
}

// Example: enemy at (200, 297), ship at (103, 394). Right and Up are both 97 away, and Left and
// Down about 217. Right < Up fails and Up < Down holds, so the step is Up. Other enemies are no
// obstacle.
StepChoice ChooseEnemyStep(TCellOrigin enemy, TCellOrigin ship, const std::vector<TCellOrigin>& islands) {
    auto distanceTo = [&](TCellOrigin candidate) {
        const bool onIsland = std::find(islands.begin(), islands.end(), candidate) != islands.end();
        if (onIsland || !OnBoard(candidate)) return blockedDistance;
        const double dTop = static_cast<double>(candidate.Top) - ship.Top;
        const double dLeft = static_cast<double>(candidate.Left) - ship.Left;
        return std::sqrt(dTop * dTop + dLeft * dLeft);
    };
    StepChoice c;
    c.distLeft = distanceTo(Stepped(enemy, Step::Left));
    c.distRight = distanceTo(Stepped(enemy, Step::Right));
    c.distUp = distanceTo(Stepped(enemy, Step::Up));
    c.distDown = distanceTo(Stepped(enemy, Step::Down));
    if (c.distLeft < c.distRight && c.distLeft < c.distUp && c.distLeft < c.distDown)
        c.step = Step::Left;
    else if (c.distRight < c.distUp && c.distRight < c.distDown)
        c.step = Step::Right;
    else if (c.distUp < c.distDown)
        c.step = Step::Up;
    else
        c.step = Step::Down;
    return c;
}

TCellOrigin Stepped(TCellOrigin from, Step step) {
    switch (step) {
        case Step::Left: return {from.Top, CheckedSub(from.Left, kPitch)};
        case Step::Right: return {from.Top, CheckedAdd(from.Left, kPitch)};
        case Step::Up: return {CheckedSub(from.Top, kPitch), from.Left};
        case Step::Down: return {CheckedAdd(from.Top, kPitch), from.Left};
    }
    return from;
}

TCellOrigin MovedByKey(TCellOrigin ship, int key) {
    // Four separate tests, as a key code can only match one of them.
    if (key == platform::VK_LEFT) ship.Left = CheckedSub(ship.Left, kPitch);
    if (key == platform::VK_UP) ship.Top = CheckedSub(ship.Top, kPitch);
    if (key == platform::VK_RIGHT) ship.Left = CheckedAdd(ship.Left, kPitch);
    if (key == platform::VK_DOWN) ship.Top = CheckedAdd(ship.Top, kPitch);
    return ship;
}

// The C++ remainder keeps the sign, so -1 % 2 is -1. With the board starting at pace 0 and
// lowering it on each counted move, 0 skips, -1 moves and -2 skips.
bool EnemiesMoveAtPace(std::int32_t enemyPace) { return enemyPace % 2 != 0; }

}  // namespace tarvik
