#pragma once
// The main window `start`: the map with the ships, the story and controls texts, the food
// label, the two picture buttons, and the hidden controls through which the program runs its
// own commands (`GoT` `GoD` `GoR` `GoL` `Go` `eat` `rmk` `sett` `btn1`) and keeps its values
// (`dif`, `scr`). Its handlers play the game with the rules of rules.h.
#include "rules.h"

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace game {

class Tstart : public platform::TForm {
    Q_OBJECT

public:
    Tstart();

    // Start state of a run, the player's key (map rules and the move).
    void FormCreate(platform::TObject* Sender);
    void KeyControlKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);
    // Half day, restart, difficulty change.
    void eatClick(platform::TObject* Sender);
    void rmkClick(platform::TObject* Sender);
    void difChange(platform::TObject* Sender);
    // The enemies' move and its four step commands.
    void GoClick(platform::TObject* Sender);
    void GoTClick(platform::TObject* Sender);
    void GoDClick(platform::TObject* Sender);
    void GoRClick(platform::TObject* Sender);
    void GoLClick(platform::TObject* Sender);
    // Picture buttons and the window's own commands.
    void lbl3Click(platform::TObject* Sender);
    void lbl3MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl3MouseLeave(platform::TObject* Sender);
    void lbl4Click(platform::TObject* Sender);
    void lbl4MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl4MouseLeave(platform::TObject* Sender);
    void settClick(platform::TObject* Sender);
    void btn1Click(platform::TObject* Sender);

    // In the window's order: a later picture or label paints over an earlier one, and the
    // text fields lie above them all.
    platform::TImage* img1;
    platform::TLabel* lbl1;
    platform::TLabel* lbl2;
    platform::TImage* img2;
    platform::TImage* img3;
    platform::TLabel* lbl3;
    platform::TLabel* lbl4;
    platform::TImage* imgPir;
    platform::TImage* imgU1;
    platform::TLabel* lbl5;
    platform::TImage* imgU2;
    platform::TImage* imgU3;
    platform::TLabel* lbl9;
    platform::TLabel* lbl10;
    platform::TLabel* lbl8;
    platform::TLabel* lbl6;
    platform::TMemo* mmo1;
    platform::TMemo* mmo2;

    // Never seen by the player: below or right of the client area, or not visible.
    platform::TMemo* KeyControl;
    platform::TButton* GoT;
    platform::TButton* GoD;
    platform::TButton* GoR;
    platform::TButton* GoL;
    platform::TButton* Go;
    platform::TButton* eat;
    platform::TButton* rmk;
    platform::TButton* sett;
    platform::TButton* btn1;
    platform::TEdit* dif;
    platform::TEdit* scr;
    platform::TEdit* edt1;
    platform::TEdit* edt2;
    platform::TEdit* edt3;
    platform::TEdit* edt4;
    platform::TEdit* edt5;
    platform::TEdit* edt6;
    platform::TMemo* mmoRecords;

private:
    TCellOrigin Ship() const;
    void PutShip(TCellOrigin p);
    Enemies EnemiesNow() const;
    platform::TImage* EnemyPicture(int index) const;
    void MoveEnemyOfPass(Step step);
    void SearchIsland();
    void Win();
    // The game a handler started in is over: restarted, or the program is ending.
    static bool GameOver(int gameAtStart);
};

extern Tstart* start;

// Unit state of the main window, as the program starts (see InitializeIndex).
extern int prevTop, prevLeft;
extern int startPirTop, startPirLeft, startU1Top, startU1Left;
extern double score;
extern Clock gameClock;  // foodDays, halfDay, turns
extern int passCount;
extern int enemyPass;
// Counts the games of the run: a restart begins a new one. A key press, its half day and the
// enemies' move end when the game they started in is over.
extern int gameNumber;

void InitializeIndex();

}  // namespace game
