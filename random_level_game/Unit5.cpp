/*
 * Builds the top bar as a screen-wide, keyed-out strip of icons, hover pictures and invisible
 * click targets, and runs its fades on two timers. Mouse movement over the bar calls FadeIn, which
 * stops the background's tmrVisibleTopMenu timer and starts tmrFORvisible; each tick then raises
 * the bar's alpha until it reaches 255. The minimise target starts tmrFORminimize, which dims the
 * background, GG, the bar, shadow and the board together and then minimises the application. The
 * close target closes the board, the settings target swaps the board for the settings window, and
 * any key hands the keyboard back to the board.
 */
#include "Unit5.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "settings.h"

#include "platform/Application.h"
#include "platform/ExtCtrls.h"
#include "platform/Resources.h"
#include "platform/WindowState.h"

using namespace platform;

// The pictures live in a static library: their registration has to be asked for.
static void RegisterTopBarPictures() { Q_INIT_RESOURCE(topbar); }

namespace tarvik {

TTopMenu* TopMenu = nullptr;

namespace {

// The window colour and the transparent key are the same value, so the bar's own surface is not
// drawn and only its controls show.
constexpr TColor kKeyColour = 0x00987654;

TImage* Picture(QWidget* owner, int left, int top, int width, int height, const char* resource, bool visible) {
    auto* img = new TImage(owner);
    img->SetBounds(left, top, width, height);
    img->Picture().Assign(LoadPictureResource(QString::fromUtf8(resource)));
    img->SetTransparent(true);
    img->SetVisible(visible);
    return img;
}

// A captionless mouse target over a command's icons.
TLabel* Target(QWidget* owner, int left, int top) {
    auto* label = new TLabel(owner);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetBounds(left, top, 33, 33);
    label->SetCaption(QString());
    SetShowHint(*label, true);
    return label;
}

TLabel* FoodLabel(QWidget* owner, int left, int top, int width, int height, const char* caption) {
    auto* label = new TLabel(owner);
    label->SetAutoSize(false);
    label->SetWordWrap(false);
    label->SetTransparent(true);
    label->SetBounds(left, top, width, height);
    label->SetCaption(QString::fromUtf8(caption));
    return label;
}

TFont Tahoma24(TColor colour) {
    TFont font;
    font.Name = "Tahoma";
    font.Height = 24;
    font.Color = colour;
    return font;
}

}  // namespace

// Example: 240 takes +5, +4, +3, +2 and +1 to reach 255; 250 takes only +5; 100 becomes 115. At
// 255 no addition fits, so the value comes back unchanged, and the fade-in timer stops on that.
int FadeInStep(int alpha) {
    for (int add : {5, 4, 3, 2, 1})
        if (alpha + add <= 255) alpha += add;
    return alpha;
}

// From 255 the value falls by 2 to 29 and then stays; from an even start it stops at 28.
int FadeOutStep(int alpha) { return alpha >= 30 ? alpha - 2 : alpha; }

// From 255 the value falls by 4 for 63 steps to 3, where 3 - 4 is not above 0, so it stays at 3;
// the minimise timer waits for exactly that value.
int MinimizeStep(int alpha) { return alpha - 4 > 0 ? alpha - 4 : alpha; }

TTopMenu::TTopMenu() {
    // Must run before the first Picture call, which loads these resources.
    RegisterTopBarPictures();
    SetCaption("TopMenu");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetColor(kKeyColour);
    SetTransparentColorValue(kKeyColour);
    SetTransparentColor(true);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);

    // The gradient strip along the top of the bar; FormCreate widens it from 1024 to the window
    // width.
    GiveVis = new TSRGradient(this);
    GiveVis->SetBounds(0, 0, 1024, 49);
    GiveVis->SetStyle(TGradientStyle::gsCornerBottomLeft);
    GiveVis->SetDirection(TGradientDirection::gdDownRight);
    GiveVis->SetStartColor(0x003CCEFF);
    GiveVis->SetEndColor(0x00333399);
    GiveVis->SetStepWidth(10);
    GiveVis->SetBuffered(true);

