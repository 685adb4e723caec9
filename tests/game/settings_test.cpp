// The settings dialog: difficulty, restart, the close-on-press box, and the restart on
// every closing; the difficulty change and the restart placement on the main window.
#include "GameWindowTest.h"

using namespace gametest;
using namespace game;

namespace {

class Settings : public GameWindow {
protected:
    // Opens the dialog the way the settings picture button does and lets `act` work in it.
    void Open(std::function<void()> act) {
        Expect(Setting, std::move(act));
        start->sett->Click();
    }
    // Moves everything off its start cell, so a restart shows.
    static void Scatter() {
        PutShip(2, 2);
        PutEnemy(1, CellOrigin(6, 0));
        SetClock(7, 16, 20);
        start->lbl5->SetCaption("На 7 дней");
    }
};

TEST_F(Settings, StoredState) {
    EXPECT_FALSE(Setting->rb1->Checked());
    EXPECT_FALSE(Setting->rb2->Checked());
    EXPECT_FALSE(Setting->rb3->Checked());
    EXPECT_TRUE(Setting->chk1->Checked());
    EXPECT_EQ(Text(Setting->btn1->Caption()), "Сохранить сложность.");
    EXPECT_EQ(Text(Setting->dif->Caption()), "Уровень сложности");
    EXPECT_EQ(Setting->rb1->Widget()->parentWidget(), Setting->dif);
}

TEST_F(Settings, SavingADifficultyPlacesItsEnemies) {
    const struct {
        platform::TRadioButton* choice;
        const char* value;
        int difficulty;
        TCellOrigin u2, u3;
    } cases[] = {
        {Setting->rb3, "4", 4, CellOrigin(7, 6), CellOrigin(1, 8)},
        {Setting->rb2, "3", 3, CellOrigin(7, 6), {0, 0}},
        {Setting->rb1, "2", 2, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Scatter();
        PutEnemy(2, CellOrigin(5, 5));
        PutEnemy(3, CellOrigin(5, 6));
        const int game = gameNumber;
        Open([&c] {
            testsupport::Click(c.choice);
            testsupport::Click(Setting->btn1);
        });
        EXPECT_FALSE(Setting->Visible());
        EXPECT_EQ(Text(start->dif->Text()), c.value);
        EXPECT_EQ(passCount, c.difficulty);
        ExpectNewGame(c.difficulty);
        EXPECT_EQ(PositionOf(start->imgU2), c.u2);
        EXPECT_EQ(PositionOf(start->imgU3), c.u3);
        EXPECT_EQ(gameNumber, game + 2);  // Save restarts, and so does the closing
        EXPECT_EQ(Text(Setting->btn1->Caption()), "Сохранить сложность.");
        EXPECT_TRUE(c.choice->Checked());  // the choice is still shown next time
    }
}

TEST_F(Settings, SaveWithoutAChoice) {
    // Ticked: the dialog closes at once and the closing restarts at the same difficulty.
    Scatter();
    std::string captionAfterSave;
    Setting->btn1->OnClick = [inner = Setting->btn1->OnClick, &captionAfterSave](platform::TObject* s) {
        inner(s);
        captionAfterSave = Text(Setting->btn1->Caption());
    };
    Open([] { testsupport::Click(Setting->btn1); });
    EXPECT_EQ(captionAfterSave, "Вы не выбрали сложность.");
    EXPECT_FALSE(Setting->Visible());
    EXPECT_EQ(Text(Setting->btn1->Caption()), "Сохранить сложность.");
    ExpectNewGame();

    // Unticked: only the caption changes; the dialog stays until its close box.
    Scatter();
    const int game = gameNumber;
    Open([game] {
        testsupport::Click(Setting->chk1);
        EXPECT_FALSE(Setting->chk1->Checked());
        testsupport::Click(Setting->btn1);
        EXPECT_TRUE(Setting->Visible());
        EXPECT_EQ(Text(Setting->btn1->Caption()), "Вы не выбрали сложность.");
        EXPECT_EQ(gameNumber, game);
        EXPECT_EQ(gameClock.turns, 20);
        Setting->close();
    });
    EXPECT_EQ(gameNumber, game + 1);
    EXPECT_TRUE(Setting->chk1->Checked());
    ExpectNewGame();
}

TEST_F(Settings, SaveWithTheBoxUntickedKeepsTheDialogOpen) {
    Scatter();
    const int game = gameNumber;
    Open([game] {
        testsupport::Click(Setting->chk1);
        testsupport::Click(Setting->rb2);
        testsupport::Click(Setting->btn1);
        EXPECT_TRUE(Setting->Visible());
        EXPECT_EQ(Text(Setting->btn1->Caption()), "Сложность сохранена.");
        EXPECT_EQ(passCount, 3);
        EXPECT_EQ(gameNumber, game + 1);
        ExpectNewGame(3);
        Setting->close();
    });
    EXPECT_EQ(gameNumber, game + 2);
    EXPECT_TRUE(Setting->chk1->Checked());
}

TEST_F(Settings, SavingTheDifficultyInForceStillRestarts) {
    // The change does not run (passCount keeps a value it would have overwritten).
    Scatter();
    passCount = 7;
    Open([] {
        testsupport::Click(Setting->rb1);
        testsupport::Click(Setting->btn1);
    });
    EXPECT_EQ(passCount, 7);
    ExpectNewGame();
}

TEST_F(Settings, ChoosingWithoutSavingChangesNothingButTheClosingRestarts) {
    Scatter();
    Open([] {
        testsupport::Click(Setting->rb3);
        Setting->close();
    });
    EXPECT_EQ(Text(start->dif->Text()), "2");
    EXPECT_EQ(passCount, 2);
    ExpectNewGame();
    Open([] {
        EXPECT_TRUE(Setting->rb3->Checked());
        Setting->close();
    });
}

TEST_F(Settings, RestartButton) {
    // Ticked: restart, then the closing restarts once more; unticked: the dialog stays.
    Scatter();
    int game = gameNumber;
    Open([] { testsupport::Click(Setting->btn2); });
    EXPECT_EQ(gameNumber, game + 2);
    ExpectNewGame();

    Scatter();
    game = gameNumber;
    Open([game] {
        testsupport::Click(Setting->chk1);
        testsupport::Click(Setting->btn2);
        EXPECT_TRUE(Setting->Visible());
        EXPECT_EQ(gameNumber, game + 1);
        ExpectNewGame();
        Setting->close();
    });
    EXPECT_EQ(gameNumber, game + 2);
}

TEST_F(Settings, LoweringTheDifficultyHidesWhereTheyStandThenParks) {
    start->dif->SetText("4");
    start->rmk->Click();
    PutEnemy(2, CellOrigin(3, 3));
    start->dif->SetText("2");  // the change alone
    EXPECT_EQ(passCount, 2);
    EXPECT_FALSE(start->imgU2->Visible());
    EXPECT_FALSE(start->imgU3->Visible());
    EXPECT_EQ(PositionOf(start->imgU2), CellOrigin(3, 3));
    start->rmk->Click();
    EXPECT_EQ(PositionOf(start->imgU2), (TCellOrigin{0, 0}));
    EXPECT_EQ(PositionOf(start->imgU3), (TCellOrigin{0, 0}));
}

}  // namespace
