// The form rules the programs rely on: creation order, show and centring, close, modal
// windows, activation, the handler guard, colour key and regions, timers.
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Forms.h"
#include "platform/Region.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

// Handlers append here in the order they run, so tests can compare exact sequences. SetUp clears
// it, and tests clear it again just before the part they check.
std::vector<std::string> journal;

// Each lifecycle handler records its own name, so a test can tell create, show, activate and close
// apart in one journal.
class TProbe : public TForm {
public:
    TProbe() {
        OnCreate = [](TObject*) { journal.push_back("create"); };
        OnShow = [](TObject*) { journal.push_back("show"); };
        OnActivate = [](TObject*) { journal.push_back("activate"); };
        OnClose = [](TObject*, TCloseAction&) { journal.push_back("close"); };
    }
};

class TSelfRef : public TForm {
public:
    // Static, so the OnCreate handler can compare it with this. CreateForm must assign it before
    // OnCreate runs, and the application must empty it when it is destroyed.
    static TSelfRef* ref;
    TSelfRef() {
        OnCreate = [this](TObject*) { sawRef = (ref == this); };
    }
    bool sawRef = false;
};
TSelfRef* TSelfRef::ref = nullptr;

// Each test gets a fresh application titled "Probe", and boxes and error reports are expected to
// carry that title as their caption.
class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        app = std::make_unique<TApplication>();
        app->SetTitle("Probe");
    }
    // Resetting here destroys the windows while the slots in refs are still alive, so the
    // application can still empty the references it was handed.
    void TearDown() override { app.reset(); }
    // A window reference that outlives the application, as a program's global ones do.
    template <class T>
    T*& Ref() {
        // The slot lives on the heap and is held by refs, so the returned reference stays valid
        // for the whole test. shared_ptr<void> lets one container hold slots of every form type
        // while still deleting each as its own type.
        auto slot = std::make_shared<T*>(nullptr);
        refs.push_back(slot);
        return *slot;
    }
    // Declared before app, so if the fixture itself is destroyed, the application goes first and
    // never writes into a freed slot.
    std::deque<std::shared_ptr<void>> refs;
    std::unique_ptr<TApplication> app;
};

// The first form created becomes MainForm, and creating a second form leaves it unchanged.
TEST_F(Forms, ReferenceIsSetBeforeOnCreateAndTheFirstFormIsMain) {
    app->CreateForm(TSelfRef::ref);
    EXPECT_TRUE(TSelfRef::ref->sawRef);
    EXPECT_EQ(app->MainForm(), TSelfRef::ref);
    TProbe*& second = Ref<TProbe>();
    app->CreateForm(second);
    EXPECT_EQ(app->MainForm(), TSelfRef::ref);
    // Destroying the application destroys its windows; the check below expects the reference to be
    // reset to null.
    app.reset();
    EXPECT_EQ(TSelfRef::ref, nullptr) << "references are emptied when the windows go";
}

TEST_F(Forms, ShowRunsOnShowThenCentresOnceClampedAtZero) {
    TProbe*& main = Ref<TProbe>();
    TProbe*& f = Ref<TProbe>();
    app->CreateForm(main);
    app->CreateForm(f);
    f->SetBorderStyle(TBorderStyle::bsNone);
    f->SetPosition(TPosition::poDesktopCenter);
    f->resize(100, 50);
    int widthSeenByCentring = 0;
    // The handler replaces TProbe's own OnShow but keeps journaling, so the count at the end still
    // counts every show.
    f->OnShow = [&](TObject*) {
        f->SetWidth(300);  // the show handler's size is the one centred
        journal.push_back("show");
    };
    f->Show();
    widthSeenByCentring = f->Width();
    EXPECT_EQ(widthSeenByCentring, 300);
    // For example, on a 1920x1080 desktop Left is (1920 - 300) / 2 = 810 and Top is (1080 - 50) /
    // 2 = 515; the height is still the 50 set by resize.
    EXPECT_EQ(f->Left(), (Screen::DesktopWidth() - 300) / 2);
    EXPECT_EQ(f->Top(), (Screen::DesktopHeight() - 50) / 2);
    f->SetLeft(7);
    f->Hide();
    // Centring happens only on the first show, so the Left of 7 set while the window was visible
    // survives a hide and show.
    f->Show();
    EXPECT_EQ(f->Left(), 7) << "later shows leave the window where it is";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "show"), 2);

    TProbe*& big = Ref<TProbe>();
    app->CreateForm(big);
    big->SetBorderStyle(TBorderStyle::bsNone);
    big->SetPosition(TPosition::poDesktopCenter);
    // Unclamped, centring would give Left (W - (W + 500)) / 2 = -250 and Top -9 / 2 = -4; both are
    // expected to be 0 instead.
    big->resize(Screen::DesktopWidth() + 500, Screen::DesktopHeight() + 9);
    big->Show();
    EXPECT_EQ(big->Left(), 0);
    EXPECT_EQ(big->Top(), 0);
}