    lblFood = FoodLabel(this, 14, 84, 25, 28, "12");
    img5 = Picture(this, 884, 58, 145, 31, ":/tarvik/topbar-result.bmp", false);
    lblResult = FoodLabel(this, 939, 86, 83, 28, "100500");
    lblResult->SetVisible(false);
    imgClose = Picture(this, 969, 8, 33, 33, ":/tarvik/topbar-close.bmp", true);
    img2 = Picture(this, 969, 8, 33, 33, ":/tarvik/topbar-close-hover.bmp", false);
    // Created after imgClose and img2 with the same 33 x 33 bounds, so as the later Qt sibling
    // this target lies above both and receives the mouse; hovering it shows img2 over imgClose.
    lbl2 = Target(this, 969, 8);
    imgMin = Picture(this, 919, 8, 33, 33, ":/tarvik/topbar-minimise.bmp", true);
    img1 = Picture(this, 919, 8, 33, 33, ":/tarvik/topbar-minimise-hover.bmp", false);
    lbl1 = Target(this, 919, 8);
    img4 = Picture(this, 12, 56, 105, 65, ":/tarvik/topbar-food.bmp", true);
    imgMenuOn = Picture(this, 9, 8, 33, 33, ":/tarvik/topbar-settings.bmp", true);
    img3 = Picture(this, 9, 8, 33, 33, ":/tarvik/topbar-settings-hover.bmp", false);
    img3->SetCenter(true);
    lbl3 = Target(this, 8, 8);
    for (TImage* img : {imgMin, img1, imgMenuOn, img3}) img->SetAutoSize(true);

    // Both timers start disabled: FadeIn starts tmrFORvisible, and the minimise click starts
    // tmrFORminimize.
    tmrFORminimize = new TTimer(this);
    tmrFORminimize->SetEnabled(false);
    tmrFORminimize->SetInterval(1);
    tmrFORvisible = new TTimer(this);
    tmrFORvisible->SetEnabled(false);
    tmrFORvisible->SetInterval(2);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // The window's own surface is keyed out and so never has the mouse: its move handler
    // serves the food panel and the result display.
    auto formMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
    for (TControl* c : std::initializer_list<TControl*>{lblFood, img4, img5, lblResult}) c->OnMouseMove = formMove;
    GiveVis->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { GiveVisMouseMove(s, sh, x, y); };
    lbl1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl1MouseMove(s, sh, x, y); };
    lbl1->OnMouseLeave = [this](TObject* s) { lbl1MouseLeave(s); };
    lbl2->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl2MouseMove(s, sh, x, y); };
    lbl2->OnMouseLeave = [this](TObject* s) { lbl2MouseLeave(s); };
    lbl3->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl3MouseMove(s, sh, x, y); };
    lbl3->OnMouseLeave = [this](TObject* s) { lbl3MouseLeave(s); };
    lbl1->OnClick = [this](TObject* s) { lbl1Click(s); };
    lbl2->OnClick = [this](TObject* s) { lbl2Click(s); };
    lbl3->OnClick = [this](TObject* s) { lbl3Click(s); };
    tmrFORminimize->OnTimer = [this](TObject* s) { tmrFORminimizeTimer(s); };
    tmrFORvisible->OnTimer = [this](TObject* s) { tmrFORvisibleTimer(s); };
}

