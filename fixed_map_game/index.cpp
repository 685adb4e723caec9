/*
 * Builds the main window and runs the game on it, keeping the ships' positions as the positions of
 * their pictures. A key on the off-screen KeyControl moves the player's ship and may open the
 * edge, mutiny, island or found dialog. It then clicks the hidden eat button, whose half day
 * clicks Go, the enemies' move. Hidden buttons and fields carry the dialogs' requests: rmk
 * restarts, sett opens the settings, dif holds the difficulty and scr the score. A modal dialog
 * can restart the game, so each handler saves gameNumber and stops once it changes.
 */
#include "index.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Frame.h"
#include "food.h"

#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Text.h"

using namespace platform;

namespace game {

Tstart* start = nullptr;

// The ship's cell before the current key press. It is kept at file scope because SearchIsland puts
// the ship back there.
int prevTop = 0, prevLeft = 0;
// FormCreate reads these from the laid-out pictures, and rmkClick returns the ship and the first
// enemy to them.
int startPirTop = 0, startPirLeft = 0, startU1Top = 0, startU1Left = 0;
// The score of the last win. Win also writes it into scr, from which the end dialog shows it.
double score = 0.0;
Clock gameClock;
// The difficulty as a number: FormCreate sets it to the default, difChange sets it from dif, and
// it is passed to RunEnemyMove.
int passCount = 0;
// The enemy pass under way. MoveEnemyOfPass reads it to know which picture the step buttons move.
int enemyPass = 0;
// Every restart raises it, and handlers compare it with the value they started with through
// GameOver.
int gameNumber = 0;

// Puts every file-scope value back to its program-start state, so a program started again in the
// same process begins fresh.
void InitializeIndex() {
    prevTop = prevLeft = 0;
    startPirTop = startPirLeft = startU1Top = startU1Left = 0;
    score = 0.0;
    gameClock = Clock{};
    passCount = 0;
    enemyPass = 0;
    gameNumber = 0;
}

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }
// One overload serves the UTF-8 literals of this file, the other the std::string texts returned by
// the game's functions.
QString U(const std::string& text) { return QString::fromStdString(text); }

const QStringList kStory = {
    "Вы вышли из порта в открытое море, ",
    "но уже к вечеру боцман доложил: в ",
    "трюме прячется незнакомец. Вы ",
    "спустились вниз, взглянули ему в ",
    "лицо и узнали его - это сам ",
    "легендарный разбойник Семи Морей! ",
    "Он грабит корабли богачей и ",
    "раздаёт добычу беднякам, а когда-",
    "то он выручил и Вашу семью из ",
    "большой беды. Пришло время вернуть ",
    "долг. Незнакомец протянул Вам ",
    "старую пиратскую карту с ",
    "отмеченными бухтами: ему нужно ",
    "попасть в одну из них. Доставьте ",
    "его туда живым!",
};

const QStringList kControls = {
    "Управляйте Вашим кораблём с ",
    "помощью стрелочек. Ваша цель — ",
    "добраться до верхней или нижней ",
    "пиратской бухты. Будьте осторожны! ",
    "К Вам на встречу плывут ",
    "недоброжелатели!",
    "",
};

// Nobody sees this memo; it is there for whoever reads the window's layout.
const QStringList kKeyCatcher = {
    "Поздравляем!",
    "Если Вы читаете эти строки, значит,",
    "у Вас в руках исходники игры.",
    "Это поле никто никогда не видит:",
    "оно сделано для того, чтобы",
    "ловить нажатия клавиш игрока.",
    "Попутного ветра!",
};

// TCellOrigin lists Top before Left, as Ship builds it, while SetBounds takes left first; the
// control keeps its size.
void Place(TControl* c, TCellOrigin p) { c->SetBounds(p.Left, p.Top, c->Width(), c->Height()); }

TImage* Picture(QWidget* owner, int left, int top, int width, int height, const QImage& picture) {
    auto* img = new TImage(owner);
    img->SetBounds(left, top, width, height);
    img->Picture().Assign(picture);
    return img;
}

TLabel* Label(QWidget* owner, int left, int top, int width, int height, const QString& caption) {
    auto* lbl = new TLabel(owner);
    lbl->SetBounds(left, top, width, height);
    lbl->SetTransparent(true);
    lbl->SetCaption(caption);
    return lbl;
}

