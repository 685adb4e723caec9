/*
 * Builds the borderless, on-top main menu, whose key colour is made transparent so only the
 * gradient, the frame picture and three labels show. Moving over a label gives it its hover style,
 * and leaving gives back the plain one. Start creates the play windows, shrinks the overlay to the
 * play frame and closes the menu. Exit closes the background and the overlay, then the menu. Both
 * set menuClosing before Close, so FormClose leaves the other windows alone. Closing the menu any
 * other way closes them there.
 */
#include "Menu.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "platform/Application.h"
#include "platform/Resources.h"

using namespace platform;

namespace tarvik {

TMainMenu* MainMenu = nullptr;
bool menuClosing = false;

namespace {

struct LabelStyle {
    TColor colour;
    bool bold, italic, strikeOut;
};
constexpr LabelStyle kPlain{kMenuTextColour, false, false, false};
constexpr LabelStyle kStartHover{0x0000FFFF, true, true, false};
constexpr LabelStyle kSettingsHover{0x000000FF, true, true, true};
constexpr LabelStyle kExitHover{0x000000FF, true, true, false};

void SetStyle(TLabel* label, const LabelStyle& s) {
    TFont& f = label->Font();
    // Every move over a label sets the same style: only a change needs a new look.
    if (f.Color == s.colour && f.Bold == s.bold && f.Italic == s.italic && f.StrikeOut == s.strikeOut) return;
    f.Color = s.colour;
    f.Bold = s.bold;
    f.Italic = s.italic;
    f.StrikeOut = s.strikeOut;
    // The fields were written in place through the reference; FontChanged then tells the label.
    label->FontChanged();
}

TLabel* MenuLabel(TMainMenu* menu, int left, int top, int width, const char* caption) {
    auto* label = new TLabel(menu);
    label->SetAutoSize(false);
    // Every label is 33 high; the white set here is replaced by kPlain when the form is created.
    label->SetBounds(left, top, width, 33);
    label->SetAlignment(TAlignment::taCenter);
    label->SetTransparent(true);
    TFont font;
    font.Name = "Times New Roman";
    font.Height = 21;
    font.Color = clWhite;
    label->SetFont(font);
    label->SetCaption(QString::fromUtf8(caption));
    return label;
}

}  // namespace

void InitializeMenu() { menuClosing = false; }

TMainMenu::TMainMenu() {
    SetCaption("MainMenu");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesktopCenter);
    SetClientWidth(321);
    SetClientHeight(352);
    SetColor(kMenuKeyColour);
    // Ground and transparent colour are the same key, so the form's own ground is keyed out around
    // the frame.
    SetTransparentColorValue(kMenuKeyColour);
    SetTransparentColor(true);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);

    // Bottom to top, as they are drawn.
    srgrdnt1 = new TSRGradient(this);
    srgrdnt1->SetBounds(27, 24, 267, 305);
    srgrdnt1->SetStyle(TGradientStyle::gsVertical);
    srgrdnt1->SetDirection(TGradientDirection::gdDownRight);
    srgrdnt1->SetStartColor(0x00C78E2B);
    srgrdnt1->SetEndColor(0x00A31A04);
    srgrdnt1->SetStepWidth(1);
    srgrdnt1->SetBuffered(true);

    img1 = new TImage(this);
    img1->SetBounds(0, 0, 321, 353);
    img1->SetStretch(true);
    img1->SetTransparent(true);
    img1->Picture().Assign(LoadPictureResource(":/tarvik/menu-frame.bmp"));
    img1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { img1MouseDown(s, b, sh, x, y); };

    // Lefts grow by 8 as widths shrink by 16, so all three labels share the centre 160.5 of the
    // 321-wide client: 40 + 241 / 2, 48 + 225 / 2, 56 + 209 / 2.
    lbl1 = MenuLabel(this, 40, 232, 241, "В ы й т и   из    и г р ы");
    lbl1->OnClick = [this](TObject* s) { lbl1Click(s); };
    lbl1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl1MouseMove(s, sh, x, y); };
    lbl1->OnMouseLeave = [this](TObject* s) { lbl1MouseLeave(s); };
    lbl2 = MenuLabel(this, 48, 160, 225, "Н а с т р о й к и");
    lbl2->OnClick = [this](TObject* s) { lbl2Click(s); };
    lbl2->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl2MouseMove(s, sh, x, y); };
    lbl2->OnMouseLeave = [this](TObject* s) { lbl2MouseLeave(s); };
    lbl4 = MenuLabel(this, 56, 89, 209, "Н а ч а т ь   и г р у");
    lbl4->OnClick = [this](TObject* s) { lbl4Click(s); };
    lbl4->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { lbl4MouseMove(s, sh, x, y); };
    lbl4->OnMouseLeave = [this](TObject* s) { lbl4MouseLeave(s); };

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TMainMenu::FormCreate(TObject*) {
    for (TLabel* label : {lbl1, lbl2, lbl4}) SetStyle(label, kPlain);
    Show();
    menuClosing = false;
}

void TMainMenu::lbl4MouseMove(TObject*, TShiftState, int, int) { SetStyle(lbl4, kStartHover); }
void TMainMenu::lbl2MouseMove(TObject*, TShiftState, int, int) { SetStyle(lbl2, kSettingsHover); }
void TMainMenu::lbl1MouseMove(TObject*, TShiftState, int, int) { SetStyle(lbl1, kExitHover); }
void TMainMenu::lbl4MouseLeave(TObject*) { SetStyle(lbl4, kPlain); }
void TMainMenu::lbl2MouseLeave(TObject*) { SetStyle(lbl2, kPlain); }
void TMainMenu::lbl1MouseLeave(TObject*) { SetStyle(lbl1, kPlain); }

// GG is created and centred, then TopMenu, then SG. The overlay becomes the play frame only after
// these, and the flag is set before Close.
void TMainMenu::lbl4Click(TObject*) {
    Application->CreateForm(GG);
    CentreOnPrimaryScreen(*GG);
    Application->CreateForm(TopMenu);
    Application->CreateForm(SG);
    CentreOnPrimaryScreen(*SG);
    shadow->ToPlayFrame();
    // Set before Close so FormClose keeps the background and the overlay open under the play
    // windows.
    menuClosing = true;
    Close();
}

void TMainMenu::lbl2Click(TObject*) {
    Application->MessageBox(QString::fromUtf8("Во избежание ошибок, пожайлуста, воспользуйтесь настройками "
                                              "непосредственно в игре, спасибо за понимание"),
                            QString::fromUtf8("I create for you smile"), MB_OK);
}

void TMainMenu::lbl1Click(TObject*) {
    background->Close();
    shadow->Close();
    // Background and overlay are already closed above; the flag stops FormClose closing them
    // again.
    menuClosing = true;
    Close();
}

void TMainMenu::FormClose(TObject*, TCloseAction&) {
    // The flag is clear only when the menu closes by some other means, which then ends the
    // background and the overlay too.
    if (menuClosing) return;
    shadow->Close();
    background->Close();
}

void TMainMenu::img1MouseDown(TObject*, TMouseButton, TShiftState, int, int) { BeginDrag(); }

}  // namespace tarvik
