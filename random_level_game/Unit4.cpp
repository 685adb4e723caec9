#include "Unit4.h"

#include "GetResultat.h"
#include "Menu.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit5.h"
#include "settings.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace platform;

namespace tarvik {

TSG* SG = nullptr;

// `cells` and `corner` are written as the program always wrote them, and read by nothing.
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
std::int32_t enemyPace = 0;

namespace {

constexpr TColor kKeyColour = 0x00123456;

void FreeAndNil(TImage*& piece) {
    delete piece;
    piece = nullptr;
}

TCellOrigin PosOf(const TImage* piece) { return {piece->Top(), piece->Left()}; }

void Place(TImage* piece, TCellOrigin pos) { piece->SetBounds(pos.Left, pos.Top, piece->Width(), piece->Height()); }

// The food label shows the days left; a level build writes it too, so it never shows the
// food of a level that is gone.
void WriteFoodLabel() {
    if (TopMenu) TopMenu->lblFood->SetCaption(QString::fromStdString(IntToStr(foodDays)));
}

std::vector<TCellOrigin> IslandPositions() {
    std::vector<TCellOrigin> out;
    for (int i = 1; i <= islandCount; ++i) out.push_back(PosOf(imgIslands[i]));
    return out;
}

// True once the board was closed by a No to the loss question: the program is ending.
bool Ending() { return Application && Application->Terminated(); }

// A piece shows its picture scaled to its size (`stretch`) or its top-left corner: it keeps
// just those pixels, made as the piece would draw them, so a level in play holds only what
// is on the board however large the files are.
QImage WhatAPieceShows(const QImage& picture, int size, bool stretch) {
    if (stretch)
        return picture.size() == QSize(size, size)
                   ? picture
                   : picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.width() <= size && picture.height() <= size) return picture;
    return picture.copy(0, 0, std::min(picture.width(), size), std::min(picture.height(), size));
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
    enemyPace = 0;
}

TSG::TSG() {
    SetCaption("ShipsGround");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesktopCenter);
    SetBounds(Left(), Top(), 551, 268);
    SetColor(kKeyColour);
    SetTransparentColorValue(kKeyColour);
    SetTransparentColor(true);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);
    SetKeyPreview(true);

    // Never enabled and without a handler: kept as the program always had it.
    ForCreate = new TTimer(this);
    ForCreate->SetEnabled(false);
    ForCreate->SetInterval(1);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void TSG::FormCreate(TObject*) {
    unitsCreated = false;
    // Double buffering needs no switch: every window paints through Qt's buffer.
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
    // damaged file stops the build with the level in play still whole. Each file is decoded
    // once and shared by the pieces that show it.
    PictureSet files(kLevelPicturePixels);
    const QImage finish = WhatAPieceShows(files.Load(kFinishFile), 94, true);
    const QImage enemy = WhatAPieceShows(files.Load(kEnemyFile), 95, false);
    const QImage ship = WhatAPieceShows(files.Load(kShipFile), 95, false);
    std::map<int, QImage> islandPictures;
    for (const auto& island : plan.islands)
        if (!islandPictures.count(island.picture))
            islandPictures[island.picture] = WhatAPieceShows(files.Load(IslandFile(island.picture)), 94, false);

    if (unitsCreated) FreeLevel();
    foodDays = kFoodPerLevel;
    corner = static_cast<std::uint8_t>(plan.corner);
    imgFinishes[1] = CreatePiece(this, finish, plan.finishes[0], 94, true);
    imgFinishes[2] = CreatePiece(this, finish, plan.finishes[1], 94, true);
    enemyCount = static_cast<std::uint8_t>(plan.enemies.size());
    for (int i = 1; i <= enemyCount; ++i) imgEnemies[i] = CreatePiece(this, enemy, plan.enemies[i - 1], 95, false);
    imgShip = CreatePiece(this, ship, plan.ship, 95, false);
    islandCount = static_cast<std::int32_t>(plan.islands.size());
    for (int i = 1; i <= islandCount; ++i)
        imgIslands[i] = CreatePiece(this, islandPictures[plan.islands[i - 1].picture], plan.islands[i - 1].pos, 94, false);
    unitsCreated = true;
    WriteFoodLabel();
}

void TSG::FormActivate(TObject*) {
    if (background) background->SetAlphaBlendValue(255);
    if (TopMenu) TopMenu->SetAlphaBlendValue(255);
    if (shadow) shadow->SetAlphaBlendValue(150);
    if (MainMenu) MainMenu->SetAlphaBlendValue(255);
    SetAlphaBlendValue(255);
    if (GG) GG->SetAlphaBlendValue(255);
}

