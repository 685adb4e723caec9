// The main window: start-up, its layout, the player's key with the edge, mutiny, islands,
// half days and days, the enemies' move, the win and its score, the picture buttons, focus.
#include "GameWindowTest.h"

#include "platform/Text.h"

using namespace gametest;
using namespace game;
using platform::TForm;

namespace {

TEST_F(GameWindow, StartUp) {
    // The windows exist in the program's order; only the main window shows.
    const std::vector<TForm*> order = {start, Border, island, found, GameEnd, Setting, eatF, Exitt};
    EXPECT_EQ(app->Forms(), order);
    EXPECT_EQ(app->MainForm(), start);
    EXPECT_EQ(Text(app->Title()), "Ундарин!");
    EXPECT_TRUE(start->Visible());
    for (TForm* dialog : {(TForm*)Border, (TForm*)island, (TForm*)found, (TForm*)GameEnd, (TForm*)Setting,
                          (TForm*)eatF, (TForm*)Exitt})
        EXPECT_FALSE(dialog->Visible()) << NameOf(dialog);

    EXPECT_EQ(Text(start->Caption()), "Ундарин!");
    EXPECT_EQ(start->BorderStyle(), platform::TBorderStyle::bsDialog);
    EXPECT_EQ(start->ClientWidth(), 1200);
    EXPECT_EQ(start->ClientHeight(), 798);
    EXPECT_EQ(start->Left(), std::max(0, (platform::Screen::DesktopWidth() - start->Width()) / 2));
    EXPECT_FALSE(start->windowIcon().isNull());

    // The start state.
    ExpectNewGame();
    EXPECT_EQ(start->imgPir->Width(), 98);
    EXPECT_EQ(start->imgU1->Width(), 98);
    EXPECT_TRUE(start->imgU1->Stretch());
    EXPECT_EQ(Text(start->dif->Text()), "2");
    EXPECT_EQ(Text(start->scr->Text()), "scr");
    EXPECT_EQ(passCount, 2);
    EXPECT_EQ(startPirTop, 400);
    EXPECT_EQ(startPirLeft, 19);
    EXPECT_EQ(startU1Top, 400);
    EXPECT_EQ(startU1Left, 811);
    EXPECT_EQ(score, 0.0);
    EXPECT_FALSE(start->img2->Visible());
    EXPECT_FALSE(start->img3->Visible());
    EXPECT_EQ(start->img1->Picture().Width(), 1200);
    EXPECT_EQ(start->img1->Picture().Height(), 800);

    // The arrow keys go to KeyControl, which the player never sees; neither are the
    // commands seen or reached.
    EXPECT_EQ(QApplication::focusWidget(), start->KeyControl);
    EXPECT_GE(start->KeyControl->Left(), start->ClientWidth());
    for (platform::TButton* b : {start->GoT, start->GoD, start->GoR, start->GoL, start->Go, start->eat, start->rmk,
                                 start->sett, start->btn1}) {
        EXPECT_GE(b->Top(), 802) << Text(b->Caption());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << Text(b->Caption());
    }
    EXPECT_FALSE(start->dif->Visible());
    EXPECT_FALSE(start->scr->Visible());
    EXPECT_FALSE(start->mmoRecords->Visible());
}

TEST_F(GameWindow, ArrowKeysMoveTheShipOneCell) {
    // From row 4, column 0, one key each; modifiers do not matter.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        TCellOrigin to;
        const char* topReadOut;
        const char* leftReadOut;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, CellOrigin(3, 0), "Top:301", "edt1"},
        {Qt::Key_Down, Qt::NoModifier, CellOrigin(5, 0), "Top:499", "edt1"},
        {Qt::Key_Down, Qt::ShiftModifier, CellOrigin(5, 0), "Top:499", "edt1"},
        {Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, CellOrigin(3, 0), "Top:301", "edt1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topReadOut);
        start->rmk->Click();
        start->edt1->SetText("edt1");
        Press(c.key, c.mods);
        EXPECT_EQ(Ship(), c.to);
        EXPECT_EQ(Text(start->edt1->Text()), c.topReadOut);
        EXPECT_EQ(Text(start->edt2->Text()), c.leftReadOut);
        EXPECT_EQ(gameClock.turns, 1);
        EXPECT_EQ(gameClock.halfDay, 16);
    }
    // Right and left along row 5.
    PutShip(5, 0);
    Press(Qt::Key_Right);
    EXPECT_EQ(Ship(), CellOrigin(5, 1));
    EXPECT_EQ(Text(start->edt2->Text()), "Left:118");
    Press(Qt::Key_Left);
    EXPECT_EQ(Ship(), CellOrigin(5, 0));
    EXPECT_EQ(Text(start->edt2->Text()), "Left:19");
}