// Closing a window that is not the main one hides it without ending the program, and a second
// Close on the now hidden window still runs OnClose.
TEST_F(Forms, CloseRunsOnCloseThenHidesAlsoWhenHidden) {
    TProbe*& main = Ref<TProbe>();
    TProbe*& f = Ref<TProbe>();
    app->CreateForm(main);
    app->CreateForm(f);
    f->Show();
    journal.clear();
    f->Close();
    EXPECT_FALSE(f->Visible());
    f->Close();
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "close"}));
    EXPECT_FALSE(app->Terminated());
}

TEST_F(Forms, ClosingTheMainWindowEndsTheProgramAfterTheRunningHandlers) {
    TProbe*& main = Ref<TProbe>();
    app->CreateForm(main);
    main->Show();
    bool ranOn = false;
    // RunHandler runs the lambda as an event handler. Closing the main window inside it sets
    // Terminated at once, but the rest of the handler still runs.
    RunHandler(main, [&] {
        main->Close();
        ranOn = true;  // the handler runs to its end
        EXPECT_TRUE(app->Terminated());
    });
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(Forms, HandlerErrorsAreReportedAndTheProgramGoesOn) {
    TProbe*& main = Ref<TProbe>();
    app->CreateForm(main);
    ModalAnswers answers;
    // The report must be a QMessageBox with the Critical icon; the callback checks this before
    // clicking OK.
    answers.Then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        Click(FindButton(modal, "OK"));
    });
    bool after = false;
    RunHandler(main, [&] {
        throw EFOpenError("Cannot open file \"x\". No such file or directory");
        // Never reached; the check below confirms the handler is abandoned at the throw and not
        // resumed after the report.
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_EQ(answers.Opened()[0].title, "Probe");
    EXPECT_EQ(answers.Opened()[0].text, "Cannot open file \"x\". No such file or directory");
    EXPECT_FALSE(app->Terminated());
}

TEST_F(Forms, AnErrorEscapingStartUpIsShownAndEndsWithExitCodeOne) {
    ModalAnswers answers;
    answers.ThenClick("OK");
    // Execute runs the lambda as start-up. An exception escaping it is shown in a box captioned
    // with the application title, and Execute returns 1.
    const int code = app->Execute([] { throw EFOpenError("Cannot open file \"src\\bgMusic.mp3\". No such file or directory"); });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_EQ(answers.Opened()[0].title, "Probe");
    EXPECT_EQ(answers.Opened()[0].text, "Cannot open file \"src\\bgMusic.mp3\". No such file or directory");
}

TEST_F(Forms, ActivationRunsItsHandlerOnceAndFollowsTheActiveWindow) {
    TProbe*& a = Ref<TProbe>();
    TProbe*& b = Ref<TProbe>();
    app->CreateForm(a);
    app->CreateForm(b);
    a->Show();
    b->Show();
    journal.clear();
    // Activating the window that is already active runs OnActivate only once, so the journal holds
    // a single "activate".
    a->Activate();
    a->Activate();
    EXPECT_EQ(journal, std::vector<std::string>{"activate"});
    EXPECT_EQ(app->ActiveForm(), a);
    b->Activate();
    EXPECT_EQ(app->ActiveForm(), b);
}

// A dialog-bordered form with one button. The button is created with the form as its owner, and
// tests click it to run handlers inside a modal loop.
class TDialog : public TForm {
public:
    TDialog() {
        SetBorderStyle(TBorderStyle::bsDialog);
        button = new TButton(this);
        button->SetCaption("Go");
        button->SetBounds(10, 10, 60, 25);
    }
    TButton* button;
};

// Close called from a handler inside the modal window's own loop takes effect only when that
// handler returns. A modal window opened meanwhile lies over the still visible outer window, and
// OnClose runs after the handler finishes.
TEST_F(Forms, ModalCloseFromItsOwnHandlerWaitsForTheHandlerAndNestsCommands) {
    TProbe*& main = Ref<TProbe>();
    TDialog*& outer = Ref<TDialog>();
    TDialog*& inner = Ref<TDialog>();
    app->CreateForm(main);
    app->CreateForm(outer);
    app->CreateForm(inner);
    main->Show();
    bool outerVisibleWhileInnerOpen = false;
    bool outerVisibleAfterClose = false;
    outer->button->OnClick = [&](TObject*) {
        outer->Close();
        outerVisibleAfterClose = outer->Visible();
        // A command run meanwhile opens another modal window over the closing one.
        inner->ShowModal();
        journal.push_back("inner returned");
    };
    inner->OnShow = [&](TObject*) { outerVisibleWhileInnerOpen = outer->Visible(); };
    outer->OnClose = [&](TObject*, TCloseAction&) { journal.push_back("outer close"); };

    journal.clear();
    ModalAnswers answers;
    // The first callback clicks outer's button, which runs OnClick inside outer's modal loop. The
    // second receives inner, opened from that handler, and closes it so inner->ShowModal returns.
    answers.Then([&](QWidget*) { Click(outer->button); }).Then([&](QWidget* m) {
        EXPECT_EQ(m, inner);
        inner->Close();
    });
    const int result = outer->ShowModal();
    // The outer window was closed without any modal result being set, and ShowModal reports
    // mrCancel.
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(outerVisibleAfterClose);
    EXPECT_TRUE(outerVisibleWhileInnerOpen);
    EXPECT_FALSE(outer->Visible());
    // The window active before takes the keyboard back.
    EXPECT_EQ(journal, (std::vector<std::string>{"inner returned", "outer close", "activate"}));
    EXPECT_EQ(app->ActiveForm(), main);
}

TEST_F(Forms, OtherWindowsTakeNoInputWhileAModalWindowIsOpen) {
    TDialog*& main = Ref<TDialog>();
    TDialog*& dialog = Ref<TDialog>();
    app->CreateForm(main);
    app->CreateForm(dialog);
    main->Show();
    int clicks = 0;
    main->button->OnClick = [&](TObject*) { ++clicks; };
    ModalAnswers answers;
    // While the dialog is modal, it is the application's active modal widget and carries the
    // stay-on-top hint.
    answers.Then([&](QWidget*) {
        EXPECT_TRUE(QApplication::activeModalWidget() == dialog);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        dialog->Close();
    });
    dialog->ShowModal();
    EXPECT_EQ(answers.Opened().size(), 1u);
    // The stay-on-top hint is held only while the window is modal, and is removed once it closes.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
}

// A Yes/No box must be answered: Esc and the window manager's close (its close box, Alt+F4)
// leave it open; only its buttons answer. An OK box is confirmed by either.
TEST_F(Forms, AYesNoBoxMustBeAnsweredAnOkBoxMayBeClosed) {
    TProbe*& main = Ref<TProbe>();
    app->CreateForm(main);
    main->Show();
    // Builds a callback for a Yes/No box. It tries Esc and a window-system close, processes
    // events, requires the box to still be visible, and only then clicks the named button.
    const auto escAndCloseThenClick = [](const char* button) {
        return [button](QWidget* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            QCloseEvent windowManagersClose;  // as the window system delivers it
            QCoreApplication::sendEvent(box->windowHandle(), &windowManagersClose);
            ProcessEvents();
            EXPECT_TRUE(box->isVisible()) << "Esc or the window manager's close answered the box";
            QWidget* answer = FindButton(box, button);
            ASSERT_NE(answer, nullptr) << button;
            Click(answer);
        };
    };
    ModalAnswers answers;
    // The six answers pair with the six calls below in order: Yes gives IDYES, No and Yes after
    // the refused Esc and close give IDNO and IDYES, Esc and close() each confirm an OK box, and
    // OK answers ShowMessage.
    answers.ThenClick("Yes")
        .Then(escAndCloseThenClick("No"))
        .Then(escAndCloseThenClick("Yes"))
        .ThenKey(Qt::Key_Escape)
        .Then([](QWidget* box) { box->close(); })
        .ThenClick("OK");
    EXPECT_EQ(MessageBoxA(main, "Sure?", "Question", MB_YESNO), IDYES);
    EXPECT_EQ(app->MessageBox("Sure?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(app->MessageBox("Sure?", "Question", MB_YESNO), IDYES);
    EXPECT_EQ(app->MessageBox("Note", "Notice", MB_OK), IDOK) << "Esc";
    EXPECT_EQ(app->MessageBox("Note", "Notice", MB_OK), IDOK) << "the close box";
    ShowMessage("Bye");
    ASSERT_EQ(answers.Opened().size(), 6u);
    EXPECT_EQ(answers.Opened()[5].title, "Probe") << "the message dialog is captioned with the title";
    EXPECT_EQ(answers.Opened()[5].text, "Bye");
}

// The buttons read in the desktop's language: Qt's own translations for the locale.
TEST_F(Forms, BoxButtonsReadInTheDesktopsLanguage) {
    app.reset();
    // The default locale is changed only around the application's construction and restored right
    // after. Russian buttons therefore show that the application picks its translations when it is
    // created.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    app = std::make_unique<TApplication>();
    QLocale::setDefault(QLocale::c());
    TProbe*& main = Ref<TProbe>();
    app->CreateForm(main);
    main->Show();
    ModalAnswers answers;
    answers
        .Then([](QWidget* box) {
            EXPECT_NE(FindButton(box, "Да"), nullptr);
            QWidget* no = FindButton(box, "Нет");
            ASSERT_NE(no, nullptr) << "no button Нет";
            Click(no);
        })
        .ThenClick("OK");
    EXPECT_EQ(MessageBoxA(main, "Sure?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(app->MessageBox("Note", "Notice", MB_OK), IDOK);
    EXPECT_EQ(answers.Opened().size(), 2u);
}

TEST_F(Forms, ColourKeyAndRegionShapeWhatIsDrawnAndHit) {
    TProbe*& main = Ref<TProbe>();
    TProbe*& f = Ref<TProbe>();
    app->CreateForm(main);
    app->CreateForm(f);
    f->SetBorderStyle(TBorderStyle::bsNone);
    f->resize(200, 100);
    // Colour values keep red in the low byte: 0x123456 is red 0x56, green 0x34, blue 0x12. The
    // picture below is filled with that key colour, so only its one red pixel is drawn.
    f->SetColor(0x123456);
    f->SetTransparentColorValue(0x123456);
    f->SetTransparentColor(true);
    auto* img = new TImage(f);
    QImage pic(20, 10, QImage::Format_RGB888);
    pic.fill(QColor(0x56, 0x34, 0x12));  // the key colour itself is not drawn
    pic.setPixel(0, 0, qRgb(255, 0, 0));
    img->Picture().Assign(pic);
    img->SetBounds(50, 40, 30, 30);
    // Pixel (0, 0) of the picture lands at the control's origin (50, 40), so the drawn region is
    // that single 1x1 point.
    EXPECT_EQ(f->DrawnRegion(), QRegion(50, 40, 1, 1));

    pic.fill(Qt::white);
    img->Picture().Assign(pic);
    EXPECT_EQ(f->DrawnRegion(), QRegion(50, 40, 20, 10)) << "a picture smaller than its control";
    img->SetVisible(false);
    EXPECT_TRUE(f->DrawnRegion().isEmpty());
    img->SetVisible(true);
    delete img;
    // Deleting the control removes its part at once, with no repaint needed first.
    EXPECT_TRUE(f->DrawnRegion().isEmpty()) << "a freed piece vanishes at once";

    // A transparent picture keys out its bottom-left colour.
    auto* grid = new TImage(f);
    QImage lines(10, 10, QImage::Format_RGB888);
    lines.fill(Qt::white);
    // The picture is white with a red column at x = 3. Its bottom-left pixel (0, 9) is white, so
    // white is keyed out and only the 1x10 column remains.
    for (int y = 0; y < 10; ++y) lines.setPixel(3, y, qRgb(237, 27, 36));
    grid->SetTransparent(true);
    grid->SetAutoSize(true);
    grid->Picture().Assign(lines);
    // AutoSize takes the control's width from the 10-pixel picture.
    EXPECT_EQ(grid->Width(), 10);
    grid->SetLeft(0);
    grid->SetTop(0);
    EXPECT_EQ(f->DrawnRegion(), QRegion(3, 0, 1, 10));

    // A caption over a picture adds nothing; one reaching past it adds its glyphs out there.
    auto* back = new TImage(f);
    QImage plain(60, 20, QImage::Format_RGB888);
    plain.fill(Qt::white);
    back->Picture().Assign(plain);
    back->SetBounds(100, 0, 60, 20);
    auto* caption = new TLabel(f);
    caption->SetTransparent(true);
    caption->SetAutoSize(false);
    caption->SetCaption("WWW");
    // The caption spans x 110 to 150, inside the picture's 100 to 160, so it adds nothing.
    caption->SetBounds(110, 2, 40, 16);
    const QRegion covered = QRegion(3, 0, 1, 10) + QRegion(100, 0, 60, 20);
    EXPECT_EQ(f->DrawnRegion(), covered);
    caption->SetLeft(140);
    const QRegion past = f->DrawnRegion() - covered;
    EXPECT_FALSE(past.isEmpty()) << "the glyphs right of the picture";
    // Moved to 140, the caption spans 140 to 180. Only the part right of the picture's edge at
    // 160, a 20x16 box at (160, 2), may add pixels.
    EXPECT_TRUE((past - QRegion(160, 2, 20, 16)).isEmpty()) << "only out there";
    EXPECT_NE(past, QRegion(160, 2, 20, 16)) << "the glyphs, not the caption's box";

    // A control reaching past its container adds only what the container leaves seen.
    const QRegion before = f->DrawnRegion();
    auto* box = new TGroupBox(f);
    box->SetBounds(0, 60, 40, 20);
    auto* inside = new TImage(box);
    inside->Picture().Assign(plain);
    // The image starts at x = 20 inside the 40-wide group box and reaches to 80. The box's own
    // 40x20 area counts whole, and the image's part beyond the box's edge adds nothing.
    inside->SetBounds(20, 5, 60, 10);
    EXPECT_EQ(f->DrawnRegion(), before + QRegion(0, 60, 40, 20));

    TProbe*& oval = Ref<TProbe>();
    app->CreateForm(oval);
    oval->SetBorderStyle(TBorderStyle::bsNone);
    oval->resize(594, 214);
    // The ellipse is 590 wide and 243 tall, over a 594x214 window. The drawn shape is their
    // intersection: columns 590 to 593 lie outside it, and the window's bottom at 213 cuts it
    // flat.
    oval->SetWindowRgn(CreateEllipticRgn(0, 0, 590, 243));
    const QRegion shape = oval->DrawnRegion();
    EXPECT_TRUE(shape.contains(QPoint(295, 120)));
    EXPECT_FALSE(shape.contains(QPoint(2, 2)));
    EXPECT_FALSE(shape.contains(QPoint(592, 120))) << "the rightmost columns lie outside the ellipse";
    EXPECT_TRUE(shape.contains(QPoint(295, 213))) << "the bottom is cut flat by the window";
    oval->Show();
    ProcessEvents();
    // Once the window is shown, its mask equals the computed shape.
    EXPECT_EQ(oval->mask(), shape);

    // Region rectangles take a right and bottom edge, not a width. So (0,0,10,10) minus
    // (5,0,15,10) leaves x 0 to 4, which is QRegion(0, 0, 5, 10) with its width of 5.
    const QRegion r = CombineRgn(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(5, 0, 15, 10), TCombineMode::RGN_DIFF);
    EXPECT_EQ(r, QRegion(0, 0, 5, 10));
    EXPECT_TRUE(CreatePolygonRgn({{0, 0}, {10, 0}, {0, 10}}).contains(QPoint(2, 2)));
}

TEST_F(Forms, AlphaIsKeptExactlyAsSet) {
    TProbe*& f = Ref<TProbe>();
    app->CreateForm(f);
    f->SetAlphaBlend(true);
    // Each value written must read back unchanged, at both ends of the 0 to 255 range and in
    // between.
    for (int v : {0, 1, 150, 185, 255}) {
        f->SetAlphaBlendValue(v);
        EXPECT_EQ(f->AlphaBlendValue(), v);
    }
}

TEST_F(Forms, EnablingARunningTimerDoesNotRestartIt) {
    TProbe*& f = Ref<TProbe>();
    app->CreateForm(f);
    auto* t = new TTimer(f);
    t->SetEnabled(false);
    t->SetInterval(40);
    int ticks = 0;
    t->OnTimer = [&](TObject*) { ++ticks; };
    t->SetEnabled(true);
    QElapsedTimer clock;
    clock.start();
    // Re-enabling every few ms would starve a timer that restarts.
    while (clock.elapsed() < 200) {
        t->SetEnabled(true);
        QTest::qWait(5);
    }
    EXPECT_GE(ticks, 2);
    t->SetEnabled(false);
    const int stopped = ticks;
    // Disabling an already stopped timer must leave it stopped; the 100 ms wait sees no further
    // tick.
    t->SetEnabled(false);
    QTest::qWait(100);
    EXPECT_EQ(ticks, stopped);
}

// A resting timer stays enabled and ticks no more until input or another timer's tick; then
// it ticks again until it rests once more.
TEST_F(Forms, ARestingTimerWakesAtInputOrAnotherTimersTick) {
    TProbe*& f = Ref<TProbe>();
    app->CreateForm(f);
    f->Show();
    auto* fade = new TTimer(f);
    fade->SetInterval(2);
    int ticks = 0;
    bool rest = true;
    fade->OnTimer = [&](TObject*) {
        ++ticks;
        // Rest inside the handler stops ticking while the timer stays enabled. Since rest is still
        // true, each wake-up below gives exactly one more tick.
        if (rest) fade->Rest();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 5000));
    QTest::qWait(60);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(fade->Enabled());
    EXPECT_TRUE(fade->Resting());

    // The mouse move counts as input and wakes the resting timer for one tick, its second.
    QTest::mouseMove(f, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 2; }, 5000));
    QTest::qWait(60);
    EXPECT_EQ(ticks, 2);

    auto* other = new TTimer(f);
    other->SetInterval(1);
    // This 1 ms timer ticks once and then disables itself; that single tick wakes fade for its
    // third tick.
    other->OnTimer = [&](TObject*) { other->SetEnabled(false); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, 5000));

    // Stopped and started again, it runs as any timer.
    rest = false;
    // Disabling and re-enabling clears Resting. With rest now false, the handler no longer calls
    // Rest, so the timer keeps ticking until it reaches 10.
    fade->SetEnabled(false);
    fade->SetEnabled(true);
    EXPECT_FALSE(fade->Resting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, 5000));
    fade->SetEnabled(false);
}

