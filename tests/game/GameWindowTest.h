#pragma once
// A fresh game in-process for every test: all eight windows and the units' state, with the
// modal windows answered through their real buttons and the player's keys pressed for real.
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "food.h"
#include "index.h"
#include "rules.h"

#include "platform/Random.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

using game::CellOrigin;
using game::TCellOrigin;

inline TCellOrigin PositionOf(const platform::TControl* c) { return {c->Top(), c->Left()}; }

inline void Place(platform::TControl* c, TCellOrigin p) { c->SetBounds(p.Left, p.Top, c->Width(), c->Height()); }

inline std::string Text(const QString& s) { return s.toStdString(); }

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::ClearRandomFeed();
        app = std::make_unique<platform::TApplication>();
        game::InitializeUnits();
        game::CreateWindows(*app);
        testsupport::ProcessEvents();
    }

    void TearDown() override {
        EXPECT_EQ(answers.Pending(), 0) << "a dialog that was to be answered never opened";
        platform::testing::ClearRandomFeed();
        app.reset();
    }

    // The next modal window must be `expected`; `act` answers it. Each opening is logged by
    // the window's name.
    void Expect(platform::TForm* expected, std::function<void()> act) {
        answers.Then([this, expected, act](QWidget* modal) {
            opened.push_back(NameOf(modal));
            EXPECT_EQ(modal, expected) << "opened " << opened.back();
            testsupport::ProcessEvents();  // the dialog takes the keyboard
            act();
            // Every answer closes its dialog; one left open would hold the test for ever.
            if (modal->isVisible()) {
                ADD_FAILURE() << NameOf(modal) << " is still open after its answer";
                modal->close();
            }
        });
    }
    void ExpectClick(platform::TForm* expected, platform::TControl* button) {
        Expect(expected, [button] { testsupport::Click(button->Widget()); });
    }
    void ExpectCloseBox(platform::TForm* expected) {
        Expect(expected, [expected] { expected->close(); });
    }

    static std::string NameOf(const QWidget* w) {
        using namespace game;
        if (w == start) return "start";
        if (w == Border) return "Border";
        if (w == island) return "island";
        if (w == found) return "found";
        if (w == GameEnd) return "GameEnd";
        if (w == Setting) return "Setting";
        if (w == eatF) return "eatF";
        if (w == Exitt) return "Exitt";
        return "?" + w->windowTitle().toStdString();
    }

    // A real key press on the widget that holds the keyboard.
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { testsupport::PressKey(key, mods); }

    static TCellOrigin Ship() { return PositionOf(game::start->imgPir); }
    static void PutShip(int row, int column) { Place(game::start->imgPir, CellOrigin(row, column)); }
    static platform::TImage* Enemy(int n) {
        return n == 1 ? game::start->imgU1 : n == 2 ? game::start->imgU2 : game::start->imgU3;
    }
    static void PutEnemy(int n, TCellOrigin p) { Place(Enemy(n), p); }
    static void SetClock(int foodDays, int halfDay, int turns) { game::gameClock = {foodDays, halfDay, turns}; }
    static std::string FoodLabel() { return Text(game::start->lbl5->Caption()); }

    // The state a new game starts in.
    static void ExpectNewGame(int difficulty = 2) {
        using namespace game;
        EXPECT_EQ(Ship(), CellOrigin(4, 0));
        EXPECT_EQ(PositionOf(start->imgU1), CellOrigin(4, 8));
        EXPECT_EQ(gameClock.foodDays, 12);
        EXPECT_EQ(gameClock.halfDay, 8);
        EXPECT_EQ(gameClock.turns, 0);
        EXPECT_EQ(enemyPass, 0);
        EXPECT_EQ(FoodLabel(), "На 12 дней");
        EXPECT_EQ(start->imgU2->Visible(), difficulty >= 3);
        EXPECT_EQ(start->imgU3->Visible(), difficulty >= 4);
    }

    std::unique_ptr<platform::TApplication> app;
    testsupport::ModalAnswers answers;
    std::vector<std::string> opened;  // the modal windows, in the order they opened
};

}  // namespace gametest
