/*
 * Builds the food-found dialog: a sizeable white window, centred on the desktop, with three
 * transparent labels, of which lbl2 carries a placeholder amount.
 */
#include "Unit1.h"

#include "Frame.h"

using namespace platform;

namespace game {

Tfound* found = nullptr;

namespace {

TLabel* Text(QWidget* owner, int left, int top, const char* caption, int fontHeight) {
    auto* lbl = new TLabel(owner);
    lbl->Font().Height = fontHeight;
    lbl->SetTransparent(true);
    lbl->SetBounds(left, top, 0, 0);
    lbl->SetCaption(QString::fromUtf8(caption));
    lbl->FontChanged();
    return lbl;
}

}  // namespace

Tfound::Tfound() {
    SetCaption(QString::fromUtf8("УРААА!!! МЫ НАШЛИ КЛААД!!!"));
    // An outer size of 281 by 79 leaves a client area of 265 by 41 once the 16 and 38 px frame is
    // taken off.
    SetSizeableOuterSize(*this, 281, 79);
    SetColor(clWhite);
    SetPosition(TPosition::poDesktopCenter);
    SetFont(TFont{});

    lbl1 = Text(this, 0, 0, "В сундуке мы нашли... консервы...", 15);
    lbl2 = Text(this, 112, 20, "Их хватит на X дней", 15);
    lbl3 = Text(this, 1, 29, "клад, блин...", 11);
}

}  // namespace game
