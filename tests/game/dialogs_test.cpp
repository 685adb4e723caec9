// The event dialogs: the edge, the island and mutiny, food found, food gone; their layouts,
// their keys, and the commands the food-out dialog runs inside the key press that opened it.
#include "GameWindowTest.h"

using namespace gametest;
using namespace game;
using platform::TBorderStyle;
using platform::TForm;

namespace {

TEST_F(GameWindow, DialogWindows) {
    const struct {
        TForm* form;
        const char* caption;
        TBorderStyle border;
        int clientWidth, clientHeight;
    } cases[] = {
        {Border, "", TBorderStyle::bsDialog, 355, 111},
        {island, "У Вас нету времени изучать необитаемые острова, не отвлекайтесь!", TBorderStyle::bsSizeable, 578, 65},
        {found, "УРААА!!! МЫ НАШЛИ КЛААД!!!", TBorderStyle::bsSizeable, 265, 41},
        {eatF, "На корабле закончилпась еда...", TBorderStyle::bsDialog, 474, 98},
        {GameEnd, "Игра окончена!", TBorderStyle::bsDialog, 293, 121},
        {Setting, "Настройки", TBorderStyle::bsSizeable, 168, 144},
        {Exitt, "                         Выход", TBorderStyle::bsDialog, 239, 145},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.form));
        EXPECT_EQ(Text(c.form->Caption()), c.caption);
        EXPECT_EQ(c.form->BorderStyle(), c.border);
        EXPECT_EQ(c.form->ClientWidth(), c.clientWidth);
        EXPECT_EQ(c.form->ClientHeight(), c.clientHeight);
        EXPECT_FALSE(c.form->windowIcon().isNull());
    }
    EXPECT_EQ(Text(Border->btn1->Caption()), "Принять к сведенью и подумать об изменение  курса");
    EXPECT_EQ(Text(Border->edt2->Text()), "открытое море, однако несмотря на все уговоры");
    EXPECT_FALSE(Border->edt1->Enabled());
    EXPECT_EQ(Text(island->btn1->Caption()), "Ок! Поворачивааай!");
    EXPECT_EQ(Text(found->lbl2->Caption()), "Их хватит на X дней");
    EXPECT_EQ(Text(found->lbl3->Caption()), "клад, блин...");
    EXPECT_EQ(eatF->mmo1->Lines().size(), 3);
    EXPECT_EQ(Text(eatF->mmo1->Lines()[2]), "когда Нас догонит противник. У них хотя бы еда должны быть...");
    EXPECT_FALSE(eatF->mmo1->Enabled());
}

