#pragma once
// The board window: the 7 x 10 sea where a level is played, and the level it holds.
#include "rules.h"

#include "platform/Checked.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

#include <cstdint>
#include <string>

namespace tarvik {

class TSG : public platform::TForm {
    Q_OBJECT

public:
    TSG();

    void FormCreate(platform::TObject* Sender);
    void FormShow(platform::TObject* Sender);
    void FormActivate(platform::TObject* Sender);
    void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
    // The turn: one key press on the board.
    void FormKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);
    // Frees the level in play and builds a new random one from `difficulty`.
    void CreateUnits();
    // Shows the win window; returns when it has closed.
    void Win();

    std::uint8_t difficulty = 0;  // enemies of the next build, 1..3
    bool levelBuilt = false;      // while false, the next show builds a level

    platform::TTimer* ForCreate;

private:
    void FreeLevel();
};

extern TSG* SG;

// The level: one per program.
extern platform::CheckedArray<platform::CheckedArray<TCellOrigin, 0, kCols - 1>, 0, kRows - 1> cells;
extern bool unitsCreated;
extern std::uint8_t corner;
extern std::uint8_t enemyCount;
extern std::int32_t islandCount;
extern platform::CheckedArray<platform::TImage*, 1, 2> imgFinishes;
extern platform::CheckedArray<platform::TImage*, 1, kMaxEnemies> imgEnemies;
extern platform::TImage* imgShip;
extern platform::CheckedArray<platform::TImage*, 1, kMaxIslands> imgIslands;
extern std::int32_t foodDays;
extern bool caughtFlag;
extern std::int32_t enemyPace;

// The hand-back: a key on the background, the overlay, the grid picture or the top bar (or a
// mouse press on the grid picture) makes the board the active window, once a board exists
// and is shown.
void HandBackToBoard();

// The loss question: Yes builds a new level, No closes the board and so ends the program.
void AskRestart();
// Every enemy of the level takes two steps towards the ship; a capture asks the loss question.
void EnemyMove();

// The picture files, relative to the current directory.
inline const std::string kFinishFile = "src\\Finish.jpg";
inline const std::string kEnemyFile = "src\\enemy.jpg";
inline const std::string kShipFile = "src\\pir-ship.jpg";
std::string IslandFile(int n);
// What the pictures of one level build may hold together while they are decoded, in pixels of
// 4 bytes: 256 MiB, as much as one picture at the decoders' limit. The level in play keeps
// only the pieces' own pixels (under 1 MiB).
inline constexpr long long kLevelPicturePixels = platform::kMaxPicturePixels;

// Back to the state the program starts in (no board, no level).
void InitializeUnit4();

}  // namespace tarvik
