/*
 * Builds the translucent overlay and switches it between two states. ToFullScreen covers the
 * screen with the gradient shown. ToPlayFrame hides the gradient and centres a 986 x 706 frame.
 * CentreOnPrimaryScreen places other forms on the primary screen.
 */
#include "Unit3.h"

#include "Unit4.h"

#include "platform/Application.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace tarvik {

Tshadow* shadow = nullptr;

namespace {

// screen / 2 - size / 2 in floating point, rounded to the nearest integer, halves to even.
int CentredOn(int screen, int size) { return static_cast<int>(std::nearbyint(screen / 2.0 - size / 2.0)); }

}  // namespace

Tshadow::Tshadow() {
    SetCaption("shadow");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetEnabled(false);
    SetPosition(TPosition::poDesktopCenter);
    SetClientWidth(463);
    SetClientHeight(235);
    SetColor(clDefault);
    SetAlphaBlend(true);
    SetAlphaBlendValue(185);

    shp1 = new TSRGradient(this);
    shp1->SetBounds(0, 0, 465, 233);
    shp1->SetStyle(TGradientStyle::gsPyramid);
    shp1->SetDirection(TGradientDirection::gdDownRight);
    shp1->SetStartColor(0x004680D9);
    shp1->SetEndColor(0x006CECFF);
    shp1->SetStepWidth(1);
    shp1->SetBuffered(true);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void Tshadow::FormCreate(TObject*) {
    Show();
    // Stretches the gradient to the screen; the window's own size is set in FormShow.
    shp1->SetWidth(Screen::Width());
    shp1->SetHeight(Screen::Height());
}

void Tshadow::FormShow(TObject*) {
    SetHeight(Screen::Height());
    SetWidth(Screen::Width());
}

void Tshadow::FormKeyDown(TObject*, Word&, TShiftState) { HandBackToBoard(); }

void Tshadow::ToPlayFrame() {
    shp1->SetVisible(false);
    SetWidth(986);
    SetHeight(706);
    // Uses the size just set: a screen 1366 wide gives 683 - 493 = 190, and one 1365 wide gives
    // 189.5, rounded to 190.
    SetLeft(Screen::Left() + CentredOn(Screen::Width(), Width()));
    SetTop(Screen::Top() + CentredOn(Screen::Height(), Height()));
}

void Tshadow::ToFullScreen() {
    SetWidth(Screen::Width());
    SetHeight(Screen::Height());
    shp1->SetVisible(true);
    SetLeft(Screen::Left());
    SetTop(Screen::Top());
}

void CentreOnPrimaryScreen(TForm& form) {
    // Integer halving truncates, and max keeps a form wider than the screen at its left edge: 1365
    // wide with 986 gives 189 here.
    form.SetLeft(Screen::Left() + std::max(0, (Screen::Width() - form.Width()) / 2));
    form.SetTop(Screen::Top() + std::max(0, (Screen::Height() - form.Height()) / 2));
}

}  // namespace tarvik