// A click area or a mark: no text of its own, and its size stays as laid out.
TLabel* FixedLabel(QWidget* owner, int left, int top, int width, int height, const QString& caption) {
    auto* lbl = new TLabel(owner);
    lbl->SetAutoSize(false);
    lbl->SetBounds(left, top, width, height);
    lbl->SetTransparent(true);
    lbl->SetCaption(caption);
    return lbl;
}

TFont Font(const char* name, int height, TColor color = clWindowText, bool bold = false, bool italic = false) {
    TFont f;
    f.Name = name;
    f.Height = height;
    f.Color = color;
    f.Bold = bold;
    f.Italic = italic;
    return f;
}

TMemo* TextPanel(QWidget* owner, int left, int top, int width, int height, const QStringList& lines) {
    auto* m = new TMemo(owner);
    m->SetBounds(left, top, width, height);
    m->SetLines(lines);
    m->SetReadOnly(true);
    m->SetBorder(false);
    m->SetColor(0x004F90C1);
    m->SetFont(Font("Tahoma", 12, clWhite));
    // A story panel never takes the focus on Tab, so it does not draw the keyboard away from
    // KeyControl.
    m->SetTabStop(false);
    return m;
}

TButton* Command(QWidget* owner, int left, int top, int width, int height, const char* caption) {
    TButton* b = NewButton(owner, left, top, width, height, caption);
    // The command buttons lie below the 798 px client height, at tops 802 to 851, so only code
    // clicks them; they are not tab stops either.
    b->SetTabStop(false);
    return b;
}

TEdit* Field(QWidget* owner, int left, int top, const char* text) {
    auto* e = new TEdit(owner);
    e->SetBounds(left, top, 121, 21);
    // dif and scr are hidden, and edt1 to edt6 sit at top 952 or 953, so all of these fields are
    // out of sight and only hold texts that the handlers write.
    e->SetText(text);
    return e;
}

}  // namespace

