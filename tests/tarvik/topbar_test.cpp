// The top bar: its layout at the screen's width, the fades and which mouse handler runs
// which fade, the minimise of the whole program, and the key hand-back.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "settings.h"

#include "platform/ExtCtrls.h"
#include "support/WindowTest.h"
#include "tarvik/TarvikFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <vector>

using namespace platform;
using namespace testsupport;
using namespace tarviktest;
using namespace tarvik;

namespace {

// A real mouse move over the middle of a control.
void MoveOver(QWidget* w) {
    // The local point is the control's centre, and the global point is mapped from it so both
    // describe the same spot.
    const QPointF local = QPointF(w->rect().center());
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Leave(QWidget* w) {
    // A bare Leave event, as when the mouse moves off the control.
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// The fade state is read from which timer is on; the fade-out timer belongs to the background, not
// to TopMenu.
bool FadeInRuns() { return TopMenu->tmrFORvisible->Enabled(); }
bool FadeOutRuns() { return background->tmrVisibleTopMenu->Enabled(); }

class TarvikTopBar : public TarvikProgram {
protected:
    // The screen layout is cleared before the program is torn down.
    void TearDown() override {
        platform::testing::SetScreens(QRect(), QRect());
        TarvikProgram::TearDown();
    }
    // The timers are driven by hand so each tick is seen.
    void StopTimers() {
        // The three fade and minimise timers are turned off so the tests call each tick's handler
        // themselves.
        TopMenu->tmrFORvisible->SetEnabled(false);
        TopMenu->tmrFORminimize->SetEnabled(false);
        background->tmrVisibleTopMenu->SetEnabled(false);
    }
    // The opacities of background, GG, TopMenu, shadow and SG, in that order, compared as one
    // value.
    struct Alphas {
        int background, gg, top, shadow, sg;
        friend bool operator==(const Alphas&, const Alphas&) = default;
    };
    static Alphas Now() {
        return {background->AlphaBlendValue(), GG->AlphaBlendValue(), TopMenu->AlphaBlendValue(),
                shadow->AlphaBlendValue(), SG->AlphaBlendValue()};
    }
    // Runs minimise ticks until the timer stops; returns how many ran (at most `limit`).
    static int MinimizeTicks(int limit = 1000) {
        // Calls the minimise handler directly while its timer is on; limit stops a minimise that
        // never ends from hanging the test.
        int ticks = 0;
        while (TopMenu->tmrFORminimize->Enabled() && ticks < limit) {
            TopMenu->tmrFORminimizeTimer(TopMenu->tmrFORminimize);
            ++ticks;
        }
        return ticks;
    }
};

struct LayoutCase {
    // Expected left edges of the close, minimise, result and result-word controls for one screen
    // width.
    int screenWidth, close, minimise, result, resultWord;
};

class TarvikTopBarLayout : public TarvikTopBar, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TarvikTopBarLayout, LiesAcrossTheScreenWithItsCommandsAtTheRightEdge) {
    const LayoutCase c = GetParam();
    platform::testing::SetScreens(QRect(0, 0, c.screenWidth, 768), QRect(0, 0, c.screenWidth, 768));
    StartProgram();
    ASSERT_NE(TopMenu, nullptr);
    EXPECT_TRUE(TopMenu->Visible());
    // The bar spans the screen width at the top and is 145 px high.
    EXPECT_EQ(QRect(TopMenu->Left(), TopMenu->Top(), TopMenu->Width(), TopMenu->Height()),
              QRect(0, 0, c.screenWidth, 145));
    EXPECT_EQ(TopMenu->GiveVis->Width(), c.screenWidth);
    EXPECT_EQ(TopMenu->GiveVis->Height(), 49);
    // Each command's icon, hover image and label share one left edge.
    for (TControl* close : std::vector<TControl*>{TopMenu->imgClose, TopMenu->img2, TopMenu->lbl2})
        EXPECT_EQ(close->Left(), c.close);
    for (TControl* min : std::vector<TControl*>{TopMenu->imgMin, TopMenu->img1, TopMenu->lbl1})
        EXPECT_EQ(min->Left(), c.minimise);
    EXPECT_EQ(TopMenu->lblResult->Left(), c.result);
    EXPECT_EQ(TopMenu->img5->Left(), c.resultWord);
    // The close icon ends 22 px and the minimise icon 72 px from the right edge.
    EXPECT_EQ(c.screenWidth - (TopMenu->imgClose->Left() + TopMenu->imgClose->Width()), 22);
    EXPECT_EQ(c.screenWidth - (TopMenu->imgMin->Left() + TopMenu->imgMin->Width()), 72);
    EXPECT_FALSE(TopMenu->lblResult->Visible());
    EXPECT_FALSE(TopMenu->img5->Visible());
    for (TControl* hover : std::vector<TControl*>{TopMenu->img1, TopMenu->img2, TopMenu->img3})
        EXPECT_FALSE(hover->Visible());
    EXPECT_EQ(Hint(*TopMenu->lbl1), QString::fromUtf8("Свернуть игру"));
    EXPECT_EQ(Hint(*TopMenu->lbl2), QString::fromUtf8("Выйти"));
    EXPECT_EQ(Hint(*TopMenu->lbl3), QString::fromUtf8("Меню"));
    EXPECT_EQ(TopMenu->lbl2->toolTip(), QString::fromUtf8("Выйти"));
    // The food label shows the first level's 28 days.
    EXPECT_EQ(TopMenu->lblFood->Caption(), QStringLiteral("28"));  // the first level's food
    // Shown opaque, the fade-out starts at once.
    EXPECT_TRUE(FadeOutRuns());
    EXPECT_FALSE(FadeInRuns());
}

INSTANTIATE_TEST_SUITE_P(Screens, TarvikTopBarLayout,
                         ::testing::Values(LayoutCase{1024, 969, 919, 939, 884}, LayoutCase{1920, 1865, 1815, 1835, 1780}));

TEST_F(TarvikTopBar, FadeInClimbsByFifteenAndStopsOnTheStepAfterFullOpacity) {
    StartProgram();
    StopTimers();
    struct Case {
        int start;
        std::vector<int> expected;
    };
    std::vector<int> from29, from28;
    // From 29 each tick adds 15, giving 44 up to 239 (14 values), then 254, then 255 where 269
    // would exceed it, 16 values in all; from 28 it ends 238, 253, 255.
    for (int v = 44; v <= 239; v += 15) from29.push_back(v);
    from29.insert(from29.end(), {254, 255});
    for (int v = 43; v <= 238; v += 15) from28.push_back(v);
    from28.insert(from28.end(), {253, 255});
    for (const Case& c : {Case{29, from29}, Case{28, from28}}) {
        SCOPED_TRACE(c.start);
        TopMenu->SetAlphaBlendValue(c.start);
        // The fade-out is switched on first, so each fade-in tick is shown to switch it off.
        background->tmrVisibleTopMenu->SetEnabled(true);
        TopMenu->tmrFORvisible->SetEnabled(true);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            TopMenu->tmrFORvisibleTimer(TopMenu->tmrFORvisible);
            seen.push_back(TopMenu->AlphaBlendValue());
            EXPECT_FALSE(FadeOutRuns());
            EXPECT_TRUE(FadeInRuns());
        }
        EXPECT_EQ(seen, c.expected);
        // One more tick at 255 stops the fade-in, leaving the value at 255.
        TopMenu->tmrFORvisibleTimer(TopMenu->tmrFORvisible);
        EXPECT_EQ(TopMenu->AlphaBlendValue(), 255);
        EXPECT_FALSE(FadeInRuns());
    }
    EXPECT_EQ(from29.size(), 16u);
}

TEST_F(TarvikTopBar, FadeOutFallsByTwoToItsFloorAndGoesOnTicking) {
    StartProgram();
    StopTimers();
    struct Case {
        int start, steps, floor;
    };
    // Each tick subtracts 2 while the value is above 29: 255 − 2 × 113 = 29, but 254 − 2 × 113 =
    // 28, so the floor depends on the start's parity; 31 takes one step and 29 none.
    for (const Case& c : {Case{255, 113, 29}, Case{254, 113, 28}, Case{31, 1, 29}, Case{29, 0, 29}}) {
        SCOPED_TRACE(c.start);
        TopMenu->SetAlphaBlendValue(c.start);
        int steps = 0;
        // 200 ticks are more than any case needs, so extra ticks at the floor are shown to change
        // nothing.
        for (int tick = 0; tick < 200; ++tick) {
            const int before = TopMenu->AlphaBlendValue();
            background->tmrVisibleTopMenuTimer(background->tmrVisibleTopMenu);
            if (TopMenu->AlphaBlendValue() != before) {
                EXPECT_EQ(TopMenu->AlphaBlendValue(), before - 2);
                ++steps;
            }
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(TopMenu->AlphaBlendValue(), c.floor);
    }
}

TEST_F(TarvikTopBar, RealTimersFadeTheBarOutAndBackIn) {
    StartProgram();
    // Right after the start the bar fades out on its own...
    for (int i = 0; i < 400 && TopMenu->AlphaBlendValue() != 29; ++i) QTest::qWait(5);
    EXPECT_EQ(TopMenu->AlphaBlendValue(), 29);
    EXPECT_TRUE(FadeOutRuns());
    // ... and a move over the strip brings it back.
    MoveOver(TopMenu->GiveVis);
    for (int i = 0; i < 400 && FadeInRuns(); ++i) QTest::qWait(5);
    EXPECT_EQ(TopMenu->AlphaBlendValue(), 255);
    EXPECT_FALSE(FadeInRuns());
    EXPECT_FALSE(FadeOutRuns());
}

TEST_F(TarvikTopBar, EachMouseHandlerSelectsItsFadeAndHoverIcon) {
    StartProgram();
    StopTimers();
    enum class Fade { In, Out, Unchanged };
    struct Case {
        const char* name;
        QWidget* target;
        Fade fade;
        TControl* hover;  // shown by the move, hidden by the leave
    };
    // Moving over the strip, food controls or minimise starts the fade-in; over close or settings
    // it keeps the current fade; over the background it starts the fade-out.
    const std::vector<Case> cases{
        {"strip", TopMenu->GiveVis, Fade::In, nullptr},
        {"food label", TopMenu->lblFood, Fade::In, nullptr},
        {"food words", TopMenu->img4, Fade::In, nullptr},
        {"minimise", TopMenu->lbl1, Fade::In, TopMenu->img1},
        {"close", TopMenu->lbl2, Fade::Unchanged, TopMenu->img2},
        {"settings", TopMenu->lbl3, Fade::Unchanged, TopMenu->img3},
        {"background", background->img1, Fade::Out, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From each of the two fade states.
        for (bool fadingIn : {true, false}) {
            // Exactly one fade runs before each move, so each case is tried from both states.
            TopMenu->tmrFORvisible->SetEnabled(fadingIn);
            background->tmrVisibleTopMenu->SetEnabled(!fadingIn);
            MoveOver(c.target);
            // Unchanged keeps whichever fade was running before the move.
            const bool in = c.fade == Fade::In || (c.fade == Fade::Unchanged && fadingIn);
            EXPECT_EQ(FadeInRuns(), in);
            EXPECT_EQ(FadeOutRuns(), !in);
            // The hover image appears on the move and disappears on Leave.
            if (c.hover) {
                EXPECT_TRUE(c.hover->Visible());
                Leave(c.target);
                EXPECT_FALSE(c.hover->Visible());
            }
        }
    }
}

TEST_F(TarvikTopBar, MinimiseFadesEveryWindowIn63TicksThenMinimisesTheProgram) {
    StartProgram();
    StopTimers();
    TopMenu->SetAlphaBlendValue(255);  // the fade-out may have ticked meanwhile
    const Alphas usual = Now();
    // The normal values before minimising: every window opaque, the overlay at 150.
    ASSERT_EQ(usual, (Alphas{255, 255, 255, 150, 255}));
    Click(TopMenu->lbl1);
    EXPECT_TRUE(TopMenu->tmrFORminimize->Enabled());
    TopMenu->tmrFORminimize->SetEnabled(false);  // driven by hand below
    TopMenu->tmrFORminimize->SetEnabled(true);
    // Each tick lowers the windows by 4: 255 − 4 × 62 = 7.
    for (int tick = 1; tick <= 62; ++tick) TopMenu->tmrFORminimizeTimer(TopMenu->tmrFORminimize);
    EXPECT_EQ(Now(), (Alphas{7, 7, 7, 2, 7}));
    EXPECT_TRUE(TopMenu->tmrFORminimize->Enabled());
    EXPECT_FALSE(SG->Minimized());
    // The 63rd tick: background at 3 ends it; the board's activation sets the values back
    // before the board's own step, and the whole program is minimised.
    TopMenu->tmrFORminimizeTimer(TopMenu->tmrFORminimize);
    EXPECT_FALSE(TopMenu->tmrFORminimize->Enabled());
    // On the 63rd tick the background reaches 7 − 4 = 3 and the minimise ends; SG's activation
    // resets everything first, so SG's own step leaves it at 255 − 4 = 251.
    EXPECT_EQ(Now(), (Alphas{255, 255, 255, 150, 251}));
    EXPECT_EQ(app_->ActiveForm(), nullptr);
    for (TForm* f : std::vector<TForm*>{background, shadow, GG, TopMenu, SG}) EXPECT_TRUE(f->Minimized());
}

TEST_F(TarvikTopBar, ASecondClickChangesNothingAndAnActivationLengthensTheMinimise) {
    StartProgram();
    StopTimers();
    Click(TopMenu->lbl1);
    // A second click after 10 ticks leaves the opacities as they are, and 53 more ticks finish the
    // minimise, 10 + 53 = 63, so the count does not start over.
    for (int tick = 0; tick < 10; ++tick) TopMenu->tmrFORminimizeTimer(TopMenu->tmrFORminimize);
    const Alphas after10 = Now();
    Click(TopMenu->lbl1);
    EXPECT_EQ(Now(), after10);
    EXPECT_EQ(MinimizeTicks(), 53);
    ProcessEvents();

    // Restored; an activation of the board 20 ticks into the next minimise starts it over.
    background->Restore();
    ProcessEvents();
    // TopMenu is made active first, so setting SG active after 20 ticks counts as an activation of
    // SG.
    app_->SetActiveForm(TopMenu);
    Click(TopMenu->lbl1);
    for (int tick = 0; tick < 20; ++tick) TopMenu->tmrFORminimizeTimer(TopMenu->tmrFORminimize);
    app_->SetActiveForm(SG);
    // SG's activation set the background back to 255, so a full 63 ticks are needed again.
    EXPECT_EQ(Now().background, 255);
    EXPECT_EQ(MinimizeTicks(), 63);
}

TEST_F(TarvikTopBar, AMinimiseBegunAtThreeEndsOnItsFirstTick) {
    StartProgram();
    StopTimers();
    // Starting at 3, one tick is enough to end the minimise.
    background->SetAlphaBlendValue(3);
    GG->SetAlphaBlendValue(3);
    Click(TopMenu->lbl1);
    EXPECT_EQ(MinimizeTicks(), 1);
    EXPECT_TRUE(background->Minimized());
}

TEST_F(TarvikTopBar, RestoringOneWindowBringsBackAllAtFullOpacityWithTheBoardActive) {
    StartProgram();
    StopTimers();
    Click(TopMenu->lbl1);
    MinimizeTicks();
    ProcessEvents();
    // SG's step came after the activation, so SG alone stays at 251 until a restore.
    EXPECT_EQ(SG->AlphaBlendValue(), 251);  // its step came after the activation
    background->Restore();
    ProcessEvents();
    // Restoring the background restores all five windows, makes SG active and sets the normal
    // opacities again.
    for (TForm* f : std::vector<TForm*>{background, shadow, GG, TopMenu, SG}) EXPECT_FALSE(f->Minimized());
    EXPECT_EQ(app_->ActiveForm(), SG);
    EXPECT_EQ(Now(), (Alphas{255, 255, 255, 150, 255}));
}

TEST_F(TarvikTopBar, AMinimiseEndingWhileTheSettingsAreOpenLeavesTheBoardHidden) {
    StartProgram();
    StopTimers();
    // The settings command shows Setting and hides SG.
    Click(TopMenu->lbl3);
    ASSERT_TRUE(Setting->Visible());
    ASSERT_FALSE(SG->Visible());
    TopMenu->tmrFORminimize->SetEnabled(true);
    // The minimise still takes 63 ticks, but SG stays hidden and is not made active.
    EXPECT_EQ(MinimizeTicks(), 63);
    EXPECT_FALSE(SG->Visible());
    EXPECT_NE(app_->ActiveForm(), SG);
    EXPECT_TRUE(Setting->Minimized());
    // The window system's report of the minimise is handled before the restore.
    ProcessEvents();  // the window system's own word on the minimise
    Setting->Restore();
    ProcessEvents();
    EXPECT_FALSE(SG->Visible());
    EXPECT_EQ(app_->ActiveForm(), Setting);
    // The board comes back when the settings close.
    Click(Setting->btn1);
    EXPECT_TRUE(SG->Visible());
    EXPECT_EQ(app_->ActiveForm(), SG);
}

TEST_F(TarvikTopBar, AKeyOnTheBarHandsBackToTheBoardWithoutMovingTheShip) {
    StartProgram();
    StopTimers();
    const auto before = PosOf(imgShip);
    // TopMenu is made both the program's active form and activated, as if it held the keyboard.
    app_->SetActiveForm(TopMenu);
    TopMenu->Activate();
    Word key = VK_LEFT;
    // A left-arrow key on TopMenu only hands the keyboard back to SG; the ship does not move.
    TopMenu->DispatchKey(nullptr, key, 0);
    EXPECT_EQ(app_->ActiveForm(), SG);
    EXPECT_EQ(PosOf(imgShip), before);

    // While the settings are open the hidden board stays hidden.
    Click(TopMenu->lbl3);
    // With the settings open the same key leaves SG hidden and inactive.
    TopMenu->DispatchKey(nullptr, key, 0);
    EXPECT_FALSE(SG->Visible());
    EXPECT_NE(app_->ActiveForm(), SG);
}

TEST_F(TarvikTopBar, TheCloseCommandSaysFarewellAndEndsTheProgram) {
    StartProgram();
    StopTimers();
    ModalAnswers answers;
    // One OK is queued for the farewell message.
    answers.ThenClick("OK");
    Click(TopMenu->lbl2);
    ASSERT_EQ(answers.Opened().size(), 1u);
    // The same farewell text SG's close shows.
    EXPECT_EQ(answers.Opened()[0].text, QString::fromUtf8("Спасибо за игру! Надеюсь, вам что-нибудь понравилось!"));
    EXPECT_TRUE(app_->Terminated());
}

}  // namespace