// Esc does nothing in the event dialogs; Enter and Space press the button that has the focus.
TEST_F(GameWindow, EventDialogKeys) {
    const struct {
        Qt::Key key;
    } cases[] = {{Qt::Key_Return}, {Qt::Key_Space}};
    for (const auto& c : cases) {
        Expect(Border, [&c] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            testsupport::ProcessEvents();
            EXPECT_TRUE(Border->Visible()) << "Esc closed the dialog";
            EXPECT_EQ(QApplication::focusWidget(), Border->btn1);
            QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        Press(Qt::Key_Left);
        EXPECT_FALSE(Border->Visible());
    }
    PutShip(4, 6);
    PutEnemy(1, CellOrigin(4, 5));
    Expect(island, [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(island->Visible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Press(Qt::Key_Left);
    EXPECT_EQ(opened, (std::vector<std::string>{"Border", "Border", "island"}));
}

// The food runs out with the 24th half day of a counted move; the dialog is answered in
// each of its ways.
class FoodOut : public GameWindow {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        PutShip(2, 0);
        PutEnemy(1, CellOrigin(7, 8));
        SetClock(1, 16, 34);
    }
};

TEST_F(FoodOut, CloseBoxRunsNoCommand) {
    const int game = gameNumber;
    ExpectCloseBox(eatF);
    Press(Qt::Key_Up);
    EXPECT_EQ(gameNumber, game);
    EXPECT_EQ(Ship(), CellOrigin(1, 0));
    EXPECT_EQ(FoodLabel(), "Еда кончилась");
    EXPECT_EQ(gameClock.turns, 36);
    EXPECT_FALSE(eatF->Visible());
}

// Played on past the close box, the dialog does not come back with every later move: once
// more with the next half day (the food still at 0 that day), then not while the crew starves.
TEST_F(FoodOut, TheDialogComesWhenTheFoodRunsOutNotWithEveryMoveAfter) {
    ExpectCloseBox(eatF);
    ExpectCloseBox(eatF);
    const Qt::Key moves[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down};
    for (Qt::Key key : moves) Press(key);
    EXPECT_EQ(opened, (std::vector<std::string>{"eatF", "eatF"}));
    EXPECT_EQ(gameClock.foodDays, 0);
    EXPECT_EQ(FoodLabel(), "Еда кончилась");
    EXPECT_EQ(Ship(), CellOrigin(2, 0));
}

TEST_F(FoodOut, SettingsOpenOverTheDialogAndTheirClosingRestarts) {
    bool foodOutShownMeanwhile = false;
    Expect(eatF, [] { testsupport::Click(eatF->btn1); });
    Expect(Setting, [&] {
        foodOutShownMeanwhile = eatF->Visible();
        Setting->close();
    });
    Press(Qt::Key_Up);
    EXPECT_EQ(opened, (std::vector<std::string>{"eatF", "Setting"}));
    EXPECT_TRUE(foodOutShownMeanwhile);
    EXPECT_FALSE(eatF->Visible());
    EXPECT_FALSE(Setting->Visible());
    ExpectNewGame();
}

TEST_F(FoodOut, SettingsWithANewDifficultyStartThatGame) {
    Expect(eatF, [] { testsupport::Click(eatF->btn1); });
    Expect(Setting, [] {
        testsupport::Click(Setting->rb3);
        testsupport::Click(Setting->btn1);  // save; the ticked box closes the dialog
    });
    Press(Qt::Key_Up);
    EXPECT_EQ(passCount, 4);
    ExpectNewGame(4);
    EXPECT_EQ(PositionOf(start->imgU2), CellOrigin(7, 6));
    EXPECT_EQ(PositionOf(start->imgU3), CellOrigin(1, 8));
}

TEST_F(FoodOut, QuitEndsTheProgramAndShowsNothingMore) {
    // The move is onto the upper bay: with the program ending, no win is shown.
    PutShip(1, 8);
    Expect(eatF, [] { testsupport::Click(eatF->btn3); });
    Press(Qt::Key_Up);
    EXPECT_EQ(opened, std::vector<std::string>{"eatF"});
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(eatF->Visible());
    EXPECT_FALSE(GameEnd->Visible());
    EXPECT_EQ(Text(start->scr->Text()), "scr");  // no win was scored
    EXPECT_EQ(Text(GameEnd->lbl1->Caption()), "Вы выйграли!!!");
    EXPECT_EQ(score, 0.0);
}

TEST_F(FoodOut, ARestartInsideAnIslandSearchStartsClean) {
    // The search's half day runs out of food; after the restart the ship stands on its start
    // cell, which must not count as a move of the old key press.
    PutShip(2, 2);  // the island on row 3, column 2 lies below
    platform::testing::FeedRandom({7});
    ExpectClick(island, island->btn1);
    Expect(eatF, [] { testsupport::Click(eatF->btn2); });
    Press(Qt::Key_Down);
    EXPECT_EQ(opened, (std::vector<std::string>{"island", "eatF"}));
    ExpectNewGame();
}

TEST_F(FoodOut, FoundFoodFeedsTheCrewAgain) {
    // At 0 with food found (2 days) on the island below: the search's half day ends a day.
    PutShip(2, 2);  // the island on row 3, column 2 lies below
    SetClock(0, 16, 50);
    platform::testing::FeedRandom({0, 1});
    ExpectCloseBox(found);
    Press(Qt::Key_Down);
    EXPECT_EQ(gameClock.foodDays, 1);
    EXPECT_EQ(FoodLabel(), "На сегодня");
    EXPECT_EQ(opened, std::vector<std::string>{"found"});
}

}  // namespace
