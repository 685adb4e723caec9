// One key press on the board: the move, food and the mutiny question, the enemies' pace and
// pursuit, capture and the loss question, the win window.
#include "GetResultat.h"
#include "Unit4.h"
#include "Unit5.h"

#include "platform/Random.h"
#include "support/WindowTest.h"
#include "tarvik/TarvikFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

using namespace platform;
using namespace testsupport;
using namespace tarviktest;
using namespace tarvik;

namespace {

// The tests compare the titles and texts of the boxes that ModalAnswers records against these
// strings; kFarewell is the box after which the program reports itself terminated.
const QString kMutinyCaption = QString::fromUtf8("Закончилась еда");
const QString kLossCaption = QString::fromUtf8("Вы проиграли :(");
const QString kFarewell = QString::fromUtf8("Спасибо за игру! Надеюсь, вам что-нибудь понравилось!");

// Before each test this fixture starts the program and builds one open-sea level, so every test
// begins with 28 days of food, one enemy at (0, 4) and the ship at (6, 4).
class TarvikTurn : public TarvikProgram {
protected:
    void SetUp() override {
        TarvikProgram::SetUp();
        // The order matters: the program must exist before Build can lay a level out on its board.
        StartProgram();
        Build(OpenSea());
    }
    // Layout 0: finishes at (0, 9) and (0, 0); the islands all on (3, 9).
    static LevelScript OpenSea(Cell enemy = {0, 4}, Cell ship = {6, 4}) {
        // The fields are, in order, the layout, the list of enemy cells, the ship's cell and the
        // islands.
        return {0, {enemy}, ship, Islands({}, {3, 9})};
    }
    // This places a piece on a cell's top-left corner directly, with no key press, so it counts no
    // move and changes neither the food nor the pace.
    static void Put(TImage* piece, Cell c) { piece->move(At(c.row, c.col).Left, At(c.row, c.col).Top); }
    static QString Label() { return TopMenu->lblFood->Caption(); }
    // Feeds the draws of the level that the next build, inside a modal answer, lays out.
    static ModalAnswers::Answer ClickWithNextLevel(const QString& button, LevelScript level) {
        // The lambda captures the button and the level by value, so it can run after this helper
        // has returned.
        return [button, level](QWidget* modal) {
            // The draws must be fed before the click, because the click builds the next level at
            // once, inside the modal answer, and that build uses them.
            platform::testing::FeedRandom(Draws(level));
            Click(FindButton(modal, button));
        };
    }
};

TEST_F(TarvikTurn, EnemiesMoveOnEverySecondCountedMoveOfTheRunAcrossLevels) {
    std::vector<bool> moved;
    // Each entry records whether enemy 1 changed cell during one key press.
    auto press = [&](int key) {
        const TCellOrigin before = PosOf(imgEnemies[1]);
        PressKey(key);
        moved.push_back(PosOf(imgEnemies[1]) != before);
    };
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    Build(OpenSea());  // a new level does not restart the count
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    // The pace drops by one on each counted move: 0 becomes -1 with no step, then -2 with a step,
    // then -3, then -4 with a step; the enemies step when the new pace is even.
    EXPECT_EQ(moved, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(enemyPace, -4);
    // The rebuild reset the food to 28, and the two later moves leave 26.
    EXPECT_EQ(foodDays, 26);
    EXPECT_EQ(Label(), "26");
}

TEST_F(TarvikTurn, TheFoodLabelShowsTheDaysOfTheLevelInPlay) {
    EXPECT_EQ(Label(), "28") << "a build writes the label";
    PressKey(Qt::Key_Left);
    EXPECT_EQ(Label(), "27");
    Build(OpenSea());
    EXPECT_EQ(Label(), "28");
}

TEST_F(TarvikTurn, The28thMoveEmptiesTheFoodAndThe29thAsksTheMutinyQuestion) {
    ModalAnswers answers;
    // Alternating Left and Right keeps the ship on two neighbouring cells, so all 28 presses are
    // counted moves.
    for (int i = 0; i < 28; ++i) {
        Put(imgEnemies[1], {0, 4});  // keep the pursuer away
        PressKey(i % 2 ? Qt::Key_Right : Qt::Key_Left);
    }
    // Reaching exactly zero days asks nothing; the question comes only below zero.
    EXPECT_EQ(foodDays, 0);
    EXPECT_EQ(Label(), "0");
    EXPECT_TRUE(answers.Opened().empty());

    // One answer is queued for each of the two questions the next two presses raise.
    answers.ThenClick("No").ThenClick("No");
    Put(imgEnemies[1], {0, 4});
    PressKey(Qt::Key_Left);
    EXPECT_EQ(foodDays, -1);
    EXPECT_EQ(Label(), "-1");
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_EQ(answers.Opened()[0].title, kMutinyCaption);
    EXPECT_EQ(answers.Opened()[0].text,
              QString::fromUtf8("Капитан! На корабле закончилась еда, команда бунтует и отказывается плыть, Теперь мы "
                                "будем проходить вдвое меньшее расстояние в день! Может быть сдадимся?"));
    Put(imgEnemies[1], {0, 4});
    PressKey(Qt::Key_Right);
    EXPECT_EQ(foodDays, -2);
    EXPECT_EQ(answers.Opened().size(), 2u) << "every further counted move asks again";
}

TEST_F(TarvikTurn, ANoToTheMutinyQuestionAlwaysBringsAnEnemyMove) {
    // The cases cover zero, odd, even and positive paces, since a No must reset the pace to 0 and
    // step the enemy whatever it was before.
    for (int pace : {0, -1, -2, -7, 6}) {
        SCOPED_TRACE(pace);
        enemyPace = pace;
        // With zero days left, the next counted move brings the food to -1 and raises the mutiny
        // question.
        foodDays = 0;
        Put(imgEnemies[1], {0, 4});
        Put(imgShip, {6, 4});
        ModalAnswers answers;
        answers.Then([](QWidget* box) {
            // Nothing else of the program takes input meanwhile.
            EXPECT_EQ(QApplication::activeModalWidget(), box);
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            Click(FindButton(box, "No"));
        });
        PressKey(Qt::Key_Left);
        EXPECT_EQ(answers.Opened().size(), 1u);
        EXPECT_NE(PosOf(imgEnemies[1]), At(0, 4));
        EXPECT_EQ(enemyPace, 0);
    }
}

TEST_F(TarvikTurn, BlockedMovesCountNothing) {
    LevelScript level = OpenSea();
    // An island at (4, 4) blocks the ship at (5, 4) from moving Up.
    level.islands = Islands({{4, 4}}, {3, 9});
    Build(level);
    struct Case {
        const char* name;
        Cell ship;
        int key;
    };
    const Case cases[] = {
        {"bottom edge", {6, 4}, Qt::Key_Down},
        {"left edge", {3, 0}, Qt::Key_Left},
        {"right edge", {3, 9}, Qt::Key_Right},
        {"top edge", {0, 5}, Qt::Key_Up},
        {"island", {5, 4}, Qt::Key_Up},
        {"other key", {5, 5}, Qt::Key_A},
    };
    ModalAnswers none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(imgShip, c.ship);
        // A counted move would turn -1 into -2 and step the enemy, so an unchanged pace and an
        // enemy still in place show the key counted nothing.
        enemyPace = -1;  // an enemy move would follow a counted move
        const TCellOrigin enemy = PosOf(imgEnemies[1]);
        PressKey(c.key);
        EXPECT_EQ(PosOf(imgShip), At(c.ship.row, c.ship.col));
        EXPECT_EQ(foodDays, 28);
        EXPECT_EQ(Label(), "28");
        EXPECT_EQ(enemyPace, -1);
        EXPECT_EQ(PosOf(imgEnemies[1]), enemy);
    }
}

TEST_F(TarvikTurn, AShipOnAFinishCellShowsTheWinWindowAtEveryKeyThatLeavesItThere) {
    // One Left press moves the ship onto the finish at (0, 0).
    Put(imgShip, {0, 1});
    ModalAnswers answers;
    // Closed without its button (as by the system's close key): no new level.
    for (int i = 0; i < 3; ++i) answers.Then([](QWidget* w) {
        EXPECT_EQ(w, Ended);
        Ended->Close();
    });
    PressKey(Qt::Key_Left);
    EXPECT_EQ(PosOf(imgShip), At(0, 0));
    EXPECT_EQ(foodDays, 27) << "the move onto the finish counts";
    PressKey(Qt::Key_A);
    PressKey(Qt::Key_Left);  // into the edge
    EXPECT_EQ(answers.Opened().size(), 3u);
    EXPECT_EQ(foodDays, 27);
    // Down moves the ship to (1, 0), off the finish.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(answers.Opened().size(), 3u) << "a counted move off the finish shows nothing";
    EXPECT_EQ(foodDays, 26);
}

TEST_F(TarvikTurn, TheWinButtonBuildsTheNextLevelAndTheKeyPressGoesOnThere) {
    Put(imgShip, {0, 8});
    enemyPace = -1;  // odd: the new level's enemies move at once
    const auto oldShip = imgShip;
    ModalAnswers answers;
    answers.Then([&](QWidget* w) {
        EXPECT_EQ(w, Ended);
        // The new level puts its enemy at (1, 2) and its ship at (6, 6).
        platform::testing::FeedRandom(Draws(OpenSea({1, 2}, {6, 6})));
        Click(Ended->Lets);
    });
    PressKey(Qt::Key_Right);
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_FALSE(Ended->Visible());
    // The new level replaces the ship image with a new object.
    EXPECT_NE(imgShip, oldShip);
    EXPECT_EQ(PosOf(imgShip), At(6, 6));
    EXPECT_EQ(foodDays, 27) << "the key press counts against the new level";
    EXPECT_EQ(Label(), "27");
    // Since the pace goes from -1 to -2, the enemy takes two steps, from (1, 2) to (3, 2).
    EXPECT_EQ(PosOf(imgEnemies[1]), At(3, 2)) << "two steps down towards the new ship";
    EXPECT_EQ(enemyPace, -2);
}

TEST_F(TarvikTurn, WinTextsFollowTheDifficultyAtTheWin) {
    const char* texts[] = {"Признайтесь, это было не сложно ;)", "Такая победа — большое достижение! Поздравляю!",
                           "НЕВЕРОЯТНО!!! Лишь еденицы из тысяч способны на это!"};
    for (int d = 1; d <= 3; ++d) {
        // Difficulty d selects texts[d - 1].
        SG->difficulty = static_cast<std::uint8_t>(d);
        ModalAnswers answers;
        answers.Then([&](QWidget*) {
            EXPECT_EQ(Ended->Title->Caption(), QString::fromUtf8("Вы смогли!!! Вы победили!"));
            EXPECT_EQ(Ended->lblInf->Caption(), QString::fromUtf8(texts[d - 1]));
            EXPECT_EQ(Ended->Lets->Caption(), QString::fromUtf8("Я смогу повторить!"));
            EXPECT_EQ(Ended->Lets->Font().Height, 17);
            EXPECT_EQ(Ended->Left(), 489);
            EXPECT_EQ(Ended->Top(), 207);
            Ended->Close();
        });
        // Win is called directly, so no key press and no move take part.
        SG->Win();
        EXPECT_EQ(answers.Opened().size(), 1u);
    }
    EXPECT_EQ(enemyCount, 1) << "the level in play keeps its enemies";
}

TEST_F(TarvikTurn, MovingOntoAnEnemyIsNoCaptureButItsNextTwoStepsCapture) {
    // The enemy sits directly above the ship, and Up moves the ship onto the enemy's cell.
    Put(imgEnemies[1], {3, 4});
    Put(imgShip, {4, 4});
    enemyPace = -1;
    ModalAnswers answers;
    answers.Then([&](QWidget* box) {
        // The enemy stepped off and came back: down first, then onto the ship.
        EXPECT_EQ(PosOf(imgEnemies[1]), PosOf(imgShip));
        // Yes to the loss question builds the next level: its enemy at (1, 7) and its ship at (6,
        // 1).
        ClickWithNextLevel("Yes", OpenSea({1, 7}, {6, 1}))(box);
    });
    PressKey(Qt::Key_Up);
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_EQ(answers.Opened()[0].title, kLossCaption);
    EXPECT_EQ(answers.Opened()[0].text, QString::fromUtf8("Вы проиграли! Желаете начать заново?"));
    EXPECT_EQ(PosOf(imgEnemies[1]), At(1, 7)) << "the new level's enemies do not move in that key press";
    EXPECT_EQ(PosOf(imgShip), At(6, 1));
    EXPECT_EQ(foodDays, 28);
    EXPECT_EQ(Label(), "28") << "the label shows the food of the level in play";
    EXPECT_EQ(enemyPace, -2);
    EXPECT_FALSE(caughtFlag);
}

TEST_F(TarvikTurn, ACaptureByTheFirstOfThreeEnemiesEndsTheEnemyMove) {
    SG->difficulty = 3;
    // The enemies are stored in imgEnemies[1] to imgEnemies[3], in the order they are listed here.
    Build({0, {{1, 4}, {0, 2}, {1, 7}}, {6, 4}, Islands({}, {3, 9})});
    Put(imgShip, {2, 5});
    enemyPace = -1;
    const TCellOrigin second = PosOf(imgEnemies[2]), third = PosOf(imgEnemies[3]);
    ModalAnswers answers;
    // The loss question is answered No; the check inside the farewell box shows that enemies 2 and
    // 3 have not stepped, even before the box closes.
    answers.ThenClick("No").Then([&](QWidget* box) {
        EXPECT_EQ(PosOf(imgEnemies[2]), second);
        EXPECT_EQ(PosOf(imgEnemies[3]), third);
        Click(FindButton(box, "OK"));
    });
    PressKey(Qt::Key_Left);  // onto (2, 4), next to enemy 1
    ASSERT_EQ(answers.Opened().size(), 2u) << "one loss question, then the farewell, nothing more";
    EXPECT_EQ(answers.Opened()[0].title, kLossCaption);
    EXPECT_EQ(answers.Opened()[1].text, kFarewell);
    EXPECT_EQ(answers.Opened()[1].title, QString::fromUtf8("Тальвира."));
    EXPECT_EQ(PosOf(imgEnemies[2]), second);
    EXPECT_EQ(PosOf(imgEnemies[3]), third);
    EXPECT_TRUE(app_->Terminated());
    EXPECT_FALSE(SG->Visible());
}

TEST_F(TarvikTurn, SurrenderYesWithAnOddPaceMovesTheNewEnemiesAtOnce) {
    // With zero days, Left raises the mutiny question; Yes to it surrenders, which leads straight
    // to the loss question.
    foodDays = 0;
    enemyPace = -1;
    ModalAnswers answers;
    // Yes to the loss question lays out a level with its enemy at (0, 2) and its ship at (6, 2).
    answers.ThenClick("Yes").Then(ClickWithNextLevel("Yes", OpenSea({0, 2}, {6, 2})));
    PressKey(Qt::Key_Left);
    ASSERT_EQ(answers.Opened().size(), 2u);
    EXPECT_EQ(answers.Opened()[0].title, kMutinyCaption);
    EXPECT_EQ(answers.Opened()[1].title, kLossCaption);
    EXPECT_EQ(foodDays, 28) << "the decrement belonged to the old level";
    EXPECT_EQ(Label(), "28");
    // The pace goes from -1 to -2, so the new enemy takes two steps down, from (0, 2) to (2, 2).
    EXPECT_EQ(PosOf(imgEnemies[1]), At(2, 2));
    EXPECT_EQ(enemyPace, -2);
}

TEST_F(TarvikTurn, ANoToTheLossQuestionEndsTheKeyPressThere) {
    foodDays = 0;
    enemyPace = -1;
    const TCellOrigin enemy = PosOf(imgEnemies[1]);
    ModalAnswers answers;
    // The answers are Yes to the mutiny question, No to the loss question, and OK to the farewell.
    answers.ThenClick("Yes").ThenClick("No").ThenClick("OK");
    PressKey(Qt::Key_Left);
    ASSERT_EQ(answers.Opened().size(), 3u);
    EXPECT_EQ(answers.Opened()[2].text, kFarewell);
    EXPECT_TRUE(app_->Terminated());
    EXPECT_EQ(PosOf(imgEnemies[1]), enemy) << "no enemy step after the farewell";
}

TEST_F(TarvikTurn, ABoardWithoutALevelIgnoresKeys) {
    // The program is torn down so it can start again without the enemy picture.
    app_.reset();
    InitializeUnits();
    // Without this picture, the start shows one box, answered OK, and lays out no level.
    std::filesystem::remove(Src("enemy.jpg"));
    ModalAnswers answers;
    answers.ThenClick("OK");
    StartProgram();
    ASSERT_EQ(answers.Opened().size(), 1u);
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_A);
    EXPECT_EQ(imgShip, nullptr);
    EXPECT_EQ(enemyPace, 0);
}

