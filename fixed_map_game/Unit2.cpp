/*
 * Builds the edge dialog as a fixed dialog with an empty caption. Three borderless, disabled edits
 * serve as lines of text, each in its own font, and one wide button below them closes the window.
 */
#include "Unit2.h"

#include "Frame.h"

using namespace platform;

namespace game {

TBorder* Border = nullptr;

namespace {

// A line of the message: no border, no focus, only its text.
TEdit* Line(QWidget* owner, int left, int top, int width, int height, const char* text, const char* font,
            int fontHeight, bool bold = false) {
    auto* e = new TEdit(owner);
    e->SetBounds(left, top, width, height);
    e->SetText(QString::fromUtf8(text));
    e->SetBorder(false);
    // Disabled, a line can be neither edited nor focused, so the button is left as the only
    // control for the keyboard.
    e->SetEnabled(false);
    e->Font().Name = font;
    e->Font().Height = fontHeight;
    e->Font().Bold = bold;
    e->FontChanged();
    return e;
}

}  // namespace

TBorder::TBorder() {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetCaption(QString());
    SetClientWidth(355);
    SetClientHeight(111);
    SetColor(clBtnHighlight);
    SetUpGameWindow(*this);

    edt1 = Line(this, 4, 0, 337, 17, "Вы попытались отдать команде приказ выйти в открытое море", "Tahoma", 15);
    edt2 = Line(this, 1, 22, 352, 25, "открытое море, однако несмотря на все уговоры", "Times New Roman", 17);
    edt3 = Line(this, 8, 50, 353, 21, "команда отказывается следовать вашему курсу!", "Tahoma", 13, true);
    btn1 = NewButton(this, 0, 72, 361, 41, QString::fromUtf8("Принять к сведенью и подумать об изменение  курса"));
    btn1->SetFocus();

    btn1->OnClick = [this](TObject* s) { btn1Click(s); };
}

// Closing ends the ShowModal in the main window's key handler, which then goes on with the same
// key press.
void TBorder::btn1Click(TObject*) { Close(); }

}  // namespace game
