#include "Unit4.h"

#include "Unit2.h"
#include "Unit3.h"

#include "platform/Random.h"

#include <vector>

using namespace platform;
using namespace tarvik;

TSG* SG = nullptr;

CheckedArray<CheckedArray<TCellOrigin, 0, kCols - 1>, 0, kRows - 1> cells;
bool unitsCreated = false;
std::uint8_t corner = 0;
std::uint8_t enemyCount = 0;
std::int32_t islandCount = 0;
CheckedArray<TImage*, 1, 2> imgFinishes;
CheckedArray<TImage*, 1, kMaxEnemies> imgEnemies;
TImage* imgShip = nullptr;
CheckedArray<TImage*, 1, kMaxIslands> imgIslands;
std::int32_t foodDays = 0;
bool caughtFlag = false;

namespace {

constexpr TColor kKeyColour = 0x00123456;

void FreeAndNil(TImage*& piece) {
    delete piece;
    piece = nullptr;
}

TImage* CreatePiece(TSG* board, const QImage& picture, TCellOrigin pos, int size, bool stretch) {
    auto* piece = new TImage(board);
    piece->SetStretch(stretch);
    piece->Picture().Assign(picture);
    piece->SetBounds(pos.Left, pos.Top, size, size);
    return piece;
}

}  // namespace

std::string IslandFile(int n) { return "src\\" + std::to_string(n) + ".jpg"; }

void InitializeUnit4() {
    cells.Fill({});
    unitsCreated = false;
    corner = 0;
    enemyCount = 0;
    islandCount = 0;
    imgFinishes.Fill(nullptr);
    imgEnemies.Fill(nullptr);
    imgShip = nullptr;
    imgIslands.Fill(nullptr);
    foodDays = 0;
    caughtFlag = false;
}

TSG::TSG() {
    SetCaption("ShipsGround");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesktopCenter);
    resize(551, 268);
    SetColor(kKeyColour);
    SetTransparentColorValue(kKeyColour);
    SetTransparentColor(true);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);
    SetKeyPreview(true);

    ForCreate = new TTimer(this);
    ForCreate->SetEnabled(false);
    ForCreate->SetInterval(1);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TSG::FormCreate(TObject*) {
    unitsCreated = false;
    SetDoubleBuffered(true);
    caughtFlag = false;
    levelBuilt = false;
    difficulty = 1;
    Show();
}

void TSG::FormShow(TObject*) {
    Randomize();
    SetWidth(980);
    SetHeight(690);
    SetTransparentColorValue(kKeyColour);
    SetTransparentColor(true);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) cells[row][col] = CellOrigin(row, col);
    if (!levelBuilt) {
        CreateUnits();
        levelBuilt = true;
    }
    if (shadow) shadow->Activate();
    if (GG) GG->Activate();
    Activate();
}

void TSG::FreeLevel() {
    for (int i = 1; i <= islandCount; ++i) FreeAndNil(imgIslands[i]);
    for (int i = 1; i <= enemyCount; ++i) FreeAndNil(imgEnemies[i]);
    FreeAndNil(imgFinishes[1]);
    FreeAndNil(imgFinishes[2]);
    FreeAndNil(imgShip);
}

void TSG::CreateUnits() {
    Randomize();
    const LevelPlan plan = PlanLevel(difficulty, [](int n) { return Random(n); });

    // Every picture of the new level is read before the old level goes: a missing or
    // damaged file stops the build with the level in play still whole.
    const QImage finish1 = LoadPictureFile(kFinishFile);
    const QImage finish2 = LoadPictureFile(kFinishFile);
    std::vector<QImage> enemies;
    for (std::size_t i = 0; i < plan.Enemies.size(); ++i) enemies.push_back(LoadPictureFile(kEnemyFile));
    const QImage ship = LoadPictureFile(kShipFile);
    std::vector<QImage> islands;
    for (const auto& island : plan.Islands) islands.push_back(LoadPictureFile(IslandFile(island.Picture)));

    if (unitsCreated) FreeLevel();
    foodDays = kFoodPerLevel;
    corner = static_cast<std::uint8_t>(plan.Corner);
    imgFinishes[1] = CreatePiece(this, finish1, plan.Finishes[0], 94, true);
    imgFinishes[2] = CreatePiece(this, finish2, plan.Finishes[1], 94, true);
    enemyCount = static_cast<std::uint8_t>(plan.Enemies.size());
    for (int i = 1; i <= enemyCount; ++i) imgEnemies[i] = CreatePiece(this, enemies[i - 1], plan.Enemies[i - 1], 95, false);
    imgShip = CreatePiece(this, ship, plan.Ship, 95, false);
    islandCount = static_cast<std::int32_t>(plan.Islands.size());
    for (int i = 1; i <= islandCount; ++i)
        imgIslands[i] = CreatePiece(this, islands[i - 1], plan.Islands[i - 1].Pos, 94, false);
    unitsCreated = true;
}