TEST_F(Forms, KeysReachTheFormAndKeyPreviewSeesControlKeysFirst) {
    TDialog*& f = Ref<TDialog>();
    app->CreateForm(f);
    f->Show();
    std::vector<std::string> seen;
    f->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        seen.push_back("form " + std::to_string(key));
        // Setting the key to VK_NONE consumes it, so with KeyPreview on the button never sees
        // Escape, 27. Left, 37, reaches only the button because preview is still off, and Down,
        // 40, reaches the form first and then the button.
        if (key == VK_ESCAPE) key = VK_NONE;
    };
    f->button->OnKeyDown = [&](TObject*, Word& key, TShiftState) { seen.push_back("button " + std::to_string(key)); };
    // The button needs a focus policy to take focus, so that the key clicks are delivered to it.
    f->button->setFocusPolicy(Qt::StrongFocus);
    f->button->setFocus();
    QTest::keyClick(f->button, Qt::Key_Left);
    f->SetKeyPreview(true);
    QTest::keyClick(f->button, Qt::Key_Down);
    QTest::keyClick(f->button, Qt::Key_Escape);
    EXPECT_EQ(seen, (std::vector<std::string>{"button 37", "form 40", "button 40", "form 27"}));
}

// A handler that clears or replaces its own event while it runs keeps running on what it
// captured (AddressSanitizer reports the use after free otherwise).
TEST_F(Forms, AHandlerThatReplacesOrClearsItsOwnEventRunsToItsEnd) {
    TDialog*& f = Ref<TDialog>();
    app->CreateForm(f);
    f->Show();
    std::vector<std::string> seen;
    const std::string word(64, 'x');  // on the heap, inside the handler's own storage
    // The first click replaces OnClick while running and still pushes its captured copy of word.
    // The second click runs the replacement, giving "second".
    f->button->OnClick = [&seen, &f, word](TObject*) {
        f->button->OnClick = [&seen](TObject*) { seen.push_back("second"); };
        seen.push_back(word);
    };
    f->OnKeyDown = [&seen, &f, word](TObject*, Word&, TShiftState) {
        // Cleared on the first key, so the second Left finds no handler and adds nothing.
        f->OnKeyDown = nullptr;
        seen.push_back(word);
    };
    auto* t = new TTimer(f);
    t->SetInterval(1);
    t->OnTimer = [&seen, t, word](TObject*) {
        t->OnTimer = nullptr;
        t->SetEnabled(false);
        seen.push_back(word);
    };
    f->button->Click();
    f->button->Click();
    f->setFocus();
    QTest::keyClick(f, Qt::Key_Left);
    QTest::keyClick(f, Qt::Key_Left);
    // The timer's one tick, however busy the machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 4; }, 5000));
    // The extra wait confirms that nothing is added after the four entries, since every cleared or
    // replaced handler has stopped.
    QTest::qWait(20);
    EXPECT_EQ(seen, (std::vector<std::string>{word, "second", word, word}));
}

