#pragma once
// The rules of the random-level board as plain functions: geometry, the four layouts and
// the island test. The board window applies them to its pictures.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvik {

inline constexpr int kRows = 7;
inline constexpr int kCols = 10;
inline constexpr int kPitch = 97;       // one cell, in pixels
inline constexpr int kFirstOrigin = 6;  // Top and Left of cell (0, 0)
inline constexpr int kMaxTop = 679;     // on-board bounds
inline constexpr int kMaxLeft = 970;
inline constexpr int kMaxEnemies = 3;
inline constexpr int kMaxIslands = 16;
inline constexpr int kFoodPerLevel = 28;

// A board position: a piece's Top and Left in the board's client area.
struct TCellOrigin {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    friend bool operator==(const TCellOrigin&, const TCellOrigin&) = default;
};

struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The origin of a cell; rows 0..6, columns 0..9, else a range error.
TCellOrigin CellOrigin(int row, int col);
TCellOrigin CellOrigin(Cell cell);
// 0 <= Top <= 679 and 0 <= Left <= 970.
bool OnBoard(TCellOrigin pos);

// draw(n): a uniform integer 0..n-1.
using Draw = std::function<int(int)>;

// Layout `corner` (0..3): finish cell k (1 or 2).
Cell FinishCell(int corner, int k);
// One attempt at an enemy's start cell (row drawn before column).
Cell DrawEnemyStart(int corner, const Draw& draw);
// The ship's start cell (layouts 0 and 3 draw a column, 1 a row, 2 a row then a column).
Cell DrawShipStart(int corner, const Draw& draw);
// 16, 13 or 10 islands for a draw of 0, 1 or 2.
int IslandCountFor(int draw3);

// The island test: an island may not stand on an enemy, the ship's start or a finish cell,
// nor next to a finish cell or the ship's start (above, below, left, right).
bool IslandCellAllowed(TCellOrigin island, const std::vector<TCellOrigin>& enemies, TCellOrigin ship,
                       TCellOrigin finish1, TCellOrigin finish2);

// Everything one level build draws, in the order it draws it.
struct LevelPlan {
    int corner = 0;
    std::array<TCellOrigin, 2> finishes{};
    std::vector<TCellOrigin> enemies;
    TCellOrigin ship;
    struct Island {
        int picture = 1;  // 1..6: the file "src\<n>.jpg"
        TCellOrigin pos;
    };
    std::vector<Island> islands;
};

LevelPlan PlanLevel(int enemyCount, const Draw& draw);

// ---- The enemies ----

// The far-away distance of a candidate step onto an island or off the board.
inline constexpr double blockedDistance = 214748;

enum class Step { Left, Right, Up, Down };

struct StepChoice {
    Step step = Step::Down;
    double distLeft = 0, distRight = 0, distUp = 0, distDown = 0;
};

// One greedy step of an enemy towards the ship: the nearest of the four neighbours by
// Euclidean distance, islands and the board's edge counting as far away; among equally near
// ones the last of Left, Right, Up, Down wins, and with all four blocked the step goes Down.
StepChoice ChooseEnemyStep(TCellOrigin enemy, TCellOrigin ship, const std::vector<TCellOrigin>& islands);
TCellOrigin Stepped(TCellOrigin from, Step step);

// ---- The turn ----

// The ship's place after an arrow key (virtual keys 37..40); any other key moves nothing.
TCellOrigin MovedByKey(TCellOrigin ship, int key);

// The enemies move on a counted move whose pace is odd (-1, -3, ... count as odd).
bool EnemiesMoveAtPace(std::int32_t enemyPace);

}  // namespace tarvik
