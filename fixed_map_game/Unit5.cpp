/*
 * Builds the settings dialog, which acts on the main window only through that window's hidden
 * controls: the chosen difficulty goes as text into start->dif, and restarts go through
 * start->rmk. chk1 decides whether a button press also closes the dialog. Every closing puts the
 * caption and the box back and restarts once more.
 */
#include "Unit5.h"

#include "Frame.h"
#include "index.h"

using namespace platform;

namespace game {

TSetting* Setting = nullptr;

namespace {

const char* const kSaveCaption = "Сохранить сложность.";

TRadioButton* Choice(QWidget* owner, int top, const char* caption) {
    auto* rb = new TRadioButton(owner);
    rb->SetBounds(8, top, 113, 17);
    rb->SetCaption(QString::fromUtf8(caption));
    return rb;
}

}  // namespace

TSetting::TSetting() {
    SetCaption(QString::fromUtf8("Настройки"));
    SetSizeableOuterSize(*this, 184, 182);
    SetColor(clWhite);
    SetUpGameWindow(*this);

    dif = new TGroupBox(this);
    dif->SetBounds(7, 2, 153, 79);
    dif->SetCaption(QString::fromUtf8("Уровень сложности"));
    rb1 = Choice(dif, 24, "Легкий");
    rb2 = Choice(dif, 41, "Средний");
    rb3 = Choice(dif, 58, "Тяжко");
    btn1 = NewButton(this, 6, 84, 153, 22, QString::fromUtf8(kSaveCaption));
    chk1 = new TCheckBox(this);
    chk1->SetBounds(6, 107, 153, 15);
    chk1->SetCaption(QString::fromUtf8("Закрывать по нажатию"));
    chk1->SetChecked(true);
    btn2 = NewButton(this, 20, 126, 121, 17, QString::fromUtf8("Начать игру заново"));
    SetTabOrder({rb1, rb2, rb3, btn1, btn2, chk1});
    rb1->SetFocus();

    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    btn1->OnClick = [this](TObject* s) { btn1Click(s); };
    btn2->OnClick = [this](TObject* s) { btn2Click(s); };
}

void TSetting::btn1Click(TObject*) {
    const struct {
        TRadioButton* choice;
        const char* value;
    } choices[] = {{rb1, "2"}, {rb2, "3"}, {rb3, "4"}};
    bool saved = false;
    for (const auto& c : choices) {
        if (!c.choice->Checked()) continue;
        // A different text runs the main window's difficulty change at once.
        start->dif->SetText(c.value);
        btn1->SetCaption(QString::fromUtf8("Сложность сохранена."));
        // Restarting after the change places the enemies for the new difficulty.
        start->rmk->Click();
        saved = true;
        break;
    }
    if (!saved) btn1->SetCaption(QString::fromUtf8("Вы не выбрали сложность."));
    // With chk1 cleared, the dialog stays open and its caption shows the result.
    if (chk1->Checked()) Close();
}

void TSetting::btn2Click(TObject*) {
    start->rmk->Click();
    if (chk1->Checked()) Close();
}

void TSetting::FormClose(TObject*, TCloseAction&) {
    btn1->SetCaption(QString::fromUtf8(kSaveCaption));
    chk1->SetChecked(true);
    // A button press with chk1 checked therefore restarts twice: once in the click and once here.
    start->rmk->Click();
}

}  // namespace game
