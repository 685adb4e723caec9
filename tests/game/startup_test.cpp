// Start-up makes every window in the program's order before the message loop runs: a handler
// of the main window can reach any dialog from the first event on.
#include "GameWindowTest.h"

using namespace gametest;
using namespace game;
using platform::TForm;

namespace {

// A fresh program whose message loop has not run yet.
class BeforeTheLoop : public GameWindow {
protected:
    void SetUp() override {
        app = std::make_unique<platform::TApplication>();
        frameYes = -1;  // the exit dialog's creation handler sets it
        InitializeUnits();
        CreateWindows(*app);
    }
};

TEST_F(BeforeTheLoop, EveryWindowIsMadeInTheProgramsOrder) {
    const std::vector<TForm*> order{start, Border, island, found, GameEnd, Setting, eatF, Exitt};
    EXPECT_EQ(app->Forms(), order);
    EXPECT_EQ(app->MainForm(), start);
    EXPECT_EQ(frameYes, 1);
    for (TForm* form : order) {
        EXPECT_FALSE(form->windowIcon().isNull()) << NameOf(form);
        EXPECT_EQ(form->Visible(), form == start) << NameOf(form);
    }
}

}  // namespace
