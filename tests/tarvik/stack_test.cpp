// Start-up, the stack of windows, the main menu, the hand-back of the keyboard to the board,
// and the board's activation and close over the whole stack.
#include "GetResultat.h"
#include "Menu.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "settings.h"

#include "platform/Resources.h"
#include "support/WindowTest.h"
#include "tarvik/TarvikFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QTest>

#include <string>
#include <vector>

using namespace platform;
using namespace testsupport;
using namespace tarviktest;
using namespace tarvik;

namespace {

// The exact text the closing test expects in the one message box that opens when SG is closed; it
// is compared whole against the recorded modal, so any change to the message must be made here
// too.
const QString kFarewell = QString::fromUtf8("Спасибо за игру! Надеюсь, вам что-нибудь понравилось!");

// Built from the form's own Left/Top/Width/Height accessors rather than QWidget::geometry(), so
// the layout checks compare what the form itself reports.
QRect Frame(const TForm* w) { return QRect(w->Left(), w->Top(), w->Width(), w->Height()); }

// A key press delivered to the window that the program holds active, as the window system
// delivers it to the active window.
void KeyOnActiveWindow(Qt::Key key) {
    // An ASSERT in a void helper only returns from the helper, so a null active form skips the key
    // press here but the calling test goes on and fails on its own checks.
    ASSERT_NE(Application->ActiveForm(), nullptr);
    QTest::keyClick(Application->ActiveForm(), key);
    // Queued events run before the caller checks, so activation changes and other reactions to the
    // key have settled.
    ProcessEvents();
}

// The four font properties the hover test compares; the defaulted == lets one EXPECT_EQ check all
// four and print both sides on failure.
struct Style {
    TColor colour;
    bool bold, italic, strikeOut;
    friend bool operator==(const Style&, const Style&) = default;
};

// Shared fixture for this file; the screen layout set by the parameterised tests is cleared only
// after the program is torn down, so it does not carry into the next test.
class TarvikStack : public TarvikProgram {
protected:
    void TearDown() override {
        TarvikProgram::TearDown();
        platform::testing::SetScreens({}, {});
    }
};

// ---- Start-up ----

TEST_F(TarvikStack, StartUpCreatesTheWindowsInOrderAndShowsTheMenuPhase) {
    // StartToMenu stops in the menu phase, which is why GG, TopMenu and SG must still be null
    // below.
    StartToMenu();
    // Forms() is compared as a sequence, so the creation order is part of what is tested, not just
    // the set of windows.
    const std::vector<TForm*> expected{background, shadow, MainMenu, Setting, Ended};
    EXPECT_EQ(app_->Forms(), expected);
    EXPECT_EQ(app_->MainForm(), background);
    EXPECT_EQ(app_->Title(), QString::fromUtf8("Тальвира."));
    EXPECT_EQ(GG, nullptr);
    EXPECT_EQ(TopMenu, nullptr);
    EXPECT_EQ(SG, nullptr);

    EXPECT_TRUE(background->Visible());
    EXPECT_FALSE(background->windowFlags() & Qt::WindowStaysOnTopHint);
    // img1 must fill the whole primary screen from the form's origin and stretch to it.
    EXPECT_EQ(background->img1->geometry(), QRect(0, 0, Screen::Width(), Screen::Height()));
    EXPECT_TRUE(background->img1->Stretch());
    EXPECT_FALSE(background->tmrVisibleTopMenu->Enabled());
    // The timer exists with interval 3 but stays off until the game starts.
    EXPECT_EQ(background->tmrVisibleTopMenu->Interval(), 3);

    EXPECT_TRUE(shadow->Visible());
    // The overlay is shown but disabled, sits on top and starts at opacity 185; the board's first
    // activation later lowers it to 150.
    EXPECT_FALSE(shadow->Enabled());
    EXPECT_TRUE(shadow->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shadow->AlphaBlendValue(), 185);
    EXPECT_TRUE(shadow->shp1->Visible());
    EXPECT_EQ(shadow->shp1->Style(), TGradientStyle::gsPyramid);
    EXPECT_EQ(shadow->shp1->geometry(), QRect(0, 0, Screen::Width(), Screen::Height()));

    EXPECT_TRUE(MainMenu->Visible());
    EXPECT_TRUE(MainMenu->windowFlags() & Qt::WindowStaysOnTopHint);
    // The menu is the active form and menuClosing has not been set, since no command was chosen
    // yet.
    EXPECT_EQ(app_->ActiveForm(), MainMenu);
    EXPECT_FALSE(menuClosing);
    EXPECT_FALSE(Setting->Visible());
    EXPECT_FALSE(Ended->Visible());

    // The icon in the sizes the task bar and the window frames ask for.
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    // The failing size is streamed into the message so each missing size is reported separately.
    for (int s : {16, 32, 48, 64}) EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
}

// The painting is decoded no larger than the screen needs (the smallest of libjpeg's eighths
// that still covers it) and paints stretched smoothly over the screen, at every paint.
struct PaintingCase {
    // name becomes the test's suffix; screen is the primary screen size; decoded is the picture
    // size expected after loading, rounded up from a fraction of the 1680×1050 resource.
    const char* name;
    QSize screen, decoded;
};

// Adds a PaintingCase parameter to the stack fixture.
class TarvikPainting : public TarvikStack, public ::testing::WithParamInterface<PaintingCase> {};

TEST_P(TarvikPainting, DecodedForTheScreenAndStretchedOverIt) {
    const PaintingCase& c = GetParam();
    // Primary screen and whole desktop are the same rectangle, so there is one screen of the
    // case's size.
    platform::testing::SetScreens(QRect(QPoint(0, 0), c.screen), QRect(QPoint(0, 0), c.screen));
    StartToMenu();
    const QImage painting = background->img1->Picture().Image();
    // Worked numbers: for 1366×768, 7/8 gives 1470×918.75, rounded up to 919, and 6/8 would give
    // only 1260 wide; for 800×600, 5/8 gives 1050×657 while 4/8 would give 525 high, short of 600.
    EXPECT_EQ(painting.size(), c.decoded);
    const QImage whole = LoadPictureResource(":/tarvik/background.jpg");
    EXPECT_EQ(whole.size(), QSize(1680, 1050));
    // Only a case expecting no reduction must match the full resource pixel for pixel.
    if (c.decoded == whole.size()) {
        EXPECT_EQ(painting, whole);
    }
    // Both sides go to RGB32 so only colour values are compared, not the image format or alpha.
    const QImage want = painting.scaled(c.screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    // Two grabs force two paints; a picture correct on the first paint only fails on the second.
    for (int paint = 0; paint < 2; ++paint)
        EXPECT_EQ(background->grab().toImage().convertToFormat(QImage::Format_RGB32), want) << "paint " << paint;
}

// The third argument names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(Screens, TarvikPainting,
                         ::testing::Values(PaintingCase{"FullHd", {1920, 1080}, {1680, 1050}},
                                           PaintingCase{"Laptop1366", {1366, 768}, {1470, 919}},
                                           PaintingCase{"Small800x600", {800, 600}, {1050, 657}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Geometry on several screens ----

struct Layout {
    // primary and desktop set the screens; menu, grid, board and frame are the expected frames of
    // MainMenu, GG, SG and shadow after the game starts.
    const char* name;
    QRect primary, desktop;
    QRect menu, grid, board, frame;
};

// Each frame is centred on the primary screen with halves rounded down: on FullHd the menu x is
// (1920 − 321) / 2 = 799 and the grid y is (1080 − 683) / 2 = 198. At 1365 wide only the board
// shifts, from 193 to 192, since (1365 − 975) / 2 is still 195 for the grid. With a second screen,
// x is offset by the primary's left edge, 1280.
const Layout kLayouts[] = {
    {"FullHd", {0, 0, 1920, 1080}, {0, 0, 1920, 1080},
     {799, 364, 321, 352}, {472, 198, 975, 683}, {470, 195, 980, 690}, {467, 187, 986, 706}},
    {"Laptop1366", {0, 0, 1366, 768}, {0, 0, 1366, 768},
     {522, 208, 321, 352}, {195, 42, 975, 683}, {193, 39, 980, 690}, {190, 31, 986, 706}},
    {"OddWidth1365", {0, 0, 1365, 768}, {0, 0, 1365, 768},
     {522, 208, 321, 352}, {195, 42, 975, 683}, {192, 39, 980, 690}, {190, 31, 986, 706}},
    // Several monitors: everything stays lined up on the primary screen, wherever it lies.
    {"PrimaryLeftOfASecond", {0, 0, 1920, 1080}, {0, 0, 3840, 1200},
     {799, 364, 321, 352}, {472, 198, 975, 683}, {470, 195, 980, 690}, {467, 187, 986, 706}},
    {"PrimaryRightOfASecond", {1280, 0, 1366, 768}, {0, 0, 2646, 1024},
     {1280 + 522, 208, 321, 352}, {1280 + 195, 42, 975, 683}, {1280 + 193, 39, 980, 690},
     {1280 + 190, 31, 986, 706}},
};

class TarvikGeometry : public TarvikStack, public ::testing::WithParamInterface<Layout> {};

TEST_P(TarvikGeometry, WindowsLineUpOnThePrimaryScreen) {
    const Layout& l = GetParam();
    platform::testing::SetScreens(l.primary, l.desktop);
    StartToMenu();
    // Before the game, the background and the overlay cover exactly the primary screen, not the
    // whole desktop.
    EXPECT_EQ(Frame(background), l.primary);
    EXPECT_EQ(background->img1->geometry(), QRect(QPoint(0, 0), l.primary.size()));
    EXPECT_EQ(Frame(shadow), l.primary);
    EXPECT_EQ(shadow->shp1->geometry(), QRect(QPoint(0, 0), l.primary.size()));
    EXPECT_EQ(Frame(MainMenu), l.menu);

    // The start command; after it the overlay shrinks to the frame around the board and hides its
    // gradient.
    Click(MainMenu->lbl4);
    ProcessEvents();
    EXPECT_EQ(Frame(GG), l.grid);
    EXPECT_EQ(Frame(SG), l.board);
    EXPECT_EQ(Frame(shadow), l.frame);
    EXPECT_FALSE(shadow->shp1->Visible());
    // Each cell origin of the board lies level with the top edge of its drawn cell's white
    // interior; on an even screen also 1 px right of its left edge.
    const int interiorLeft = GG->Left() + 3 - SG->Left(), interiorTop = GG->Top() + 3 - SG->Top();
    EXPECT_EQ(interiorTop, 6);
    if (l.primary.width() % 2 == 0) {
        EXPECT_EQ(interiorLeft, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TarvikGeometry, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The main menu ----

TEST_F(TarvikStack, TheStartCommandCreatesGridTopBarAndBoardThenFramesTheOverlayThenHidesTheMenu) {
    StartToMenu();
    // One record per Show event: the window's caption, whether the overlay still covered the
    // screen with its gradient visible, and whether the menu was still visible.
    struct Shown {
        QString window;
        bool overlayFullScreen;
        bool menuVisible;
    };
    std::vector<Shown> shown;
    // An application-wide filter sees the Show of every window; returning false lets each event go
    // on as usual.
    class Watch : public QObject {
    public:
        explicit Watch(std::vector<Shown>& out) : out_(out) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* form = dynamic_cast<TForm*>(o);
            // Only forms are recorded, and only their Show events.
            if (form && e->type() == QEvent::Show)
                out_.push_back({form->Caption(), shadow->Width() == Screen::Width() && shadow->shp1->Visible(),
                                MainMenu->Visible()});
            return false;
        }
        std::vector<Shown>& out_;
    } watch(shown);
    // The filter is installed just around the click, so only windows shown by the start command
    // are recorded.
    qApp->installEventFilter(&watch);
    Click(MainMenu->lbl4);
    qApp->removeEventFilter(&watch);

    std::vector<QString> order;
    for (const Shown& s : shown) {
        order.push_back(s.window);
        EXPECT_TRUE(s.overlayFullScreen) << s.window.toStdString() << " appeared after the overlay shrank";
        EXPECT_TRUE(s.menuVisible) << s.window.toStdString() << " appeared after the menu closed";
    }
    // The three windows must appear in this order while the menu and full-screen overlay are still
    // up.
    EXPECT_EQ(order, (std::vector<QString>{"GG", "TopMenu", "ShipsGround"}));
    // The start command appends GG, TopMenu and SG after the five start-up windows.
    const std::vector<TForm*> created{background, shadow, MainMenu, Setting, Ended, GG, TopMenu, SG};
    EXPECT_EQ(app_->Forms(), created);
    EXPECT_TRUE(menuClosing);
    EXPECT_FALSE(MainMenu->Visible());
    EXPECT_TRUE(shadow->Visible()) << "the menu's close handler did nothing";
    EXPECT_TRUE(background->Visible());
    EXPECT_FALSE(app_->Terminated());
    // After the menu closes, the active form is SG.
    EXPECT_EQ(app_->ActiveForm(), SG);
    // GG is disabled, on top and keyed to lime.
    EXPECT_FALSE(GG->Enabled());
    EXPECT_TRUE(GG->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(GG->TransparentColorValue(), clLime);
    EXPECT_TRUE(GG->TransparentColor());
}

// Exit and the system's close command (Alt+F4) on the menu both end the program at once,
// without the farewell: no message may open.
struct WayOut {
    // A captureless lambda converts to this plain function pointer, so each way out is a constant
    // table entry.
    const char* name;
    void (*leave)();
};
const WayOut kWaysOut[] = {
    {"ExitLabel", [] { Click(MainMenu->lbl1); }},
    {"SystemClose",
     [] {
         // A close event sent directly, as the window system's close command arrives, without
         // going through any button.
         QCloseEvent close;
         QApplication::sendEvent(MainMenu, &close);
     }},
};

class TarvikMenuExit : public TarvikStack, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TarvikMenuExit, EndsTheProgramWithoutTheFarewell) {
    StartToMenu();
    // Created before leaving, so any message box that opens is recorded.
    ModalAnswers answers;
    GetParam().leave();
    ProcessEvents();
    EXPECT_TRUE(answers.Opened().empty());
    EXPECT_TRUE(app_->Terminated());
    EXPECT_FALSE(shadow->Visible());
    EXPECT_FALSE(MainMenu->Visible());
    // SG is never created, since the start command was never chosen.
    EXPECT_EQ(SG, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, TarvikMenuExit, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvikStack, TheSettingsEntryOnlyShowsTheNotice) {
    StartToMenu();
    ModalAnswers answers;
    // One OK is queued for each of the two clicks below.
    answers.ThenClick("OK").ThenClick("OK");
    Click(MainMenu->lbl2);
    Click(MainMenu->lbl2);
    // Asserted first so the loop below never reads past a shorter list.
    ASSERT_EQ(answers.Opened().size(), 2u);
    for (const auto& seen : answers.Opened()) {
        EXPECT_EQ(seen.title, "I create for you smile");
        EXPECT_EQ(seen.text, QString::fromUtf8("Во избежание ошибок, пожайлуста, воспользуйтесь настройками "
                                               "непосредственно в игре, спасибо за понимание"));
    }
    // The notice changes nothing else: the menu stays, Setting is never shown and menuClosing
    // stays false.
    EXPECT_TRUE(MainMenu->Visible());
    EXPECT_FALSE(Setting->Visible());
    EXPECT_FALSE(menuClosing);
    EXPECT_EQ(SG, nullptr);
}

TEST_F(TarvikStack, HoverStylesChangeAndReturnAsTheMouseMovesBetweenLabels) {
    StartToMenu();
    auto style = [](TLabel* l) { return Style{l->Font().Color, l->Font().Bold, l->Font().Italic, l->Font().StrikeOut}; };
    // The style every label has with no mouse over it.
    const Style plain{0x003399FE, false, false, false};
    for (TLabel* l : {MainMenu->lbl1, MainMenu->lbl2, MainMenu->lbl4}) {
        EXPECT_EQ(style(l), plain);
        EXPECT_EQ(l->Font().Name, "Times New Roman");
        EXPECT_EQ(l->Font().Height, 21);
    }
    // The mouse leaves one label and moves over the next, as the window system reports it.
    TLabel* under = nullptr;
    // Sends Leave to the label last under the mouse, then a move at the new label's centre with a
    // matching global position, in the order the window system reports them.
    auto over = [&under](TLabel* l) {
        if (under) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(under, &leave);
        }
        const QPointF at = l->rect().center();
        QMouseEvent move(QEvent::MouseMove, at, l->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &move);
        under = l;
    };
    over(MainMenu->lbl4);
    // Each label has its own hover style, and leaving a label returns it to plain.
    EXPECT_EQ(style(MainMenu->lbl4), (Style{0x0000FFFF, true, true, false}));
    over(MainMenu->lbl2);
    EXPECT_EQ(style(MainMenu->lbl4), plain);
    EXPECT_EQ(style(MainMenu->lbl2), (Style{0x000000FF, true, true, true}));
    over(MainMenu->lbl1);
    EXPECT_EQ(style(MainMenu->lbl2), plain);
    EXPECT_EQ(style(MainMenu->lbl1), (Style{0x000000FF, true, true, false}));

    // Whatever the style, nothing the menu draws is in its key colour; outside the parchment
    // nothing is drawn and the mouse passes through.
    const QRegion drawn = MainMenu->DrawnRegion();
    const QImage look = MainMenu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int keyed = 0;
    // Region rectangles have inclusive bottom and right edges, hence <=; alpha is masked off so
    // only the RGB value is compared.
    for (const QRect& r : drawn)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((look.pixel(x, y) & 0xFFFFFF) == 0x3399FFu) ++keyed;  // $003399FF as RGB
    EXPECT_EQ(keyed, 0);
    // Two corners outside the parchment must not be drawn; the centre must be.
    EXPECT_FALSE(drawn.contains(QPoint(3, 150)));
    EXPECT_FALSE(drawn.contains(QPoint(318, 2)));
    EXPECT_TRUE(drawn.contains(QPoint(160, 140))) << "the blue panel inside the frame";
    // Queued events run before the mask is compared with the drawn region.
    ProcessEvents();
    EXPECT_EQ(MainMenu->mask(), drawn);
}

TEST_F(TarvikStack, TheMenuIsDraggedByItsFrameNotByItsLabels) {
    StartToMenu();
    const QPoint start(MainMenu->Left(), MainMenu->Top());
    // A right-button drag starting on img1 moves the menu by the difference between the global
    // move point and the press point: (70 − 30, 320 − 300) = (40, 20).
    QTest::mousePress(MainMenu->img1, Qt::RightButton, Qt::NoModifier, QPoint(30, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), MainMenu->mapToGlobal(QPointF(70, 320)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(MainMenu, &move);
    QTest::mouseRelease(MainMenu, Qt::RightButton, Qt::NoModifier, QPoint(70, 320));
    EXPECT_EQ(QPoint(MainMenu->Left(), MainMenu->Top()), start + QPoint(40, 20));

    const QPoint at(MainMenu->Left(), MainMenu->Top());
    // A left drag that starts on a label does not move the menu, and releasing outside the label
    // is not a click, so Exit does not end the program.
    QTest::mousePress(MainMenu->lbl1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 60), MainMenu->mapToGlobal(QPointF(90, 90)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(MainMenu, &drag);
    QTest::mouseRelease(MainMenu->lbl1, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));  // released elsewhere: no click
    EXPECT_EQ(QPoint(MainMenu->Left(), MainMenu->Top()), at);
    EXPECT_FALSE(app_->Terminated());
}

// ---- The hand-back ----

TEST_F(TarvikStack, InTheMenuPhaseAKeyOnTheBackgroundChangesNothing) {
    // In the menu phase there is no SG to hand back to: the background stays active and the
    // overlay keeps 185.
    StartToMenu();
    background->Activate();
    KeyOnActiveWindow(Qt::Key_Left);
    KeyOnActiveWindow(Qt::Key_A);
    EXPECT_EQ(SG, nullptr);
    EXPECT_EQ(app_->ActiveForm(), background);
    EXPECT_EQ(shadow->AlphaBlendValue(), 185);
    EXPECT_FALSE(app_->Terminated());
}

TEST_F(TarvikStack, AClickOnTheBackgroundThenAKeyOnlyHandsBackAndTheNextKeyMoves) {
    StartProgram();
    Build({0, {{0, 4}}, {6, 4}, Islands({}, {3, 9})});
    // The ship's cell origin before any key, for comparing after the keys.
    const TCellOrigin ship = PosOf(imgShip);
    // A click on the background makes it the active form.
    Click(background, QPoint(20, 20));
    ASSERT_EQ(app_->ActiveForm(), background);
    // The first key only makes SG active again; the ship stays and no food day is spent.
    KeyOnActiveWindow(Qt::Key_Up);
    EXPECT_EQ(app_->ActiveForm(), SG);
    EXPECT_EQ(PosOf(imgShip), ship) << "the key that hands back is swallowed";
    EXPECT_EQ(foodDays, 28);
    // The second key moves the ship one cell up, 97 px, and costs one food day, 28 to 27.
    KeyOnActiveWindow(Qt::Key_Up);
    EXPECT_EQ(PosOf(imgShip), (TCellOrigin{ship.Top - 97, ship.Left}));
    EXPECT_EQ(foodDays, 27);
}

TEST_F(TarvikStack, AHiddenBoardNeverTakesTheKeyboard) {
    StartProgram();
    SG->Hide();  // as under the settings window
    // 90 is a marker: SG's activation would set the overlay to 150, so 90 still being there shows
    // it did not run.
    shadow->SetAlphaBlendValue(90);
    Click(background, QPoint(20, 20));
    KeyOnActiveWindow(Qt::Key_Left);
    EXPECT_FALSE(SG->Visible());
    EXPECT_EQ(app_->ActiveForm(), background);
    EXPECT_EQ(shadow->AlphaBlendValue(), 90) << "the board's activation ran";
}

// ---- Activation and close of the board ----

TEST_F(TarvikStack, TheOverlayIs185UntilTheBoardIsFirstActiveThen150AndEveryOtherWindow255) {
    StartToMenu();
    EXPECT_EQ(shadow->AlphaBlendValue(), 185);
    // Starting the game makes SG active, and its first activation lowers the overlay from 185 to
    // 150.
    Click(MainMenu->lbl4);
    EXPECT_EQ(shadow->AlphaBlendValue(), 150);
    // Marker values: activating TopMenu and then SG must bring each of these five back to 255 and
    // the overlay to 150.
    for (TForm* w : std::initializer_list<TForm*>{background, TopMenu, MainMenu, SG, GG}) w->SetAlphaBlendValue(3);
    shadow->SetAlphaBlendValue(2);
    TopMenu->Activate();
    SG->Activate();
    for (TForm* w : std::initializer_list<TForm*>{background, TopMenu, MainMenu, SG, GG})
        EXPECT_EQ(w->AlphaBlendValue(), 255) << w->Caption().toStdString();
    EXPECT_EQ(shadow->AlphaBlendValue(), 150);
}

TEST_F(TarvikStack, ClosingTheBoardSaysFarewellFirstThenClosesTheWindowsInOrder) {
    StartProgram();
    std::vector<QString> log;
    // Each handler is wrapped to log the window's caption and then call the handler that was there
    // before, so the program's own close behaviour still runs.
    for (TForm* w : std::initializer_list<TForm*>{GG, shadow, background, TopMenu, Setting, MainMenu}) {
        auto previous = w->OnClose;
        // w and the previous handler are captured by value; log by reference, since it outlives
        // the close.
        w->OnClose = [w, previous, &log](TObject* s, TCloseAction& a) {
            log.push_back(w->Caption());
            if (previous) previous(s, a);
        };
    }
    bool allShownAtFarewell = false;
    ModalAnswers answers;
    // Runs when the farewell opens: logs it, checks that the game windows are all still shown,
    // then presses OK.
    answers.Then([&](QWidget* modal) {
        log.push_back("farewell");
        allShownAtFarewell = background->Visible() && shadow->Visible() && GG->Visible() && SG->Visible() &&
                             TopMenu->Visible();
        Click(FindButton(modal, "OK"));
    });
    SG->Close();
    ProcessEvents();
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_EQ(answers.Opened()[0].text, kFarewell);
    EXPECT_EQ(answers.Opened()[0].title, QString::fromUtf8("Тальвира."));
    EXPECT_TRUE(allShownAtFarewell);
    // The farewell comes before any window closes, then the six windows close in this order.
    EXPECT_EQ(log, (std::vector<QString>{"farewell", "GG", "shadow", "background", "TopMenu", "Setting", "MainMenu"}));
    EXPECT_TRUE(app_->Terminated());
    EXPECT_FALSE(SG->Visible());
}

TEST_F(TarvikStack, ClosingTheBackgroundEndsTheProgramWithoutTheFarewell) {
    StartProgram();
    ModalAnswers answers;
    QCloseEvent close;
    // Closing the background ends the program at once, with no farewell.
    QApplication::sendEvent(background, &close);
    EXPECT_TRUE(answers.Opened().empty());
    EXPECT_TRUE(app_->Terminated());
}

}  // namespace