Tstart::Tstart() {
    SetCaption(U("Ундарин!"));
    SetBorderStyle(TBorderStyle::bsDialog);
    SetClientWidth(1200);
    SetClientHeight(798);
    SetColor(clBtnFace);
    // A click on the map or Tab leaves the keyboard where the arrows act.
    SetUpGameWindow(*this);

    const QImage lightShip = LoadPictureResource(":/game/ship-enemy2.jpg");

    // The map comes last, when the rest of the window is built.
    img1 = Picture(this, 0, 0, 1201, 800, QImage());
    lbl1 = Label(this, 992, 543, 99, 28, U("Имя игрока"));
    lbl1->SetFont(Font("Segoe Print", 16));
    lbl2 = Label(this, 1009, 572, 152, 28, U("Счет рекордсмена"));
    lbl2->SetFont(Font("Segoe Print", 16));
    img2 = Picture(this, 937, 707, 256, 87, LoadPictureResource(":/game/exit-hover.jpg"));
    img2->SetAutoSize(true);
    img2->SetTransparent(true);
    img2->SetVisible(false);
    img3 = Picture(this, 940, 620, 249, 81, LoadPictureResource(":/game/settings-hover.jpg"));
    img3->SetTransparent(true);
    img3->SetVisible(false);
    // Transparent click areas over the exit and settings pictures: moving over one shows img2 or
    // img3, and leaving hides it.
    lbl3 = FixedLabel(this, 939, 712, 245, 73, QString());
    lbl4 = FixedLabel(this, 944, 620, 241, 81, QString(44, ' '));
    imgPir = Picture(this, kPirStart.Left, kPirStart.Top, 98, 98, LoadPictureResource(":/game/ship-player.jpg"));
    imgU1 = Picture(this, kU1Start.Left, kU1Start.Top, 98, 98, LoadPictureResource(":/game/ship-enemy1.jpg"));
    imgU1->SetStretch(true);
    lbl5 = Label(this, 991, 463, 122, 37, U(FoodLabel(kStartFoodDays)));
    lbl5->SetFont(Font("Segoe Print", 21, clPurple, true));
    // Both light ships start hidden past the right edge of the 1200 px client area; a restart
    // decides where they go and whether they show.
    imgU2 = Picture(this, 1200, 400, 98, 98, lightShip);
    imgU2->SetVisible(false);
    imgU3 = Picture(this, 1353, 384, 98, 98, lightShip);
    imgU3->SetVisible(false);
    lbl9 = FixedLabel(this, bayCells[1].Left, bayCells[1].Top, 98, 98, QString());
    lbl10 = FixedLabel(this, bayCells[0].Left, bayCells[0].Top, 98, 98, QString());
    lbl8 = Label(this, 984, 290, 155, 29, U("Управление"));
    lbl8->SetFont(Font("Georgia", 24, clWindowText, true, true));
    lbl8->SetLayout(TTextLayout::tlBottom);
    lbl6 = Label(this, 991, 42, 121, 29, U("История"));
    lbl6->SetFont(Font("Georgia", 24, clWindowText, true, true));
    lbl6->SetLayout(TTextLayout::tlBottom);
    mmo1 = TextPanel(this, 955, 77, 225, 213, kStory);
    mmo2 = TextPanel(this, 955, 325, 225, 85, kControls);

    // At left 1238 it lies outside the 1200 px client area. It is first in the tab order, and its
    // OnKeyDown is this window's only key handler.
    KeyControl = new TMemo(this);
    KeyControl->SetBounds(1238, 281, 185, 89);
    KeyControl->SetLines(kKeyCatcher);
    GoT = Command(this, 78, 802, 25, 25, "GoT");
    GoD = Command(this, 78, 851, 25, 25, "GoD");
    GoR = Command(this, 110, 822, 25, 25, "GoR");
    GoL = Command(this, 45, 823, 25, 25, "GoL");
    Go = Command(this, 78, 827, 19, 17, "Go!");
    eat = Command(this, 174, 825, 75, 25, "eat");
    rmk = Command(this, 270, 825, 75, 25, "rmk");
    sett = Command(this, 382, 825, 75, 25, "sett");
    btn1 = Command(this, 470, 825, 75, 25, "Close");
    dif = Field(this, 62, 25, "2");
    dif->SetVisible(false);
    scr = Field(this, 62, 57, "scr");
    scr->SetVisible(false);
    edt1 = Field(this, 190, 953, "edt1");
    edt2 = Field(this, 190, 952, "edt1");
    edt3 = Field(this, 198, 952, "edt1");
    edt4 = Field(this, 206, 952, "edt1");
    edt5 = Field(this, 214, 952, "edt1");
    edt6 = Field(this, 222, 952, "edt1");
    mmoRecords = new TMemo(this);
    mmoRecords->SetBounds(942, 513, 249, 97);
    mmoRecords->SetBorder(false);
    mmoRecords->SetFont(Font("Tahoma", 1));
    mmoRecords->SetVisible(false);
    SetTabOrder({KeyControl, edt1, edt2, edt3, edt4, edt5, edt6});
    // The first tab stop holds the focus when the window is first shown.
    KeyControl->SetFocus();

    OnCreate = [this](TObject* s) { FormCreate(s); };
    KeyControl->OnKeyDown = [this](TObject* s, Word& key, TShiftState shift) { KeyControlKeyDown(s, key, shift); };
    eat->OnClick = [this](TObject* s) { eatClick(s); };
    rmk->OnClick = [this](TObject* s) { rmkClick(s); };
    dif->OnChange = [this](TObject* s) { difChange(s); };
    Go->OnClick = [this](TObject* s) { GoClick(s); };
    GoT->OnClick = [this](TObject* s) { GoTClick(s); };
    GoD->OnClick = [this](TObject* s) { GoDClick(s); };
    GoR->OnClick = [this](TObject* s) { GoRClick(s); };
    GoL->OnClick = [this](TObject* s) { GoLClick(s); };
    lbl3->OnClick = [this](TObject* s) { lbl3Click(s); };
    lbl3->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl3MouseMove(s, sh, x, y); };
    lbl3->OnMouseLeave = [this](TObject* s) { lbl3MouseLeave(s); };
    lbl4->OnClick = [this](TObject* s) { lbl4Click(s); };
    lbl4->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl4MouseMove(s, sh, x, y); };
    lbl4->OnMouseLeave = [this](TObject* s) { lbl4MouseLeave(s); };
    sett->OnClick = [this](TObject* s) { settClick(s); };
    btn1->OnClick = [this](TObject* s) { btn1Click(s); };

    img1->Picture().Assign(LoadPictureResource(":/game/map.jpg"));
}

// ---- Start state and the player's key ----

void Tstart::FormCreate(TObject*) {
    // Double buffering needs no switch: every window paints through Qt's buffer.
    enemyPass = 0;
    dif->SetText("2");
    passCount = kDefaultDifficulty;
    gameClock.foodDays = kStartFoodDays;
    gameClock.halfDay = kNoHalfDayPending;
    // The start positions come from where the constructor placed the pictures, so moving a picture
    // in the layout also moves its restart position.
    startPirTop = imgPir->Top();
    startPirLeft = imgPir->Left();
    startU1Top = imgU1->Top();
    startU1Left = imgU1->Left();
}