// Fills the screen width at the top, 145 pixels high, and moves the right-hand controls to fixed
// offsets from the right edge: on a 1920-pixel screen close sits at 1865, minimise at 1815, the
// result label at 1835 and its picture 55 to its left at 1780.
void TTopMenu::FormCreate(TObject*) {
    const int sw = Screen::Width();
    SetWidth(sw);
    SetHeight(145);
    SetTop(0);
    SetLeft(0);
    GiveVis->SetWidth(Width());
    imgClose->SetLeft(sw - 55);
    imgMin->SetLeft(sw - 105);
    img1->SetLeft(sw - 105);
    img2->SetLeft(sw - 55);
    lblResult->SetLeft(sw - 85);
    img5->SetLeft(lblResult->Left() - 55);
    lbl1->SetLeft(sw - 105);
    lbl2->SetLeft(sw - 55);
    SetHint(*lbl1, QString::fromUtf8("Свернуть игру"));
    SetHint(*lbl2, QString::fromUtf8("Выйти"));
    SetHint(*lbl3, QString::fromUtf8("Меню"));
    lblFood->SetFont(Tahoma24(0x0057B5EF));
    lblResult->SetFont(Tahoma24(0x003BD3FF));
    Show();
    // Starts the background's tmrVisibleTopMenu timer once the bar is shown; FadeIn and every
    // fade-in tick switch it off again, so it halts while the bar fades in.
    if (background) background->tmrVisibleTopMenu->SetEnabled(true);
}

void TTopMenu::FormKeyDown(TObject*, Word&, TShiftState) { HandBackToBoard(); }

void TTopMenu::FadeIn() {
    if (background) background->tmrVisibleTopMenu->SetEnabled(false);
    tmrFORvisible->SetEnabled(true);
}

void TTopMenu::FormMouseMove(TObject*, TShiftState, int, int) { FadeIn(); }
void TTopMenu::GiveVisMouseMove(TObject*, TShiftState, int, int) { FadeIn(); }

// Only the minimise target's hover also starts the fade-in; the close and settings targets just
// toggle their hover pictures.
void TTopMenu::lbl1MouseMove(TObject*, TShiftState, int, int) {
    FadeIn();
    img1->SetVisible(true);
}
void TTopMenu::lbl1MouseLeave(TObject*) { img1->SetVisible(false); }
void TTopMenu::lbl2MouseMove(TObject*, TShiftState, int, int) { img2->SetVisible(true); }
void TTopMenu::lbl2MouseLeave(TObject*) { img2->SetVisible(false); }
void TTopMenu::lbl3MouseMove(TObject*, TShiftState, int, int) { img3->SetVisible(true); }
void TTopMenu::lbl3MouseLeave(TObject*) { img3->SetVisible(false); }

void TTopMenu::lbl1Click(TObject*) { tmrFORminimize->SetEnabled(true); }

// Closing the board runs its close handler, which shows the farewell and then closes the other
// windows, the main one included.
void TTopMenu::lbl2Click(TObject*) { SG->Close(); }

// The board and GG stay hidden while the settings window is open, and HandBackToBoard ignores keys
// while the board is hidden.
void TTopMenu::lbl3Click(TObject*) {
    SG->SetVisible(false);
    GG->SetVisible(false);
    shadow->ToFullScreen();
    Setting->Show();
}

void TTopMenu::tmrFORvisibleTimer(TObject*) {
    const int start = AlphaBlendValue();
    SetAlphaBlendValue(FadeInStep(start));
    if (background) background->tmrVisibleTopMenu->SetEnabled(false);
    // FadeInStep leaves only 255 unchanged, so the timer stops once the bar is fully opaque.
    if (AlphaBlendValue() == start) tmrFORvisible->SetEnabled(false);
    FlushWindowSystem();
}

void TTopMenu::tmrFORminimizeTimer(TObject*) {
    for (TForm* f : std::initializer_list<TForm*>{background, GG, this, shadow})
        if (f) f->SetAlphaBlendValue(MinimizeStep(f->AlphaBlendValue()));
    // From 255 this takes 63 ticks. The board's own step comes after this test, so the board is
    // also dimmed on the final tick.
    if (background && background->AlphaBlendValue() == 3) {
        tmrFORminimize->SetEnabled(false);
        // While the settings window is open the board stays hidden: it comes back when the
        // settings close, not here.
        HandBackToBoard();
        MinimizeApplication();
    }
    if (SG) SG->SetAlphaBlendValue(MinimizeStep(SG->AlphaBlendValue()));
    FlushWindowSystem();
}

}  // namespace tarvik
