#include "GetResultat.h"

#include "Unit4.h"

#include "platform/Region.h"

using namespace platform;

TEnded* Ended = nullptr;

namespace {

TFont TimesNewRoman19(TColor colour) {
    TFont f;
    f.Name = "Times New Roman";
    f.Height = 19;
    f.Color = colour;
    return f;
}

}  // namespace

TEnded::TEnded() {
    SetCaption("Ended");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesigned);
    move(489, 207);
    resize(594, 214);
    SetColor(clBtnFace);

    grad = new TSRGradient(this);
    grad->SetBounds(-5, -5, 602, 221);
    grad->SetStyle(TGradientStyle::gsEllipse);
    grad->SetStartColor(0x000156FF);
    grad->SetEndColor(0x003311BC);
    grad->SetDirection(TGradientDirection::gdDownRight);
    grad->SetStepWidth(1);
    grad->SetBuffered(true);
    grad->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { gradMouseDown(s, b, sh, x, y); };

    Title = new TLabel(this);
    Title->SetAutoSize(false);
    Title->SetBounds(168, 24, 177, 25);
    Title->SetFont(TimesNewRoman19(clWindowText));
    Title->SetTransparent(true);
    Title->SetCaption(QString::fromUtf8("[Заголовок]"));

    lblInf = new TLabel(this);
    lblInf->SetAutoSize(false);
    lblInf->SetBounds(81, 61, 384, 20);
    lblInf->SetFont(TimesNewRoman19(clWindowText));
    lblInf->SetTransparent(true);
    lblInf->SetCaption(QString::fromUtf8("Вы [что сделали] и [что-то еще] поздравляю!"));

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