TCellOrigin Tstart::Ship() const { return {imgPir->Top(), imgPir->Left()}; }

void Tstart::PutShip(TCellOrigin p) { Place(imgPir, p); }

TImage* Tstart::EnemyPicture(int index) const { return index == 0 ? imgU1 : index == 1 ? imgU2 : imgU3; }

Enemies Tstart::EnemiesNow() const {
    Enemies enemies;
    for (int i = 0; i < 3; ++i) {
        const TImage* e = EnemyPicture(i);
        enemies[static_cast<std::size_t>(i)] = {{e->Top(), e->Left()}, e->Visible()};
    }
    return enemies;
}

bool Tstart::GameOver(int gameAtStart) {
    // True once a restart has raised gameNumber, or once the application has been told to
    // terminate. A null Application counts as not terminating.
    return gameNumber != gameAtStart || (Application && Application->Terminated());
}

void Tstart::KeyControlKeyDown(TObject*, Word& Key, TShiftState) {
    // Saved before any dialog can open, since a dialog may restart the game.
    const int thisGame = gameNumber;
    prevTop = imgPir->Top();
    prevLeft = imgPir->Left();
    const TCellOrigin prev{prevTop, prevLeft};

    if (const auto move = MoveForKey(Key, prev)) {
        // At the edge the ship stays put and the edge dialog opens; the read-out text is written
        // either way.
        if (move->atEdge)
            Border->ShowModal();
        else
            PutShip(move->to);
        (move->readOut == ReadOut::Top ? edt1 : edt2)->SetText(U(move->readOutText));
        // A mutiny puts the ship back where it was before the key, and the island dialog shows the
        // mutiny texts.
        if (IsMutiny(Ship(), EnemiesNow())) {
            PutShip(prev);
            island->SetCaption(U(kMutinyText.caption));
            island->edt1->SetText(U(kMutinyText.line));
            island->btn1->SetCaption(U(kMutinyText.button));
            island->ShowModal();
        }
    }
    if (IsIsland(Ship())) {
        SearchIsland();
        // A restart or the end of the program chosen in a dialog of the half day ends the key
        // press: nothing of it carries into the new game.
        if (GameOver(thisGame)) return;
    }
    if (IsCountedMove(prev, Ship())) {
        // The hidden eat button runs a half day, which also moves the enemies.
        eat->Click();
        if (GameOver(thisGame)) return;
    }
    if (IsBay(Ship())) Win();
}

void Tstart::SearchIsland() {
    Randomize();
    // Randomize seeds the generator before each search, and the search draws its numbers below n
    // through the lambda.
    const IslandSearch search = game::SearchIsland([](int n) { return Random(n); });
    // Landing on an island does not move the ship: it goes back to the cell saved by the key
    // handler.
    PutShip({prevTop, prevLeft});
    if (search.Empty()) {
        island->SetCaption(U(kEmptyIslandText.caption));
        island->edt1->SetText(U(kEmptyIslandText.line));
        island->btn1->SetCaption(U(kEmptyIslandText.button));
        island->ShowModal();
    } else {
        found->lbl2->SetCaption(U(FoundFoodText(search.foodFound)));
        // The found food is added to the clock after the dialog's amount is set and before the
        // dialog shows.
        StoreFood(gameClock, search.foodFound);
        found->ShowModal();
    }
    // A search costs a half day whether or not food was found; the key handler checks for a
    // restart once this returns.
    eat->Click();
}

void Tstart::Win() {
    GameEnd->lbl1->SetCaption(U(kWinText));
    // dif holds "2", "3" or "4", as written at start or by the settings. The score is computed
    // from it, the food days and the turns.
    const int difficulty = StrToInt(dif->Text().toStdString());
    score = Score(difficulty, gameClock.foodDays, gameClock.turns);
    // Written to scr because the end dialog copies scr into its score field when it shows.
    scr->SetText(U(FloatToStr(score)));
    GameEnd->ShowModal();
}

// ---- Half day, restart, difficulty ----

void Tstart::eatClick(TObject*) {
    const int thisGame = gameNumber;
    // The callback clicks Go and reports whether the game is still the one this click began in. If
    // the half day was cut short, the food label is left alone.
    const HalfDayResult r = PassHalfDay(gameClock, [&] {
        Go->Click();
        return !GameOver(thisGame);
    });
    if (r.cutShort) return;
    lbl5->SetCaption(U(r.foodLabel));
    // eatF opens only when the half day reports that the food has run out.
    if (r.foodOut) eatF->ShowModal();
}

