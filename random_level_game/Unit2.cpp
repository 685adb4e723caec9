/*
 * Builds the borderless, on-top, disabled grid window sized to its picture, with lime keyed out as
 * transparent. It shows itself once created. Any key or mouse press on it calls HandBackToBoard.
 */
#include "Unit2.h"

#include "Unit4.h"

#include "platform/Resources.h"

using namespace platform;

namespace tarvik {

TGG* GG = nullptr;

TGG::TGG() {
    SetCaption("GG");
    SetBorderStyle(TBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetEnabled(false);
    SetPosition(TPosition::poDesktopCenter);
    SetColor(clLime);
    SetTransparentColorValue(clLime);
    SetTransparentColor(true);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);

    img1 = new TImage(this);
    img1->SetBounds(0, 0, 975, 683);
    // AutoSize lets the picture's own size replace the 975 x 683 set above, and the window then
    // takes that size.
    img1->SetAutoSize(true);
    img1->SetTransparent(true);
    img1->Picture().Assign(LoadPictureResource(":/tarvik/grid.bmp"));
    // The window takes the size of its picture.
    SetClientWidth(img1->Width());
    SetClientHeight(img1->Height());

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
}

void TGG::FormCreate(TObject*) { Show(); }

void TGG::FormShow(TObject*) {
    SetClientWidth(img1->Width());
    SetClientHeight(img1->Height());
    // Keys out whatever colour the form has when shown, lime unless changed since.
    SetTransparentColorValue(Color());
    SetTransparentColor(true);
}

void TGG::FormKeyDown(TObject*, Word&, TShiftState) { HandBackToBoard(); }

void TGG::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) { HandBackToBoard(); }

}  // namespace tarvik
