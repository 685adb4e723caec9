// Windows created once the windows shown at start-up have painted: in the program's order,
// before any input is delivered, and a failure among them ends the program as one of start-up
// does.
#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/Forms.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

std::vector<std::string> journal;

class TMain : public TForm {
public:
    TMain() {
        OnKeyDown = [](TObject*, Word&, TShiftState) {
            journal.push_back("key, " + std::to_string(Application->Forms().size()) + " windows");
        };
    }
};

class TLater : public TForm {
public:
    TLater() {
        OnCreate = [](TObject*) { journal.push_back("create " + std::to_string(Application->Forms().size())); };
    }
};

TMain* mainForm = nullptr;
TForm* menu = nullptr;
TLater* first = nullptr;
TLater* second = nullptr;

class FormsLater : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        app = std::make_unique<TApplication>();
        app->SetTitle("Probe");
    }
    void TearDown() override { app.reset(); }
    // The main window, shown, with the rest owed; `fail` makes the second creation throw.
    void StartUp(bool fail) {
        app->CreateForm(mainForm);
        app->CreateFormsLater([this, fail] {
            app->CreateForm(first);
            if (fail) throw EPlatformError("Cannot open file \"x\". No such file or directory");
            app->CreateForm(second);
        });
        mainForm->Show();
    }
    std::unique_ptr<TApplication> app;
};

TEST_F(FormsLater, FollowTheFirstPaintInOrderOnce) {
    StartUp(false);
    EXPECT_TRUE(app->FormsOwed());
    EXPECT_EQ(app->Forms().size(), 1u);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(mainForm));
    ProcessEvents();
    EXPECT_FALSE(app->FormsOwed());
    EXPECT_EQ(journal, (std::vector<std::string>{"create 2", "create 3"}));
    EXPECT_EQ(app->Forms(), (std::vector<TForm*>{mainForm, first, second}));
    EXPECT_EQ(app->MainForm(), mainForm);
    app->CreateOwedForms();
    QTest::keyClick(mainForm, Qt::Key_A);
    EXPECT_EQ(app->Forms().size(), 3u);
}

TEST_F(FormsLater, WaitForEveryWindowShownToPaint) {
    // A second window shown at start-up, as a menu over the main window: the main window's
    // paint alone (the server exposes windows one by one) does not make the owed windows.
    StartUp(false);
    app->CreateForm(menu);
    menu->Show();
    QPaintEvent paint(mainForm->rect());
    QCoreApplication::sendEvent(mainForm, &paint);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(app->FormsOwed());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    ProcessEvents();
    EXPECT_FALSE(app->FormsOwed());
    EXPECT_EQ(journal, (std::vector<std::string>{"create 3", "create 4"}));
}

TEST_F(FormsLater, InputBeforeThePaintFindsThemCreated) {
    StartUp(false);
    QTest::keyClick(mainForm, Qt::Key_A);
    EXPECT_EQ(journal, (std::vector<std::string>{"create 2", "create 3", "key, 3 windows"}));
}

TEST_F(FormsLater, AFailureIsShownEndsWithExitCodeOneAndHoldsBackTheInput) {
    // Found by the first paint, inside the message loop.
    {
        ModalAnswers answers;
        answers.ThenClick("OK");
        const int code = app->Execute([this] { StartUp(true); });
        EXPECT_EQ(code, 1);
        ASSERT_EQ(answers.Opened().size(), 1u);
        EXPECT_EQ(answers.Opened()[0].title, "Probe");
        EXPECT_EQ(answers.Opened()[0].text, "Cannot open file \"x\". No such file or directory");
        EXPECT_TRUE(app->Terminated());
        EXPECT_EQ(second, nullptr);
    }
    // Found by input before the paint: the input never reaches the handler.
    SetUp();
    ModalAnswers answers;
    answers.ThenClick("OK");
    StartUp(true);
    QTest::keyClick(mainForm, Qt::Key_A);
    QTest::keyClick(mainForm, Qt::Key_B);
    EXPECT_EQ(journal, std::vector<std::string>{"create 2"});
    EXPECT_EQ(answers.Opened().size(), 1u);
    EXPECT_TRUE(app->Terminated());
}

}  // namespace
