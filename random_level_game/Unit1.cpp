#include "Unit1.h"

#include "Unit4.h"
#include "Unit5.h"

#include "platform/Application.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "platform/WindowState.h"

#include <memory>

using namespace platform;

namespace tarvik {

Tbackground* background = nullptr;

namespace {

constexpr const char* kPainting = ":/tarvik/background.jpg";
std::unique_ptr<PicturesAhead> paintingAhead;

}  // namespace

void DecodeBackgroundAhead() { paintingAhead = std::make_unique<PicturesAhead>(QStringList{kPainting}); }

Tbackground::Tbackground() {
    SetCaption("background");
    SetBorderStyle(TBorderStyle::bsNone);
    SetPosition(TPosition::poDesktopCenter);
    SetClientWidth(617);
    SetClientHeight(114);
    SetColor(clNone);
    SetTransparentColor(true);
    SetTransparentColorValue(clNone);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);
    SetDesignVisible(true);

    img1 = new TImage(this);
    img1->SetBounds(0, 0, 1, 1);
    img1->SetStretch(true);
    // The largest picture of the program: decoded ahead, and stretched to the screen while the
    // other windows are built. Only the stretch, held in three bytes a pixel, and the stored
    // bytes are kept: a later stretch decodes the bytes again. The stretch is handed over before
    // the full-size decode is let go: giving back that much memory takes a while.
    std::promise<Painting> made;
    picture_ = made.get_future();
    painter_ = std::async(std::launch::async, [made = std::move(made), ahead = std::move(paintingAhead),
                                               screen = QSize(Screen::Width(), Screen::Height())]() mutable {
        try {
            Painting painting;
            painting.jpeg = ResourceBytes(kPainting);
            const QImage picture = ahead ? ahead->Take(kPainting) : LoadPictureResource(kPainting);
            painting.size = picture.size();
            painting.drawn = StretchSmoothly(picture, screen, QImage::Format_RGB888);
            made.set_value(std::move(painting));
        } catch (...) {
            made.set_exception(std::current_exception());
        }
    });
    img1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { img1MouseMove(s, sh, x, y); };

    tmrVisibleTopMenu = new TTimer(this);
    tmrVisibleTopMenu->SetEnabled(false);
    tmrVisibleTopMenu->SetInterval(3);
    tmrVisibleTopMenu->OnTimer = [this](TObject* s) { tmrVisibleTopMenuTimer(s); };

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void Tbackground::AwaitPicture() {
    if (!picture_.valid()) return;
    const Painting painting = picture_.get();
    img1->AssignSized(painting.jpeg, painting.size, painting.drawn);
}

void Tbackground::FormShow(TObject*) {
    SetHeight(Screen::Height());
    SetWidth(Screen::Width());
    img1->SetHeight(Height());
    img1->SetWidth(Width());
}

void Tbackground::FormKeyDown(TObject*, Word&, TShiftState) { HandBackToBoard(); }

// ---- The top bar's fade-out, bound here and written with the top bar ----

void Tbackground::img1MouseMove(TObject*, TShiftState, int, int) {
    tmrVisibleTopMenu->SetEnabled(true);
    if (TopMenu) TopMenu->tmrFORvisible->SetEnabled(false);
}

void Tbackground::tmrVisibleTopMenuTimer(TObject*) {
    if (TopMenu) TopMenu->SetAlphaBlendValue(FadeOutStep(TopMenu->AlphaBlendValue()));
    FlushWindowSystem();
}

}  // namespace tarvik