TEST_F(TarvikTurn, ActivationRestoresTheAlphaValues) {
    // Both windows are left partly transparent, so the test can show that activating them restores
    // full opacity.
    TopMenu->SetAlphaBlendValue(29);
    SG->SetAlphaBlendValue(40);
    TopMenu->Activate();
    SG->Activate();
    EXPECT_EQ(TopMenu->AlphaBlendValue(), 255);
    EXPECT_EQ(SG->AlphaBlendValue(), 255);
}

TEST_F(TarvikTurn, AKeyOnTheTopBarHandsTheKeyboardBackToTheBoard) {
    TopMenu->Activate();
    const TCellOrigin ship = PosOf(imgShip);
    // The key goes to the top bar, not to the board.
    QTest::keyClick(TopMenu, Qt::Key_Left);
    EXPECT_EQ(app_->ActiveForm(), SG);
    EXPECT_EQ(PosOf(imgShip), ship) << "the key that hands back does not move the ship";
}

TEST_F(TarvikTurn, TheWinWindowIsAnEllipseDraggedByItsGradient) {
    // The corner points lie outside the drawn shape and the middle point lies inside it.
    const QRegion shape = Ended->DrawnRegion();
    EXPECT_FALSE(shape.contains(QPoint(2, 2)));
    EXPECT_TRUE(shape.contains(QPoint(297, 200)));
    EXPECT_FALSE(shape.contains(QPoint(592, 107)));
    const QPoint start(Ended->Left(), Ended->Top());
    QTest::mousePress(Ended->grad, Qt::LeftButton, Qt::NoModifier, QPoint(300, 30));  // (295, 25) in the window
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), Ended->mapToGlobal(QPointF(340, 55)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Ended, &move);
    QTest::mouseRelease(Ended, Qt::LeftButton, Qt::NoModifier, QPoint(340, 55));
    // The press was at (295, 25) in the window and the move reached (340, 55), so the window moves
    // by (45, 30).
    EXPECT_EQ(QPoint(Ended->Left(), Ended->Top()), start + QPoint(45, 30));

    // A press on a label or on the button does not drag.
    for (QWidget* w : std::initializer_list<QWidget*>{Ended->Title, Ended->lblInf, Ended->Lets}) {
        const QPoint at(Ended->Left(), Ended->Top());
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The move is 55 pixels further in each direction than the press, which would shift the
        // window if the press had started a drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(60, 60), w->mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Ended, &drag);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(QPoint(Ended->Left(), Ended->Top()), at);
    }
}

}  // namespace
