#include "Unit5.h"

#include "Unit4.h"

#include "platform/Application.h"

using namespace platform;

TTopMenu* TopMenu = nullptr;

namespace {
constexpr TColor kKeyColour = 0x00987654;
}

TTopMenu::TTopMenu() {
    SetCaption("TopMenu");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetColor(kKeyColour);
    SetTransparentColorValue(kKeyColour);
    SetTransparentColor(true);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);

    lblFood = new TLabel(this);
    lblFood->SetAutoSize(false);
    lblFood->SetWordWrap(false);
    lblFood->SetTransparent(true);
    lblFood->SetBounds(14, 84, 25, 28);
    lblFood->SetCaption("12");

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void TTopMenu::FormCreate(TObject*) {
    SetLeft(0);
    SetTop(0);
    SetWidth(Screen::Width());
    SetHeight(145);
    TFont font;
    font.Name = "Tahoma";
    font.Height = 24;
    font.Color = 0x0057B5EF;
    lblFood->SetFont(font);
    Show();
}

void TTopMenu::FormKeyDown(TObject*, Word&, TShiftState) {
    if (SG) SG->Activate();
}
