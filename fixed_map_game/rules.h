#pragma once
// The rules of the fixed-map game as plain functions: the map, the player's move, the island
// search, the half-day clock and the food, restart and difficulty, the enemies' step and the
// score. The main window keeps the state (ship pictures, captions, its unit variables) and
// applies what these return; nothing here knows a window.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// ---- Map -----------------------------------------------------------------------------------

// A board position: the Top and Left of a ship picture in the main window's client area.
// Two ships share a cell exactly when both values are equal.
struct TCellOrigin {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    friend bool operator==(const TCellOrigin&, const TCellOrigin&) = default;
};

inline constexpr int kRows = 8;     // 0..7, top to bottom
inline constexpr int kColumns = 9;  // 0..8, left to right
inline constexpr int kPitch = 99;   // a move changes Top or Left by exactly this

constexpr TCellOrigin CellOrigin(int row, int column) { return {4 + kPitch * row, 19 + kPitch * column}; }

inline constexpr int kTopRow = CellOrigin(0, 0).Top;                     // 4
inline constexpr int kBottomRow = CellOrigin(kRows - 1, 0).Top;          // 697
inline constexpr int kLeftColumn = CellOrigin(0, 0).Left;                // 19
inline constexpr int kRightColumn = CellOrigin(0, kColumns - 1).Left;    // 811

// The same 12 cells stop the player's ship and the enemies.
inline constexpr std::array<TCellOrigin, 12> islandCells = {
    CellOrigin(0, 4), CellOrigin(1, 1), CellOrigin(1, 7), CellOrigin(2, 8),
    CellOrigin(3, 2), CellOrigin(3, 4), CellOrigin(3, 6), CellOrigin(4, 1),
    CellOrigin(4, 7), CellOrigin(5, 4), CellOrigin(6, 2), CellOrigin(6, 6),
};

// The goal cells, top and bottom of the right-hand column.
inline constexpr std::array<TCellOrigin, 2> bayCells = {CellOrigin(0, 8), CellOrigin(7, 8)};

// Where the main window's layout puts imgPir and imgU1.
inline constexpr TCellOrigin kPirStart = CellOrigin(4, 0);
inline constexpr TCellOrigin kU1Start = CellOrigin(4, 8);

bool IsIsland(TCellOrigin p);
bool IsBay(TCellOrigin p);

// ---- The player's key ----------------------------------------------------------------------

// Which read-out an arrow writes: edt1 for up and down, edt2 for left and right.
enum class ReadOut { Top, Left };

struct ArrowMove {
    bool atEdge = false;      // the edge refuses the arrow: show Border, the ship stays
    TCellOrigin to;           // the ship's place after the arrow (unchanged at the edge)
    ReadOut readOut = ReadOut::Top;
    std::string readOutText;  // "Top:" or "Left:" and the coordinate of `to`, e.g. "Left:118"
};

// What an arrow key (virtual keys 37 left, 38 up, 39 right, 40 down) does to a ship standing
// at `ship`; no value for any other key, which moves nothing.
std::optional<ArrowMove> MoveForKey(std::uint16_t key, TCellOrigin ship);

struct Enemy {
    TCellOrigin at;
    bool inPlay = false;  // the picture's Visible
};
using Enemies = std::array<Enemy, 3>;  // imgU1, imgU2, imgU3

// The crew refuses a move onto the cell of an enemy in play; hidden enemies never count,
// wherever they were left.
bool IsMutiny(TCellOrigin ship, const Enemies& enemies);

// A move or a search that left the ship on another cell passes half a day.
bool IsCountedMove(TCellOrigin prev, TCellOrigin now);

// Texts of the island dialog: its window caption, the text of its edt1, the caption of btn1.
struct IslandDialogText {
    const char* caption;
    const char* line;
    const char* button;
};
inline constexpr IslandDialogText kMutinyText = {
    "Кэп, команда бунтует!",
    "Ваша команда бунтует против Вашего спонтанного решения!!!",
    "А я хотел сдаться :(     Ну... ок... Придётся потерпеть...",
};
inline constexpr IslandDialogText kEmptyIslandText = {
    "У Вас нету времени изучать необитаемые острова, не отвлекайтесь!",
    "Капитан, зачем Вы тратите время на ветер? Мы обыскали остров - там пусто!",
    "Ок! Поворачива-ай!",
};

// draw(n): a random integer from 0 to n - 1.
using Draw = std::function<int(int)>;

struct IslandSearch {
    int foodFound = 0;  // days of food found, 1 to 3; 0 when the island is empty
    bool Empty() const { return foodFound == 0; }
};

// Draws draw(20): anything but 0 (19 times in 20) is an empty island; 0 finds food and then
// draws draw(3) + 1 days. The caller reseeds the generator before each search.
IslandSearch SearchIsland(const Draw& draw);

// The caption of found.lbl2 for 1, 2 or 3 days found ("Их хватит на 2 дня").
std::string FoundFoodText(int days);

// The caption of GameEnd.lbl1; the dialog tells a loss by kLossText.
inline constexpr const char* kWinText = "Вы выйграли!!!";
inline constexpr const char* kLossText = "Вы проиграли! :(";

