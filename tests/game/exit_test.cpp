// The exit dialog: translucent, two faces animated on their timers while their button was
// the last under the mouse, Esc and Enter on "Нет", and "Да" ending the program.
#include "GameWindowTest.h"

#include "platform/Resources.h"

#include <QElapsedTimer>

using namespace gametest;
using namespace game;
using platform::TImage;

namespace {

class ExitDialog : public GameWindow {
protected:
    void Open(std::function<void()> act) {
        Expect(Exitt, std::move(act));
        testsupport::Click(start->lbl3);
    }
    static std::vector<TImage*> NoFrames() { return {Exitt->img, Exitt->img2, Exitt->img3}; }
    static std::vector<TImage*> YesFrames() {
        return {Exitt->img11, Exitt->img12, Exitt->img13, Exitt->img14, Exitt->img15, Exitt->img16};
    }
    // The one frame of a face that shows (-1 when none or several do).
    static int Shown(const std::vector<TImage*>& frames) {
        int shown = -1;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i]->Visible()) continue;
            if (shown >= 0) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // A mouse move over `w`, delivered to it. (The offscreen platform would route a cursor
    // move to the main window beneath the dialog.)
    static void MouseTo(QWidget* w) {
        const QPointF pos = w->rect().center();
        QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    static void WaitUntil(const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QTest::qWait(10);
    }
};

TEST_F(ExitDialog, LayoutAsCreated) {
    EXPECT_TRUE(Exitt->AlphaBlend());
    EXPECT_EQ(Exitt->AlphaBlendValue(), 247);
    EXPECT_EQ(Text(Exitt->Label1->Caption()), "Вы действительно хотите выйти?");
    EXPECT_EQ(Text(Exitt->btnN->Caption()), "Нет");
    EXPECT_EQ(Text(Exitt->btnY->Caption()), "Да");
    EXPECT_FALSE(Exitt->btnN->icon().isNull());
    EXPECT_FALSE(Exitt->btnY->icon().isNull());
    EXPECT_LT(Exitt->btnY->Left(), Exitt->btnN->Left());  // Yes on the left
    EXPECT_EQ(Exitt->tmr1->Interval(), 180);
    EXPECT_EQ(Exitt->tmr2->Interval(), 100);
    EXPECT_FALSE(Exitt->tmr1->Enabled());
    EXPECT_FALSE(Exitt->tmr2->Enabled());
    EXPECT_EQ(Shown(NoFrames()), 1);   // img2
    EXPECT_EQ(Shown(YesFrames()), 0);  // img11
    EXPECT_EQ(frameNo, 0);
    EXPECT_EQ(frameYes, 1);
    // Each frame is as large as its picture.
    const struct {
        TImage* img;
        int w, h;
    } sizes[] = {{Exitt->img, 84, 78}, {Exitt->img2, 87, 82}, {Exitt->img3, 89, 81}, {Exitt->img16, 91, 88}};
    for (const auto& s : sizes) EXPECT_EQ(s.img->Widget()->size(), QSize(s.w, s.h));
}

// The frames are held as their stored bytes until first painted: each paints its own picture.
TEST_F(ExitDialog, EachFramePaintsItsPicture) {
    const struct {
        TImage* img;
        const char* picture;
    } frames[] = {{Exitt->img, ":/game/exit-no-1.jpg"},    {Exitt->img2, ":/game/exit-no-2.jpg"},
                  {Exitt->img3, ":/game/exit-no-3.jpg"},   {Exitt->img11, ":/game/exit-yes-1.jpg"},
                  {Exitt->img12, ":/game/exit-yes-2.jpg"}, {Exitt->img13, ":/game/exit-yes-3.jpg"},
                  {Exitt->img14, ":/game/exit-yes-4.jpg"}, {Exitt->img15, ":/game/exit-yes-5.jpg"},
                  {Exitt->img16, ":/game/exit-yes-6.jpg"}};
    for (const auto& f : frames) {
        const QImage painted = f.img->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(painted, platform::LoadPictureResource(f.picture)) << f.picture;
    }
}

TEST_F(ExitDialog, FacesStepThroughTheirFrames) {
    // No side: img, img2, img3, img2, img, ...; the first step replaces the stored img2.
    const int noCycle[] = {0, 1, 2, 1, 0, 1, 2, 1, 0};
    for (int expected : noCycle) {
        Exitt->tmr1Timer(Exitt->tmr1);
        EXPECT_EQ(Shown(NoFrames()), expected) << "frameNo " << frameNo;
    }
    // Yes side: img12 ... img16, img11, ...
    for (int step = 1; step <= 13; ++step) {
        Exitt->tmr2Timer(Exitt->tmr2);
        EXPECT_EQ(Shown(YesFrames()), step % 6) << "step " << step;
    }
}

TEST_F(ExitDialog, TheFaceOfTheLastButtonUnderTheMouseMoves) {
    Open([] {
        // Neither face moves until the mouse passes over a button.
        QTest::qWait(250);
        EXPECT_EQ(frameNo, 0);
        EXPECT_EQ(frameYes, 1);

        MouseTo(Exitt->btnY->Widget());
        EXPECT_TRUE(Exitt->tmr2->Enabled());
        EXPECT_FALSE(Exitt->tmr1->Enabled());
        MouseTo(Exitt->Label1->Widget());  // away: the crying goes on
        WaitUntil([] { return frameYes >= 4; }, 2000);
        EXPECT_GE(frameYes, 4);
        EXPECT_EQ(frameNo, 0);

        MouseTo(Exitt->btnN->Widget());
        const int stoppedAt = frameYes;
        EXPECT_TRUE(Exitt->tmr1->Enabled());
        EXPECT_FALSE(Exitt->tmr2->Enabled());
        WaitUntil([] { return frameNo >= 2; }, 2000);
        EXPECT_GE(frameNo, 2);
        EXPECT_EQ(frameYes, stoppedAt);
        EXPECT_EQ(Shown(YesFrames()), stoppedAt - 1);
        testsupport::Click(Exitt->btnN);
    });
    // Closing stops neither timer.
    EXPECT_TRUE(Exitt->tmr1->Enabled());
    EXPECT_FALSE(app->Terminated());
}

TEST_F(ExitDialog, EscAndEnterPressNo) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        Open([key] {
            EXPECT_EQ(QApplication::focusWidget(), Exitt->btnN);
            QTest::keyClick(QApplication::focusWidget(), key);
        });
        EXPECT_FALSE(Exitt->Visible());
        EXPECT_FALSE(app->Terminated());
    }
    // Esc presses "Нет" also while "Да" has the focus.
    Open([] {
        Exitt->btnY->setFocus();
        QTest::keyClick(Exitt->btnY, Qt::Key_Escape);
    });
    EXPECT_FALSE(Exitt->Visible());
    EXPECT_FALSE(app->Terminated());
    EXPECT_EQ(Ship(), CellOrigin(4, 0));
    EXPECT_EQ(gameClock.turns, 0);
}

TEST_F(ExitDialog, YesEndsTheProgram) {
    Open([] { testsupport::Click(Exitt->btnY); });
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(Exitt->Visible());
    EXPECT_EQ(opened, std::vector<std::string>{"Exitt"});
}

}  // namespace