TEST_F(GameWindow, OtherKeysMoveNothingAndPassNoTime) {
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Home, Qt::Key_F5}) {
        Press(key);
        EXPECT_EQ(Ship(), CellOrigin(4, 0)) << key;
    }
    EXPECT_EQ(gameClock.turns, 0);
    EXPECT_EQ(gameClock.halfDay, 8);
    EXPECT_EQ(FoodLabel(), "На 12 дней");
    EXPECT_TRUE(opened.empty());
}

TEST_F(GameWindow, TheEdgeRefusesWithItsDialog) {
    const struct {
        int row, column;
        Qt::Key key;
        const char* readOut;
        bool closeBox;  // answered by the close box instead of the button
    } cases[] = {
        {4, 0, Qt::Key_Left, "Left:19", false},
        {0, 3, Qt::Key_Up, "Top:4", true},
        {7, 3, Qt::Key_Down, "Top:697", false},
        {5, 8, Qt::Key_Right, "Left:811", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readOut);
        PutShip(c.row, c.column);
        opened.clear();
        if (c.closeBox)
            ExpectCloseBox(Border);
        else
            ExpectClick(Border, Border->btn1);
        Press(c.key);
        EXPECT_EQ(opened, std::vector<std::string>{"Border"});
        EXPECT_FALSE(Border->Visible());
        EXPECT_EQ(Ship(), CellOrigin(c.row, c.column));
        const auto* readOut = c.key == Qt::Key_Left || c.key == Qt::Key_Right ? start->edt2 : start->edt1;
        EXPECT_EQ(Text(readOut->Text()), c.readOut);
        EXPECT_EQ(gameClock.turns, 0);
        EXPECT_EQ(gameClock.halfDay, 8);
        EXPECT_EQ(FoodLabel(), "На 12 дней");
        // The keyboard is back with the ship.
        testsupport::ProcessEvents();
        EXPECT_EQ(QApplication::focusWidget(), start->KeyControl);
    }
}

TEST_F(GameWindow, MutinyOnlyAgainstEnemiesInPlay) {
    PutShip(4, 6);
    PutEnemy(1, CellOrigin(4, 5));
    PutEnemy(2, CellOrigin(5, 6));  // hidden: not in play
    Expect(island, [] {
        EXPECT_EQ(Text(island->Caption()), "Кэп, команда бунтует!");
        EXPECT_EQ(Text(island->edt1->Text()), "Ваша команда бунтует против Вашего спонтанного решения!!!");
        EXPECT_EQ(Text(island->btn1->Caption()), "А я хотел сдаться :(     Ну... ок... Придётся потерпеть...");
        testsupport::Click(island->btn1);
    });
    Press(Qt::Key_Left);
    EXPECT_EQ(opened, std::vector<std::string>{"island"});
    EXPECT_EQ(Ship(), CellOrigin(4, 6));
    EXPECT_EQ(Text(start->edt2->Text()), "Left:514");  // the refused cell
    EXPECT_EQ(gameClock.turns, 0);

    // The hidden enemy's cell is open water.
    Press(Qt::Key_Down);
    EXPECT_EQ(Ship(), CellOrigin(5, 6));
    EXPECT_EQ(gameClock.turns, 1);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(GameWindow, AnIslandSearchPassesExactlyOneHalfDay) {
    // The island on row 4, column 1, right of the start cell; the draws are scripted.
    const struct {
        std::vector<int> draws;
        int food, halfDay;
        const char* dialog;
        const char* foundText;
        int foodAfter, halfDayAfter;
        const char* label;
        bool enemyMoved;
    } cases[] = {
        {{5}, 12, 8, "island", nullptr, 12, 16, "На 12 дней", false},
        {{19}, 12, 16, "island", nullptr, 11, 8, "На 11 дней", true},
        {{0, 0}, 12, 8, "found", "Их хватит на 1 день", 13, 16, "На 13 дней", false},
        {{0, 1}, 12, 8, "found", "Их хватит на 2 дня", 14, 16, "На 14 дней", false},
        {{0, 2}, 5, 8, "found", "Их хватит на 3 дня", 8, 16, "На 8 дней", false},
        {{0, 2}, 5, 16, "found", "Их хватит на 3 дня", 7, 8, "На 7 дней", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.foodAfter));
        start->rmk->Click();
        SetClock(c.food, c.halfDay, 10);
        opened.clear();
        platform::testing::FeedRandom(c.draws);
        if (c.foundText) {
            Expect(found, [&c] {
                EXPECT_EQ(Text(found->lbl2->Caption()), c.foundText);
                found->close();  // no button: the close box
            });
        } else {
            Expect(island, [] {
                EXPECT_EQ(Text(island->Caption()), "У Вас нету времени изучать необитаемые острова, не отвлекайтесь!");
                EXPECT_EQ(Text(island->edt1->Text()),
                          "Капитан, зачем Вы тратите время на ветер? Мы обыскали остров - там пусто!");
                EXPECT_EQ(Text(island->btn1->Caption()), "Ок! Поворачива-ай!");
                testsupport::Click(island->btn1);
            });
        }
        Press(Qt::Key_Right);
        EXPECT_EQ(opened, std::vector<std::string>{c.dialog});
        EXPECT_EQ(platform::testing::PendingRandomDraws(), 0);
        EXPECT_EQ(Ship(), CellOrigin(4, 0));
        EXPECT_EQ(gameClock.foodDays, c.foodAfter);
        EXPECT_EQ(gameClock.halfDay, c.halfDayAfter);
        EXPECT_EQ(gameClock.turns, c.enemyMoved ? 12 : 11);
        EXPECT_EQ(FoodLabel(), c.label);
        EXPECT_EQ(PositionOf(start->imgU1) != CellOrigin(4, 8), c.enemyMoved);
    }
}