// The score of a win: |difficulty × (20 × foodDays² − turns)|, exact for any int inputs,
// with foodDays and turns as the half day of the winning key press left them.
double Score(int difficulty, int foodDays, int turns);

// ---- Half days, food, restart, difficulty --------------------------------------------------

inline constexpr int kStartFoodDays = 12;
inline constexpr int kNoHalfDayPending = 8;  // the next half day is the first of a day
inline constexpr int kHalfDayEaten = 16;     // the next half day completes the day
inline constexpr int kDefaultDifficulty = 2;

// The unit variables of the clock and the larder. A value-initialised Clock is the state
// of a new game, at start and at every restart.
struct Clock {
    int foodDays = kStartFoodDays;
    int halfDay = kNoHalfDayPending;
    int turns = 0;  // +1 per half day, +1 again per day passed
    // A day passed with no food left. The count stays at 0, but the food ran out a day ago
    // or more: the food-out dialog is not shown again until food is found or a new game.
    bool starving = false;
};

struct HalfDayResult {
    bool dayPassed = false;
    bool cutShort = false;  // the game ended inside the enemies' move: nothing more was done
    std::string foodLabel;  // the caption of lbl5 after this half day
    bool foodOut = false;   // show the food-out dialog
};

// One half day. On every second one a day passes: one day of food is eaten (never below 0),
// `enemiesMove` runs (the Go command), then the day is counted in `turns`. The half day is
// counted after that. Food-out is reported by the half days that end with the food at 0 on
// the day it ran out (two at most: the one that ate the last day and the next), not by those
// after a day has passed with nothing to eat.
// `enemiesMove` returns whether the game it moved for goes on. When it does not (a restart
// or the end of the program chosen in a dialog of the move), the half day stops there and
// leaves `clock` as the new game has it; otherwise the remaining steps see whatever the move
// did to `clock`.
HalfDayResult PassHalfDay(Clock& clock, const std::function<bool()>& enemiesMove);

// Food found on an island: the crew eats again.
void StoreFood(Clock& clock, int days);

// The food label: "На сегодня" at 1 day, "Еда кончилась" at 0, otherwise "На n дней".
std::string FoodLabel(int foodDays);
inline constexpr const char* kFoodOutLabel = "Еда кончилась";

// Which of enemies 2 and 3 are shown at a difficulty value (2, 3; anything else counts as 4).
struct ShownEnemies {
    bool u2 = false;
    bool u3 = false;
};
ShownEnemies EnemiesShown(int difficulty);

// Where the restart puts enemies 2 and 3: on the map when shown, parked at (0, 0) when not.
// Enemy 1 and the player's ship go back to the start places the window recorded.
struct Placement {
    bool visible = false;
    TCellOrigin at;
};
struct RestartPlacement {
    Placement u2;
    Placement u3;
};
inline constexpr TCellOrigin kParked = {0, 0};  // on no cell of the map
inline constexpr TCellOrigin kU2Restart = CellOrigin(7, 6);
inline constexpr TCellOrigin kU3Restart = CellOrigin(1, 8);
RestartPlacement EnemiesAtRestart(int difficulty);

// ---- The enemies' move ---------------------------------------------------------------------

// The distance of a neighbour on an island; far above any distance on or beside the map.
inline constexpr double blockedDistance = 500000.0;
inline constexpr int kStepsPerPass = 2;

enum class Step { Left, Right, Down, Up };  // step commands GoL, GoR, GoD, GoT

struct StepChoice {
    Step step = Step::Left;
    double distLeft = 0, distRight = 0, distDown = 0, distUp = 0;
};

// One greedy step of an enemy at `enemy` towards the ship at `ship`: the neighbour nearest to
// the ship, islands counting as blockedDistance; equal least distances go to the first of
// Left, Right, Down, Up. Neither edges, bays nor other ships are looked at.
StepChoice ChooseEnemyStep(TCellOrigin enemy, TCellOrigin ship);

// The place one step command moves an enemy to.
TCellOrigin Stepped(TCellOrigin at, Step step);

// The read-outs after a step, from the cell the enemy left: edt6 "Up=", edt5 "Down=",
// edt4 "Right=", edt3 "Left=" and the distance in the general number format.
struct EnemyReadOuts {
    std::string up, down, right, left;
};
EnemyReadOuts ReadOutsOf(const StepChoice& step);

// The enemy a pass moves, as an index into Enemies (pass 1 -> imgU1 ... pass 3 -> imgU3);
// no value outside a pass, when the step commands move nothing.
std::optional<int> EnemyOfPass(int enemyPass);

// Whether the move ends after pass `enemyPass`: after passCount − 1 passes, also when
// passCount fell below the passes already made, and after the third pass at the latest.
bool MoveEnds(int enemyPass, int passCount);

// The enemies' move: counts enemyPass 1, 2, ... and runs `pass` for each, reading passCount
// anew after every pass (a difficulty saved in a dialog of the move changes it), until
// MoveEnds or until `pass` returns false (the game it moved for is over); enemyPass is 0
// again afterwards either way.
void RunEnemyMove(int& enemyPass, const int& passCount, const std::function<bool(int pass)>& pass);

// An enemy that ends a step on the ship's cell captures it.
bool Captures(TCellOrigin enemy, TCellOrigin ship);

}  // namespace game
