#pragma once
// A fresh tarvik in-process, in a src folder of small known pictures, with levels that tests
// can script through the real level build.
#include "Program.h"
#include "Unit4.h"
#include "rules.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QRect>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarviktest {

// A src folder with small pictures of known sizes: the finish larger than its piece
// (scaled), the ship larger than its piece (cut off), the enemy smaller (see-through rest).
std::filesystem::path MakeSrcFolder();

// The board's pieces, in stacking order.
std::vector<platform::TImage*> Pieces();

struct Snapshot {
    std::vector<platform::TImage*> pieces;
    std::vector<QRect> places;
    int food;
    int enemies;
    int islands;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};
Snapshot Take();

tarvik::TCellOrigin PosOf(const platform::TImage* piece);
tarvik::TCellOrigin At(int row, int col);

// The draws that make the next build lay out exactly this level.
struct LevelScript {
    int corner = 0;
    std::vector<tarvik::Cell> enemies;  // as many as the board's difficulty
    tarvik::Cell ship;
    std::vector<std::pair<int, tarvik::Cell>> islands;  // picture 1..6 and cell; 10, 13 or 16
};
std::vector<int> Draws(const LevelScript& level);
// Islands for a script: the given ones, the rest stacked on `filler` up to 10.
std::vector<std::pair<int, tarvik::Cell>> Islands(std::vector<tarvik::Cell> cells, tarvik::Cell filler);

class TarvikProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Start-up: the background, the overlay and the main menu, as the program starts.
    void StartToMenu();
    // Start-up, then the menu's start command: the grid picture, the top bar and the board.
    void StartProgram();
    // Builds the level through TSG::CreateUnits with scripted draws.
    void Build(const LevelScript& level);
    std::filesystem::path Src(const std::string& name) const { return dir_ / "src" / name; }

    std::filesystem::path dir_;
    std::unique_ptr<testsupport::ScopedCurrentDir> cwd_;
    std::unique_ptr<platform::TApplication> app_;
};

}  // namespace tarviktest