TEST_F(GameWindow, DaysPassOnEverySecondHalfDay) {
    // First counted move: the first half day of day 1; the enemy waits.
    Press(Qt::Key_Up);
    EXPECT_EQ(gameClock.halfDay, 16);
    EXPECT_EQ(gameClock.turns, 1);
    EXPECT_EQ(FoodLabel(), "На 12 дней");
    EXPECT_EQ(PositionOf(start->imgU1), CellOrigin(4, 8));
    // Second: a day passes and the enemy takes its two steps.
    Press(Qt::Key_Down);
    EXPECT_EQ(gameClock.halfDay, 8);
    EXPECT_EQ(gameClock.foodDays, 11);
    EXPECT_EQ(gameClock.turns, 3);
    EXPECT_EQ(FoodLabel(), "На 11 дней");
    EXPECT_EQ(PositionOf(start->imgU1), CellOrigin(5, 7));  // down beside the island, then left
    EXPECT_EQ(enemyPass, 0);
}

TEST_F(GameWindow, FoodLabelNeverReadsOneDays) {
    const struct {
        int food, halfDay;
        const char* label;
    } cases[] = {
        {2, 16, "На сегодня"}, {2, 8, "На 2 дней"}, {1, 8, "На сегодня"}, {12, 16, "На 11 дней"},
        {22, 16, "На 21 дней"}, {12, 8, "На 12 дней"},
    };
    for (const auto& c : cases) {
        start->rmk->Click();
        PutEnemy(1, CellOrigin(0, 8));  // far from the ship's column
        SetClock(c.food, c.halfDay, 0);
        Press(Qt::Key_Up);
        EXPECT_EQ(FoodLabel(), c.label) << c.food << " " << c.halfDay;
    }
}

TEST_F(GameWindow, The24thHalfDayRunsOutOfFoodAndARestartStartsClean) {
    // 23 half days have passed; the 24th, a counted move, ends day 12.
    PutShip(2, 0);
    PutEnemy(1, CellOrigin(7, 8));
    SetClock(1, 16, 34);
    Expect(eatF, [] {
        EXPECT_EQ(FoodLabel(), "Еда кончилась");
        EXPECT_EQ(gameClock.foodDays, 0);
        EXPECT_EQ(gameClock.turns, 36);
        testsupport::Click(eatF->btn2);  // start again
    });
    Press(Qt::Key_Up);
    EXPECT_EQ(opened, std::vector<std::string>{"eatF"});
    EXPECT_FALSE(eatF->Visible());
    // The key press ended with the restart: no second half day for the ship's new cell.
    ExpectNewGame();
}

