/*
 * Builds the exit dialog and runs its two faces. Each face is a stack of pictures at one place,
 * with one picture visible at a time. One timer per face steps through its stack, and frameNo and
 * frameYes hold the current step. Moving the mouse over a button enables that button's timer and
 * disables the other; in this file only that mouse move disables a timer, so a face keeps moving
 * after the mouse leaves. Yes closes the dialog and presses the main window's Close button.
 */
#include "Unit6.h"

#include "Frame.h"
#include "index.h"

#include "platform/Resources.h"

using namespace platform;

namespace game {

TExitt* Exitt = nullptr;
int frameNo = 0;
// frameNo starts at 0, before its first step. frameYes starts at 1 to match img11, the Yes frame
// visible at construction.
int frameYes = 1;

void InitializeUnit6() {
    frameNo = 0;
    frameYes = 1;
}

namespace {

TImage* Frame(QWidget* owner, int left, int top, const char* resource, bool visible) {
    auto* img = new TImage(owner);
    img->SetAutoSize(true);
    // AutoSize overrides the zero width and height and fits the image to its picture.
    img->SetBounds(left, top, 0, 0);
    img->Picture().Assign(LoadPictureResource(resource));
    img->SetVisible(visible);
    return img;
}

TBitBtn* Answer(QWidget* owner, int left, const char* caption, const char* glyph) {
    auto* b = new TBitBtn(owner);
    b->SetBounds(left, 115, 103, 25);
    b->SetCaption(QString::fromUtf8(caption));
    b->SetGlyph(LoadPictureResource(glyph), 2);
    return b;
}

TTimer* FaceTimer(TForm* owner, int interval) {
    auto* t = new TTimer(owner);
    t->SetEnabled(false);
    t->SetInterval(interval);
    return t;
}

}  // namespace

TExitt::TExitt() {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetCaption(QString(25, ' ') + QString::fromUtf8("Выход"));
    SetAlphaBlend(true);
    SetAlphaBlendValue(247);
    SetClientWidth(239);
    SetClientHeight(145);
    SetColor(clWindow);
    SetUpGameWindow(*this);

    Label1 = new TLabel(this);
    Label1->SetBounds(4, 0, 230, 19);
    Label1->Font().Name = "Times New Roman";
    Label1->Font().Height = 16;
    Label1->SetTransparent(true);
    Label1->SetCaption(QString::fromUtf8("Вы действительно хотите выйти?"));
    Label1->FontChanged();
    img = Frame(this, 135, 27, ":/game/exit-no-1.jpg", false);
    img2 = Frame(this, 135, 25, ":/game/exit-no-2.jpg", true);
    img3 = Frame(this, 135, 25, ":/game/exit-no-3.jpg", false);
    img11 = Frame(this, 9, 23, ":/game/exit-yes-1.jpg", true);
    img12 = Frame(this, 9, 23, ":/game/exit-yes-2.jpg", false);
    img13 = Frame(this, 9, 23, ":/game/exit-yes-3.jpg", false);
    img14 = Frame(this, 9, 23, ":/game/exit-yes-4.jpg", false);
    img15 = Frame(this, 9, 23, ":/game/exit-yes-5.jpg", false);
    img16 = Frame(this, 9, 23, ":/game/exit-yes-6.jpg", false);
    btnN = Answer(this, 129, "Нет", ":/game/glyph-no.bmp");
    btnY = Answer(this, 7, "Да", ":/game/glyph-yes.bmp");
    SetTabOrder({btnN, btnY});
    btnN->SetFocus();
    tmr1 = FaceTimer(this, 180);
    tmr2 = FaceTimer(this, 100);

    // "Нет" is the cancel button: Esc presses it, whichever control has the focus.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_ESCAPE) return;
        // Clearing the key keeps Esc from reaching the focused control once the dialog has handled
        // it.
        key = 0;
        btnN->Click();
    };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    btnN->OnClick = [this](TObject* s) { btnNClick(s); };
    btnY->OnClick = [this](TObject* s) { btnYClick(s); };
    btnN->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { btnNMouseMove(s, sh, x, y); };
    btnY->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { btnYMouseMove(s, sh, x, y); };
    tmr1->OnTimer = [this](TObject* s) { tmr1Timer(s); };
    tmr2->OnTimer = [this](TObject* s) { tmr2Timer(s); };
}

void TExitt::FormCreate(TObject*) {
    frameNo = 0;
    frameYes = 1;
}

void TExitt::btnNMouseMove(TObject*, TShiftState, int, int) {
    tmr1->SetEnabled(true);
    tmr2->SetEnabled(false);
}

void TExitt::btnYMouseMove(TObject*, TShiftState, int, int) {
    tmr2->SetEnabled(true);
    tmr1->SetEnabled(false);
}

void TExitt::tmr1Timer(TObject*) {
    // Steps run 1, 2, 3, 4 and then 1 again, showing img, img2, img3, img2, so the No face swings
    // back and forth over three pictures. Step 1 hides both other pictures because it can follow
    // step 4 or the constructor, and each of those leaves img2 visible.
    frameNo = frameNo == 4 ? 1 : frameNo + 1;
    switch (frameNo) {
        case 1:
            img->SetVisible(true);
            img2->SetVisible(false);
            img3->SetVisible(false);
            break;
        case 2:
            img->SetVisible(false);
            img2->SetVisible(true);
            break;
        case 3:
            img2->SetVisible(false);
            img3->SetVisible(true);
            break;
        case 4:
            img3->SetVisible(false);
            img2->SetVisible(true);
            break;
    }
}

void TExitt::tmr2Timer(TObject*) {
    frameYes = frameYes == 6 ? 1 : frameYes + 1;
    TImage* const frames[] = {img11, img12, img13, img14, img15, img16};
    // Each step hides the frame before (the sixth before the first) and shows its own.
    frames[(frameYes + 4) % 6]->SetVisible(false);
    frames[frameYes - 1]->SetVisible(true);
}

void TExitt::btnNClick(TObject*) { Close(); }

void TExitt::btnYClick(TObject*) {
    Close();
    // btn1 is the main window's Close command, so Yes closes the main window after this dialog.
    start->btn1->Click();
}

}  // namespace game