void Tstart::rmkClick(TObject*) {
    // Raised first, so every handler still on the stack under a dialog sees GameOver as soon as
    // control returns to it.
    ++gameNumber;
    gameClock = Clock{};
    // Where the light enemies go, and whether they show, depends on the difficulty in dif.
    const RestartPlacement p = EnemiesAtRestart(StrToInt(dif->Text().toStdString()));
    imgU3->SetVisible(p.u3.visible);
    imgU2->SetVisible(p.u2.visible);
    Place(imgU3, p.u3.at);
    Place(imgU2, p.u2.at);
    Place(imgU1, {startU1Top, startU1Left});
    Place(imgPir, {startPirTop, startPirLeft});
    lbl5->SetCaption(U(FoodLabel(kStartFoodDays)));
}

void Tstart::difChange(TObject*) {
    // Runs on every change of dif's text, the settings' write included. It updates passCount and
    // which light enemies show, but does not move them.
    passCount = StrToInt(dif->Text().toStdString());
    const ShownEnemies shown = EnemiesShown(passCount);
    imgU3->SetVisible(shown.u3);
    imgU2->SetVisible(shown.u2);
}

// ---- The enemies' move ----

void Tstart::GoClick(TObject*) {
    const int thisGame = gameNumber;
    RunEnemyMove(enemyPass, passCount, [&](int pass) {
        // The enemy of this pass. Every step below reads its picture again, because the step
        // buttons have moved it.
        const int index = EnemyOfPass(pass).value();
        for (int i = 0; i < kStepsPerPass; ++i) {
            const TImage* enemy = EnemyPicture(index);
            const StepChoice choice = ChooseEnemyStep({enemy->Top(), enemy->Left()}, Ship());
            // The step buttons move the enemy named by the global enemyPass, so this relies on
            // enemyPass naming the same pass as pass.
            switch (choice.step) {
                case Step::Up: GoT->Click(); break;
                case Step::Down: GoD->Click(); break;
                case Step::Right: GoR->Click(); break;
                case Step::Left: GoL->Click(); break;
            }
            const EnemyReadOuts readOuts = ReadOutsOf(choice);
            edt6->SetText(U(readOuts.up));
            edt5->SetText(U(readOuts.down));
            edt4->SetText(U(readOuts.right));
            edt3->SetText(U(readOuts.left));
            // Capture is checked after each step, not only at the end of the pass.
            if (Captures({enemy->Top(), enemy->Left()}, Ship())) {
                GameEnd->lbl1->SetCaption(U(kLossText));
                GameEnd->ShowModal();
                // Every way out of the dialog restarts the game or ends the program; either
                // way this move is over.
                if (GameOver(thisGame)) return false;
            }
        }
        return true;
    });
}

void Tstart::MoveEnemyOfPass(Step step) {
    const auto index = EnemyOfPass(enemyPass);
    if (!index) return;
    TImage* enemy = EnemyPicture(*index);
    Place(enemy, Stepped({enemy->Top(), enemy->Left()}, step));
}

void Tstart::GoTClick(TObject*) { MoveEnemyOfPass(Step::Up); }
void Tstart::GoDClick(TObject*) { MoveEnemyOfPass(Step::Down); }
void Tstart::GoRClick(TObject*) { MoveEnemyOfPass(Step::Right); }
void Tstart::GoLClick(TObject*) { MoveEnemyOfPass(Step::Left); }

// ---- Picture buttons and commands ----

void Tstart::lbl3Click(TObject*) { Exitt->ShowModal(); }
void Tstart::lbl3MouseMove(TObject*, TShiftState, int, int) { img2->SetVisible(true); }
void Tstart::lbl3MouseLeave(TObject*) { img2->SetVisible(false); }
// The settings area forwards to sett, so it opens the settings the same way the dialogs do.
void Tstart::lbl4Click(TObject*) { sett->Click(); }
void Tstart::lbl4MouseMove(TObject*, TShiftState, int, int) { img3->SetVisible(true); }
void Tstart::lbl4MouseLeave(TObject*) { img3->SetVisible(false); }
void Tstart::settClick(TObject*) { Setting->ShowModal(); }
void Tstart::btn1Click(TObject*) { Close(); }

}  // namespace game