TEST_F(GameWindow, FoodNeverFallsBelowZero) {
    // The food-out dialog closed by its close box: the game goes on at 0.
    PutShip(2, 0);
    PutEnemy(1, CellOrigin(7, 8));
    SetClock(0, 8, 40);
    start->lbl5->SetCaption("Еда кончилась");
    ExpectCloseBox(eatF);  // the rest of the day it ran out; not again once a day has passed
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
        Press(key);
        EXPECT_EQ(gameClock.foodDays, 0);
        EXPECT_EQ(FoodLabel(), "Еда кончилась");
    }
    EXPECT_EQ(opened, std::vector<std::string>{"eatF"});
    EXPECT_EQ(gameClock.turns, 40 + 4 + 2);
}

// ---- The enemies' move ----

TEST_F(GameWindow, EnemiesStepGreedilyWithTheirReadOuts) {
    const struct {
        const char* what;
        TCellOrigin enemy, ship;
        TCellOrigin afterMove;  // two steps
    } cases[] = {
        {"island on the left: Down wins the tie with Up, then Left", CellOrigin(4, 8), CellOrigin(4, 6), CellOrigin(5, 7)},
        {"island below: Left wins the tie with Right, then Down", CellOrigin(2, 4), CellOrigin(4, 4), CellOrigin(3, 3)},
        {"off the map into column 9", CellOrigin(1, 8), CellOrigin(6, 8), {202, 910}},
        {"back from column 9: Left beats Down on a tie", {400, 910}, CellOrigin(6, 8), CellOrigin(5, 8)},
        {"round the island", CellOrigin(4, 6), CellOrigin(4, 8), CellOrigin(5, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place(start->imgPir, c.ship);
        PutEnemy(1, c.enemy);
        start->Go->Click();
        EXPECT_EQ(PositionOf(start->imgU1), c.afterMove);
        EXPECT_EQ(enemyPass, 0);
    }
    // The read-outs of the last step, from the cell it left (row 5, column 6) towards the
    // ship on row 4, column 8; the island below counts as far away.
    EXPECT_EQ(Text(start->edt6->Text()), "Up=198");
    EXPECT_EQ(Text(start->edt5->Text()), "Down=500000");
    EXPECT_EQ(Text(start->edt4->Text()), "Right=140.007142674936");
    EXPECT_EQ(Text(start->edt3->Text()), "Left=313.06548835667");
}

TEST_F(GameWindow, OnePassPerEnemyInPlay) {
    const struct {
        const char* difficulty;
        bool u2Moves, u3Moves;
    } cases[] = {{"2", false, false}, {"3", true, false}, {"4", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        start->dif->SetText(c.difficulty);
        start->rmk->Click();
        PutEnemy(2, CellOrigin(0, 0));
        PutEnemy(3, CellOrigin(0, 2));
        PutShip(7, 4);
        start->Go->Click();
        EXPECT_NE(PositionOf(start->imgU1), CellOrigin(4, 8));
        EXPECT_EQ(PositionOf(start->imgU2) != CellOrigin(0, 0), c.u2Moves);
        EXPECT_EQ(PositionOf(start->imgU3) != CellOrigin(0, 2), c.u3Moves);
        EXPECT_EQ(enemyPass, 0);
    }
}

TEST_F(GameWindow, StepCommandsOutsideAMoveDoNothing) {
    for (platform::TButton* b : {start->GoT, start->GoD, start->GoR, start->GoL}) b->Click();
    EXPECT_EQ(PositionOf(start->imgU1), CellOrigin(4, 8));
    // Inside a pass they move its enemy by one cell, without any test.
    enemyPass = 1;
    start->GoR->Click();
    start->GoR->Click();
    start->GoT->Click();
    EXPECT_EQ(PositionOf(start->imgU1), (TCellOrigin{301, 1009}));
    enemyPass = 0;
}

// ---- The win ----

TEST_F(GameWindow, AWinShowsItsScore) {
    // The last half day is counted before the score.
    const struct {
        const char* difficulty;
        int food, halfDay, turns;
        TCellOrigin ship;
        Qt::Key key;
        const char* score;
    } cases[] = {
        {"2", 3, 8, 27, CellOrigin(7, 7), Qt::Key_Right, "304"},
        {"3", 1, 8, 33, CellOrigin(1, 8), Qt::Key_Up, "42"},  // the product is negative
        {"2", 7, 8, 15, CellOrigin(7, 7), Qt::Key_Right, "1928"},  // the shortest way's figures
        {"2", 5, 16, 20, CellOrigin(7, 7), Qt::Key_Right, "596"},  // the move also ends a day
        {"2", 250, 8, 0, CellOrigin(7, 7), Qt::Key_Right, "2499998"},  // no exponent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        start->dif->SetText(c.difficulty);
        start->rmk->Click();
        // Enemies well away from the bays.
        for (int n = 1; n <= 3; ++n) PutEnemy(n, CellOrigin(4, 2 + n));
        Place(start->imgPir, c.ship);
        SetClock(c.food, c.halfDay, c.turns);
        opened.clear();
        Expect(GameEnd, [&c] {
            EXPECT_EQ(Text(GameEnd->lbl1->Caption()), "Вы выйграли!!!");
            EXPECT_EQ(Text(GameEnd->edt1->Text()), c.score);
            EXPECT_EQ(GameEnd->ClientHeight(), 121);
            testsupport::Click(GameEnd->btn2);  // start again
        });
        Press(c.key);
        EXPECT_EQ(opened, std::vector<std::string>{"GameEnd"});
        EXPECT_EQ(Text(start->scr->Text()), c.score);
        EXPECT_EQ(platform::FloatToStr(score), c.score);
        ExpectNewGame(c.difficulty[0] - '0');
    }
}

TEST_F(GameWindow, TheEnemiesMoveBeforeTheBayTest) {
    // The winning move ends a day, and enemy 1 reaches the bay first.
    PutShip(7, 7);
    PutEnemy(1, CellOrigin(5, 8));
    SetClock(6, 16, 30);
    Expect(GameEnd, [] {
        EXPECT_EQ(Text(GameEnd->lbl1->Caption()), "Вы проиграли! :(");
        testsupport::Click(GameEnd->btn2);
    });
    Press(Qt::Key_Right);
    EXPECT_EQ(opened, std::vector<std::string>{"GameEnd"});  // no win after the restart
    ExpectNewGame();
}

TEST_F(GameWindow, AWinWithNoFoodLeftScoresWithZeroDays) {
    PutShip(7, 7);
    PutEnemy(1, CellOrigin(0, 0));
    SetClock(1, 16, 40);
    ExpectCloseBox(eatF);
    Expect(GameEnd, [] {
        EXPECT_EQ(Text(GameEnd->edt1->Text()), "84");  // 2 × |0 − 42|
        testsupport::Click(GameEnd->btn2);
    });
    Press(Qt::Key_Right);
    EXPECT_EQ(opened, (std::vector<std::string>{"eatF", "GameEnd"}));
}

// ---- Picture buttons, focus, closing ----

TEST_F(GameWindow, PictureButtonsHoverAndOpenTheirDialogs) {
    const struct {
        platform::TLabel* area;
        platform::TImage* hover;
    } buttons[] = {{start->lbl3, start->img2}, {start->lbl4, start->img3}};
    for (const auto& b : buttons) {
        QTest::mouseMove(b.area, QPoint(20, 20));
        testsupport::ProcessEvents();
        EXPECT_TRUE(b.hover->Visible());
        QTest::mouseMove(start->img1, QPoint(300, 300));
        testsupport::ProcessEvents();
        EXPECT_FALSE(b.hover->Visible());
    }
    const int game = gameNumber;
    ExpectCloseBox(Setting);
    testsupport::Click(start->lbl4);
    EXPECT_EQ(gameNumber, game + 1);  // closing the settings restarted the game
    ExpectClick(Exitt, Exitt->btnN);
    testsupport::Click(start->lbl3);
    EXPECT_EQ(opened, (std::vector<std::string>{"Setting", "Exitt"}));
    EXPECT_FALSE(app->Terminated());
}

TEST_F(GameWindow, TabVisitsKeyControlAndTheReadOutsOnly) {
    const std::vector<QWidget*> ring = {start->edt1, start->edt2, start->edt3, start->edt4,
                                        start->edt5, start->edt6, start->KeyControl};
    for (QWidget* next : ring) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // A click on the map leaves the keyboard where it was.
    testsupport::Click(start->img1, QPoint(500, 300));
    EXPECT_EQ(QApplication::focusWidget(), start->KeyControl);
    // While a read-out or a text has the focus, the arrows do not move the ship.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Down);
    testsupport::Click(start->mmo1);
    EXPECT_EQ(QApplication::focusWidget(), start->mmo1);
    Press(Qt::Key_Down);
    EXPECT_EQ(Ship(), CellOrigin(4, 0));
    EXPECT_EQ(gameClock.turns, 0);
}

TEST_F(GameWindow, TheCloseBoxEndsTheProgramWithoutAQuestion) {
    start->close();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(opened.empty());
}

}  // namespace
