/*
 * Builds the food-out dialog: a disabled, borderless memo holding the message, and three buttons
 * of equal size. Each button acts through the main window's hidden commands: sett for the
 * settings, rmk for a restart, and its Close for the end of the program.
 */
#include "food.h"

#include "Frame.h"
#include "index.h"

using namespace platform;

namespace game {

TeatF* eatF = nullptr;

namespace {

TButton* Choice(QWidget* owner, int left, int top, const char* caption) {
    return NewButton(owner, left, top, 150, 40, QString::fromUtf8(caption));
}

}  // namespace

TeatF::TeatF() {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetCaption(QString::fromUtf8("На корабле закончилпась еда..."));
    SetClientWidth(474);
    SetClientHeight(98);
    SetColor(clBtnFace);
    SetUpGameWindow(*this);

    mmo1 = new TMemo(this);
    mmo1->SetBounds(0, 8, 473, 49);
    mmo1->SetLines({
        QString::fromUtf8("Капитан, на корабле закончилась еда... Сегодня утром команда дралась за последнюю "),
        QString::fromUtf8("банку консервов. Нам ничего не остаётся кроме как спустить паруса и ждать... Ждать "),
        QString::fromUtf8("когда Нас догонит противник. У них хотя бы еда должны быть..."),
    });
    mmo1->SetBorder(false);
    mmo1->SetColor(clMenu);
    // Disabled, the memo cannot be edited, which leaves the keyboard with the buttons.
    mmo1->SetEnabled(false);
    btn1 = Choice(this, 3, 57, "Перейти в настройки");
    btn3 = Choice(this, 160, 58, "Выйти");
    btn2 = Choice(this, 320, 57, "Начать заново");
    SetTabOrder({mmo1, btn1, btn3, btn2});
    btn1->SetFocus();

    btn1->OnClick = [this](TObject* s) { btn1Click(s); };
    btn2->OnClick = [this](TObject* s) { btn2Click(s); };
    btn3->OnClick = [this](TObject* s) { btn3Click(s); };
}

// The dialog stays on the screen under the settings; it closes once they have.
void TeatF::btn1Click(TObject*) {
    Close();
    start->sett->Click();
}

void TeatF::btn2Click(TObject*) {
    // Restarting before Close means that the key handler, when the modal loop returns to it,
    // already sees a new gameNumber and stops.
    start->rmk->Click();
    Close();
}

void TeatF::btn3Click(TObject*) {
    Close();
    start->Close();
}

}  // namespace game
