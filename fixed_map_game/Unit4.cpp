/*
 * Builds the game-end dialog and decides, as it closes, what the main window does next. The
 * buttons record their wish in keepOpen and toSettings and then call Close. FormClose reads both
 * flags: it closes the main window unless keepOpen is set, and it opens the settings through the
 * main window's sett button when toSettings is set. FormShow sets the height for a win or a loss
 * by comparing lbl1's caption with the loss text, and it copies the score from the main window's
 * hidden scr field.
 */
#include "Unit4.h"

#include "Frame.h"
#include "index.h"
#include "rules.h"

using namespace platform;

namespace game {

TGameEnd* GameEnd = nullptr;
// FormShow and FormClose both clear it, so closing the dialog by its close box, with no button
// pressed, closes the main window too.
bool keepOpen = false;
bool toSettings = false;

void InitializeUnit4() {
    keepOpen = false;
    toSettings = false;
}

namespace {

const char* const kSaveCaption = "Сохранить результат в изображение ";
// Height 67 ends above the score row at top 71; height 121 reaches the bottom of the save button,
// whose top is 96 and height 25.
constexpr int kLossHeight = 67;  // the result and the three buttons; no score
constexpr int kWinHeight = 121;

}  // namespace

TGameEnd::TGameEnd() {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetCaption(QString::fromUtf8("Игра окончена!"));
    SetClientWidth(293);
    SetClientHeight(kWinHeight);
    SetColor(clWhite);
    SetUpGameWindow(*this);

    lbl1 = new TLabel(this);
    lbl1->SetBounds(31, 0, 209, 24);
    lbl1->Font().Name = "Adobe Fan Heiti Std B";
    lbl1->Font().Height = 19;
    lbl1->Font().Bold = true;
    lbl1->SetTransparent(true);
    lbl1->SetCaption(QString::fromUtf8(kWinText));
    lbl1->FontChanged();
    btn1 = NewButton(this, 2, 25, 123, 41, "Перейти в настройки");
    btn3 = NewButton(this, 132, 30, 49, 33, "Выйти");
    btn2 = NewButton(this, 192, 25, 97, 41, "Начать заново");
    lbl2 = new TLabel(this);
    lbl2->SetBounds(1, 71, 189, 27);
    lbl2->Font().Name = "Segoe Script";
    lbl2->Font().Height = 16;
    lbl2->Font().Bold = true;
    lbl2->Font().Italic = true;
    lbl2->SetTransparent(true);
    lbl2->SetCaption(QString::fromUtf8("Ваш Счет составил:"));
    lbl2->FontChanged();
    edt1 = new TEdit(this);
    edt1->SetBounds(201, 74, 65, 19);
    edt1->SetEnabled(false);
    edt1->SetReadOnly(true);
    btn4 = NewButton(this, 0, 96, 297, 25, kSaveCaption);
    SetTabOrder({btn1, btn2, btn3, edt1, btn4});
    btn1->SetFocus();

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    btn1->OnClick = [this](TObject* s) { btn1Click(s); };
    btn2->OnClick = [this](TObject* s) { btn2Click(s); };
    btn3->OnClick = [this](TObject* s) { btn3Click(s); };
    btn4->OnClick = [this](TObject* s) { btn4Click(s); };
}

void TGameEnd::FormShow(TObject*) {
    keepOpen = false;
    // A loss has no score: its row and the save button fall below the client area.
    SetClientHeight(lbl1->Caption() == QString::fromUtf8(kLossText) ? kLossHeight : kWinHeight);
    edt1->SetText(start->scr->Text());
}

void TGameEnd::FormClose(TObject*, TCloseAction&) {
    btn4->SetCaption(QString::fromUtf8(kSaveCaption));
    if (keepOpen)
        keepOpen = false;
    else
        start->Close();
    if (toSettings) {
        toSettings = false;
        // The settings open over this dialog, which hides once they have closed.
        start->sett->Click();
    }
}

void TGameEnd::btn1Click(TObject*) {
    keepOpen = true;
    toSettings = true;
    Close();
}

// The restart comes before Close, so gameNumber has already changed when ShowModal returns to the
// handler that showed the dialog.
void TGameEnd::btn2Click(TObject*) {
    start->rmk->Click();
    keepOpen = true;
    Close();
}

void TGameEnd::btn3Click(TObject*) {
    Close();
    start->Close();
}

void TGameEnd::btn4Click(TObject*) { btn4->SetCaption("Cooming soon. xD"); }

}  // namespace game
