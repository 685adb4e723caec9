// The dialogs are created after the main window's first paint, in the program's order, and
// no input can reach a handler of the main window before they exist.
#include "GameWindowTest.h"

using namespace gametest;
using namespace game;
using platform::TForm;

namespace {

// A fresh program whose message loop has not run yet: nothing is painted.
class NotYetPainted : public GameWindow {
protected:
    void SetUp() override {
        app = std::make_unique<platform::TApplication>();
        Restart();
    }
    void Restart() {
        app.reset();
        app = std::make_unique<platform::TApplication>();
        InitializeUnits();
        CreateWindows(*app);
    }
    // The modal window that opens is logged by name and closed by its close box.
    void CloseWhatOpens() {
        answers.Then([this](QWidget* modal) {
            opened.push_back(NameOf(modal));
            modal->close();
        });
    }
    std::vector<TForm*> ProgramOrder() const { return {start, Border, island, found, GameEnd, Setting, eatF, Exitt}; }
};

TEST_F(NotYetPainted, TheDialogsFollowTheFirstPaintInTheProgramsOrder) {
    EXPECT_EQ(app->Forms(), std::vector<TForm*>{start});
    EXPECT_EQ(app->MainForm(), start);
    EXPECT_EQ(Border, nullptr);
    EXPECT_EQ(Exitt, nullptr);
    frameYes = -1;  // the exit dialog's creation handler sets it

    // The windows that exist when the main window paints first: the paint is not held up.
    struct FirstPaint : QObject {
        std::size_t forms = 0;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint && forms == 0 && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == start)
                forms = Application()->Forms().size();
            return false;
        }
        static platform::TApplication* Application() { return platform::Application; }
    } firstPaint;
    qApp->installEventFilter(&firstPaint);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(start));
    testsupport::ProcessEvents();
    qApp->removeEventFilter(&firstPaint);
    EXPECT_EQ(firstPaint.forms, 1u);

    ASSERT_EQ(app->Forms(), ProgramOrder());
    EXPECT_EQ(frameYes, 1);
    EXPECT_EQ(app->MainForm(), start);
    for (TForm* dialog : ProgramOrder()) {
        EXPECT_FALSE(dialog->windowIcon().isNull()) << NameOf(dialog);
        if (dialog != start) {
            EXPECT_FALSE(dialog->Visible()) << NameOf(dialog);
        }
    }
    // Nothing is created twice.
    Press(Qt::Key_Down);
    EXPECT_EQ(app->Forms(), ProgramOrder());
}

TEST_F(NotYetPainted, InputBeforeTheFirstPaintFindsTheDialogsCreated) {
    const struct {
        const char* input;
        std::function<void()> deliver;
        const char* dialog;
    } cases[] = {
        // The ship at the top edge: the key opens the edge dialog.
        {"Up at the edge",
         [] {
             Place(start->imgPir, CellOrigin(0, 0));
             QTest::keyClick(start->KeyControl, Qt::Key_Up);
         },
         "Border"},
        {"click on the exit button", [] { QTest::mouseClick(start->lbl3, Qt::LeftButton); }, "Exitt"},
        {"click on the settings button", [] { QTest::mouseClick(start->lbl4, Qt::LeftButton); }, "Setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Restart();
        opened.clear();
        ASSERT_EQ(Border, nullptr);
        CloseWhatOpens();
        c.deliver();
        EXPECT_EQ(opened, std::vector<std::string>{c.dialog});
        EXPECT_EQ(app->Forms(), ProgramOrder());
    }
}

}  // namespace