// Every modal window, box and the message dialog opens above the window that was active,
// a stay-on-top one included: it stays on top itself and is that window's transient.
TEST_F(Forms, ModalWindowsAndBoxesLieAboveTheActiveWindow) {
    TProbe*& main = Ref<TProbe>();
    TDialog*& board = Ref<TDialog>();
    TDialog*& dialog = Ref<TDialog>();
    app->CreateForm(main);
    app->CreateForm(board);
    app->CreateForm(dialog);
    // The stay-on-top board is shown last and is therefore the active window. Every box and modal
    // window below is expected to be its transient and to stay on top as well.
    board->SetFormStyle(TFormStyle::fsStayOnTop);
    main->Show();
    board->Show();
    std::vector<std::string> seen;
    const auto above = [&](const char* name, const TForm* over) {
        return [&seen, name, over](QWidget* modal) {
            // A widget without a native window has no window handle, so the parent is treated as
            // null in that case.
            const QWindow* parent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
            seen.push_back(std::string(name) + (parent == over->windowHandle() ? " over" : " NOT over") +
                           (modal->windowFlags() & Qt::WindowStaysOnTopHint ? " on top" : " NOT on top"));
            modal->close();
        };
    };
    ModalAnswers answers;
    answers.Then(above("question", board))
        .Then(above("owned box", board))
        .Then(above("message", board))
        .Then([&](QWidget* modal) {
            above("window", board)(modal);
            dialog->Close();
        });
    app->MessageBox("Sure?", "Question", MB_YESNO);
    MessageBoxA(board, "Sure?", "Question", MB_YESNO);
    ShowMessage("Bye");
    dialog->ShowModal();
    EXPECT_EQ(seen, (std::vector<std::string>{"question over on top", "owned box over on top", "message over on top",
                                              "window over on top"}));
    EXPECT_EQ(dialog->windowHandle()->transientParent(), nullptr) << "a closed modal window belongs to no one";
}

