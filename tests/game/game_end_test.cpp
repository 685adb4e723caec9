// The game-end dialog: a win with its score, a loss, and each way out, also from inside the
// enemies' move of a key press, where a restart or the end of the program ends that key press.
#include "GameWindowTest.h"

using namespace gametest;
using namespace game;

namespace {

class GameEndDialog : public GameWindow {
protected:
    // A winning move onto the lower bay, 2 × (20 × 3² − 28) = 304.
    void SetUpWin() {
        PutShip(7, 7);
        PutEnemy(1, CellOrigin(0, 0));
        SetClock(3, 8, 27);
    }
    // The key press whose day ends with enemy 1 capturing the ship on row 4, column 3.
    void SetUpCapture() {
        PutShip(4, 2);
        PutEnemy(1, CellOrigin(2, 3));
        SetClock(9, 16, 40);
    }
};

TEST_F(GameEndDialog, WinShowsTheScoreLossHidesIt) {
    SetUpWin();
    Expect(GameEnd, [] {
        EXPECT_EQ(Text(GameEnd->lbl1->Caption()), "Вы выйграли!!!");
        EXPECT_EQ(Text(GameEnd->edt1->Text()), "304");
        EXPECT_EQ(GameEnd->ClientHeight(), 121);
        testsupport::Click(GameEnd->btn2);
    });
    Press(Qt::Key_Right);

    SetUpCapture();
    Expect(GameEnd, [] {
        EXPECT_EQ(Text(GameEnd->lbl1->Caption()), "Вы проиграли! :(");
        EXPECT_EQ(GameEnd->ClientHeight(), 67);  // the score row and the save button fall outside
        testsupport::Click(GameEnd->btn2);
    });
    Press(Qt::Key_Right);

    // A win after a loss is shown whole again.
    SetUpWin();
    Expect(GameEnd, [] {
        EXPECT_EQ(Text(GameEnd->lbl1->Caption()), "Вы выйграли!!!");
        EXPECT_EQ(GameEnd->ClientHeight(), 121);
        testsupport::Click(GameEnd->btn2);
    });
    Press(Qt::Key_Right);
    EXPECT_EQ(opened, std::vector<std::string>(3, "GameEnd"));
    EXPECT_FALSE(app->Terminated());
}

TEST_F(GameEndDialog, TheCloseBoxEndsTheProgram) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        if (!win) {  // a fresh program for the second run
            TearDown();
            SetUp();
            opened.clear();
        }
        win ? SetUpWin() : SetUpCapture();
        ExpectCloseBox(GameEnd);
        Press(Qt::Key_Right);
        EXPECT_TRUE(app->Terminated());
        EXPECT_EQ(opened, std::vector<std::string>{"GameEnd"});
    }
}

TEST_F(GameEndDialog, SaveOnlySaysSoUntilTheDialogCloses) {
    SetUpWin();
    Expect(GameEnd, [] {
        testsupport::Click(GameEnd->btn4);
        EXPECT_EQ(Text(GameEnd->btn4->Caption()), "Cooming soon. xD");
        testsupport::Click(GameEnd->btn4);
        EXPECT_EQ(Text(GameEnd->btn4->Caption()), "Cooming soon. xD");
        EXPECT_TRUE(GameEnd->Visible());
        testsupport::Click(GameEnd->btn2);
    });
    Press(Qt::Key_Right);
    EXPECT_EQ(Text(GameEnd->btn4->Caption()), "Сохранить результат в изображение ");
    EXPECT_FALSE(keepOpen);
    EXPECT_FALSE(toSettings);
}

TEST_F(GameEndDialog, SettingsOpenOverTheDialogAndTheGameGoesOnRestarted) {
    SetUpWin();
    bool shownMeanwhile = false;
    Expect(GameEnd, [] { testsupport::Click(GameEnd->btn1); });
    Expect(Setting, [&] {
        shownMeanwhile = GameEnd->Visible();
        testsupport::Click(Setting->btn2);  // restart; the ticked box closes the dialog
    });
    Press(Qt::Key_Right);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_FALSE(GameEnd->Visible());
    EXPECT_FALSE(app->Terminated());
    EXPECT_FALSE(keepOpen);
    EXPECT_FALSE(toSettings);
    ExpectNewGame();
}

TEST_F(GameEndDialog, QuitEndsTheProgram) {
    SetUpWin();
    ExpectClick(GameEnd, GameEnd->btn3);
    Press(Qt::Key_Right);
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(GameEnd->Visible());
}

// ---- A capture inside the enemies' move ----

TEST_F(GameEndDialog, ARestartAfterACaptureEndsTheKeyPress) {
    // At difficulty 4 the capture comes in pass 1; passes 2 and 3 no longer run, nor does
    // the rest of the half day: the new game starts clean.
    start->dif->SetText("4");
    start->rmk->Click();
    SetUpCapture();
    ExpectClick(GameEnd, GameEnd->btn2);
    Press(Qt::Key_Right);
    EXPECT_EQ(opened, std::vector<std::string>{"GameEnd"});
    ExpectNewGame(4);
    EXPECT_EQ(PositionOf(start->imgU2), CellOrigin(7, 6));
    EXPECT_EQ(PositionOf(start->imgU3), CellOrigin(1, 8));
    EXPECT_EQ(Text(start->edt2->Text()), "Left:316");  // the key press had moved the ship
}

TEST_F(GameEndDialog, ANewDifficultyChosenAfterACaptureStartsClean) {
    SetUpCapture();
    Expect(GameEnd, [] { testsupport::Click(GameEnd->btn1); });
    Expect(Setting, [] {
        testsupport::Click(Setting->rb2);
        testsupport::Click(Setting->btn1);
    });
    Press(Qt::Key_Right);
    EXPECT_EQ(opened, (std::vector<std::string>{"GameEnd", "Setting"}));
    EXPECT_EQ(passCount, 3);
    ExpectNewGame(3);
}

TEST_F(GameEndDialog, QuittingAfterACaptureShowsNothingMore) {
    // Two captures are due this move (enemy 2 as well); the first quit ends it all.
    start->dif->SetText("3");
    start->rmk->Click();
    SetUpCapture();
    PutEnemy(2, CellOrigin(6, 3));
    ExpectClick(GameEnd, GameEnd->btn3);
    Press(Qt::Key_Right);
    EXPECT_EQ(opened, std::vector<std::string>{"GameEnd"});
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(PositionOf(start->imgU2), CellOrigin(6, 3));
    EXPECT_EQ(gameClock.turns, 40);  // the half day stopped with the move
    EXPECT_EQ(enemyPass, 0);
}

}  // namespace
