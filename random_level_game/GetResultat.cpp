/*
 * Builds the borderless, always-on-top win window: a gradient filling it, a title label, a message
 * label and a button. FormCreate then cuts the window to an ellipse. The button asks SG to create
 * units, then closes the window.
 */
#include "GetResultat.h"

#include "Unit4.h"

#include "platform/Region.h"

using namespace platform;

namespace tarvik {

TEnded* Ended = nullptr;

namespace {

// One font for both labels and the button, which differ only in colour.
TFont TimesNewRoman19(TColor colour) {
    TFont f;
    f.Name = "Times New Roman";
    f.Height = 19;
    f.Color = colour;
    return f;
}

// A label of fixed size over the gradient; a longer text is cut at its right edge.
TLabel* FixedLabel(QWidget* owner, int left, int top, int width, int height, const char* caption) {
    auto* label = new TLabel(owner);
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, height);
    label->SetFont(TimesNewRoman19(clWindowText));
    label->SetTransparent(true);
    label->SetCaption(QString::fromUtf8(caption));
    return label;
}

}  // namespace

TEnded::TEnded() {
    SetCaption("Ended");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesigned);
    SetBounds(489, 207, 594, 214);
    SetColor(clBtnFace);

    grad = new TSRGradient(this);
    // Overhangs the 594 x 214 form by 5 on the left and top, 3 on the right and 2 below, so it
    // covers every edge.
    grad->SetBounds(-5, -5, 602, 221);
    grad->SetStyle(TGradientStyle::gsEllipse);
    grad->SetStartColor(0x000156FF);
    grad->SetEndColor(0x003311BC);
    grad->SetDirection(TGradientDirection::gdDownRight);
    grad->SetStepWidth(1);
    grad->SetBuffered(true);
    // A press anywhere on the gradient, which covers the whole window, starts a drag of the
    // borderless window.
    grad->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { gradMouseDown(s, b, sh, x, y); };

    Title = FixedLabel(this, 168, 24, 177, 25, "[Заголовок]");
    lblInf = FixedLabel(this, 81, 61, 384, 20, "Вы [что сделали] и [что-то еще] поздравляю!");

    Lets = new TSRColorButton(this);
    Lets->SetBounds(312, 88, 225, 57);
    Lets->Font() = TimesNewRoman19(clInfoText);
    Lets->SetCaption(QString::fromUtf8("   [Cовершить действие]"));
    Lets->SetColor(clYellow);
    Lets->SetBevelWidth(14);
    Lets->SetBorderStyle(TSRBorderStyle::bsFlat);
    Lets->SetBorderColor(clMaroon);
    Lets->SetContrast(5, 5);
    Lets->SetGradient(TGradientStyle::gsVertical);
    Lets->OnClick = [this](TObject* s) { LetsClick(s); };

    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TEnded::FormCreate(TObject*) { SetWindowRgn(CreateEllipticRgn(0, 0, 590, 243)); }

void TEnded::LetsClick(TObject*) {
    SG->CreateUnits();
    Close();
}

void TEnded::gradMouseDown(TObject*, TMouseButton, TShiftState, int, int) { BeginDrag(); }

}  // namespace tarvik