// Ending the program from inside a box's own loop (a timer's handler, say) closes the box,
// and the modal window beneath it, at once; a box asked for afterwards does not open.
TEST_F(Forms, TerminateClosesTheOpenBoxesAndModalWindows) {
    TProbe*& main = Ref<TProbe>();
    TDialog*& dialog = Ref<TDialog>();
    app->CreateForm(main);
    app->CreateForm(dialog);
    main->Show();
    int leftOpen = 0;
    std::vector<int> answers;
    ModalAnswers modals;
    // The first callback runs inside the dialog's modal loop and opens a Yes/No box owned by it.
    // The second callback gets that box and never answers it; it only schedules Terminate.
    modals.Then([&](QWidget*) { answers.push_back(MessageBoxA(dialog, "Sure?", "Question", MB_YESNO)); })
        .Then([&](QWidget* box) {
            // Nothing answers the box; the program ends meanwhile.
            QTimer::singleShot(0, [&] { app->Terminate(); });
            // If Terminate left the box open, this fallback closes it after two seconds so the
            // test cannot hang, and leftOpen records the failure. The box is the timer's context,
            // so Qt drops the call if the box is destroyed first.
            QTimer::singleShot(2000, box, [&leftOpen, box] {
                ++leftOpen;
                box->close();
            });
        });
    dialog->ShowModal();
    EXPECT_EQ(leftOpen, 0) << "the box stayed open after the program ended";
    // A Yes/No box ended by Terminate answers IDNO, as does any box asked for after the program
    // has ended.
    EXPECT_EQ(answers, std::vector<int>{IDNO});
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(app->MessageBox("Again?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(modals.Opened().size(), 2u) << "no box opens once the program ends";
}

// Qt's own show(), hide() and close() take the layer's road: Visible follows, OnShow runs
// and centres, close runs OnClose and hides also a hidden window, and a modal window closed
// by close() from its own handler closes when that handler has returned.
TEST_F(Forms, QtsOwnShowHideAndCloseKeepTheWindowsRules) {
    TProbe*& main = Ref<TProbe>();
    TDialog*& f = Ref<TDialog>();
    app->CreateForm(main);
    app->CreateForm(f);
    f->SetBorderStyle(TBorderStyle::bsNone);
    f->SetPosition(TPosition::poDesktopCenter);
    f->SetBounds(0, 0, 200, 100);
    f->OnShow = [](TObject*) { journal.push_back("show"); };
    f->OnHide = [](TObject*) { journal.push_back("hide"); };
    f->OnClose = [](TObject*, TCloseAction&) { journal.push_back("close"); };
    journal.clear();
    // Qt's plain show() still runs OnShow and centres the window. For example, on a 1920-wide
    // desktop Left is (1920 - 200) / 2 = 860.
    f->show();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Left(), (Screen::DesktopWidth() - 200) / 2) << "centred after OnShow";
    f->hide();
    EXPECT_FALSE(f->Visible());
    // close() on the hidden window runs OnClose but adds no second "hide", since the window is
    // already hidden.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(journal, (std::vector<std::string>{"show", "hide", "close"}));

    journal.clear();
    f->button->OnClick = [&](TObject*) {
        // Called inside the modal loop's own handler, close() leaves the window visible until the
        // handler returns. Only then do "close" and "hide" follow, after the "show" from
        // ShowModal.
        f->close();
        journal.push_back(f->Visible() ? "still open" : "closed at once");
    };
    ModalAnswers answers;
    answers.Then([&](QWidget*) { f->button->Click(); });
    f->ShowModal();
    EXPECT_EQ(journal, (std::vector<std::string>{"show", "still open", "close", "hide"}));
    EXPECT_FALSE(f->Visible());
}

}  // namespace