void TSG::FormClose(TObject*, TCloseAction&) {
    // The farewell comes first: the windows stay on screen until it is confirmed.
    ShowMessage(QString::fromUtf8("Спасибо за игру! Надеюсь, вам что-нибудь понравилось!"));
    if (GG) GG->Close();
    if (shadow) shadow->Close();
    if (background) background->Close();  // the main window: the program ends after this handler
    if (TopMenu) TopMenu->Close();
    if (Setting) Setting->Close();
    if (MainMenu) MainMenu->Close();
}

void HandBackToBoard() {
    // Only a board on screen takes the keyboard: while the settings window has it hidden,
    // a key on the windows beneath changes nothing. The key itself goes no further.
    if (SG && SG->Visible()) SG->Activate();
}

void TSG::Win() {
    Ended->Title->SetCaption(QString::fromUtf8("Вы смогли!!! Вы победили!"));
    switch (difficulty) {
        case 1: Ended->lblInf->SetCaption(QString::fromUtf8("Признайтесь, это было не сложно ;)")); break;
        case 2: Ended->lblInf->SetCaption(QString::fromUtf8("Такая победа — большое достижение! Поздравляю!")); break;
        case 3:
            Ended->lblInf->SetCaption(QString::fromUtf8("НЕВЕРОЯТНО!!! Лишь еденицы из тысяч способны на это!"));
            break;
        default: throw ERangeError();
    }
    Ended->Lets->SetCaption(QString::fromUtf8("Я смогу повторить!"));
    Ended->Lets->Font().SetSize(13);
    Ended->Lets->FontChanged();
    Ended->ShowModal();
}

void TSG::FormKeyDown(TObject*, Word& Key, TShiftState) {
    // A board whose first build failed has no pieces to move.
    if (!unitsCreated) return;
    const TCellOrigin prev = PosOf(imgShip);
    Place(imgShip, MovedByKey(prev, Key));

    const TCellOrigin moved = PosOf(imgShip);
    if (!OnBoard(moved)) {
        Place(imgShip, prev);
    } else {
        for (int i = 1; i <= islandCount; ++i)
            if (PosOf(imgIslands[i]) == PosOf(imgShip)) Place(imgShip, prev);
    }

    // The win window's button may build a new level: each test reads the pieces anew.
    for (int k = 1; k <= 2; ++k)
        if (PosOf(imgFinishes[k]) == PosOf(imgShip)) Win();

    if (PosOf(imgShip) == prev) return;
    foodDays = CheckedSub(foodDays, 1);
    WriteFoodLabel();

    if (foodDays < 0) {
        const int answer = MessageBoxA(
            this,
            QString::fromUtf8("Капитан! На корабле закончилась еда, команда бунтует и отказывается плыть, Теперь "
                              "мы будем проходить вдвое меньшее расстояние в день! Может быть сдадимся?"),
            QString::fromUtf8("Закончилась еда"), MB_YESNO);
        if (answer == IDYES)
            AskRestart();
        else
            enemyPace = 1;
        if (Ending()) return;
    }

    if (!EnemiesMoveAtPace(enemyPace)) {
        enemyPace = CheckedSub(enemyPace, 1);
        return;
    }
    EnemyMove();
    if (Ending()) return;
    enemyPace = CheckedSub(enemyPace, 1);
}

void AskRestart() {
    const int answer = Application->MessageBox(QString::fromUtf8("Вы проиграли! Желаете начать заново?"),
                                               QString::fromUtf8("Вы проиграли :("), MB_YESNO);
    if (answer == IDNO)
        SG->Close();
    else
        SG->CreateUnits();
}

void EnemyMove() {
    // A capture ends the whole move: the loss question has either replaced every piece or
    // ended the program, so nothing read before it may be touched again.
    for (int i = 1; i <= enemyCount && !caughtFlag; ++i) {
        for (int step = 0; step < 2; ++step) {
            TImage* enemy = imgEnemies[i];
            const StepChoice choice = ChooseEnemyStep(PosOf(enemy), PosOf(imgShip), IslandPositions());
            Place(enemy, Stepped(PosOf(enemy), choice.step));
            if (PosOf(enemy) == PosOf(imgShip)) {
                AskRestart();
                caughtFlag = true;
                break;
            }
        }
    }
    caughtFlag = false;
}

}  // namespace tarvik
