/*
 * Builds the island dialog: one borderless, disabled line across the top, a button that closes it,
 * and a default text serving as both caption and line.
 */
#include "Unit3.h"

#include "Frame.h"

using namespace platform;

namespace game {

Tisland* island = nullptr;

Tisland::Tisland() {
    const QString stored = QString::fromUtf8("У Вас нету времени изучать необитаемые острова, не отвлекайтесь!");
    SetCaption(stored);
    // 594 by 103 outside leaves a 578 by 65 client area.
    SetSizeableOuterSize(*this, 594, 103);
    SetColor(clWhite);
    SetUpGameWindow(*this);

    edt1 = new TEdit(this);
    edt1->SetBounds(0, 0, 577, 27);
    edt1->SetText(stored);
    edt1->SetBorder(false);
    edt1->SetEnabled(false);
    edt1->Font().Height = 16;
    edt1->FontChanged();
    btn1 = NewButton(this, 120, 24, 345, 41, QString::fromUtf8("Ок! Поворачивааай!"));
    btn1->SetFocus();

    btn1->OnClick = [this](TObject* s) { btn1Click(s); };
}

void Tisland::btn1Click(TObject*) { Close(); }

}  // namespace game
