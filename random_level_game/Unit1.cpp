#include "Unit1.h"

#include "Unit4.h"
#include "Unit5.h"

#include "platform/Application.h"
#include "platform/Resources.h"
#include "platform/WindowState.h"

#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

using namespace platform;

namespace tarvik {

Tbackground* background = nullptr;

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
    // The largest picture of the program, decoded no larger than the screen needs, by one job
    // on Qt's thread pool while the other windows are built (start-up is about a tenth quicker,
    // offscreen and in X); the control stretches it to the screen at its first paint.
    painting_ = QtConcurrent::run(LoadPictureResource, QStringLiteral(":/tarvik/background.jpg"),
                                  QSize(Screen::Width(), Screen::Height()));
    img1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { img1MouseMove(s, sh, x, y); };

    tmrVisibleTopMenu = new TTimer(this);
    tmrVisibleTopMenu->SetEnabled(false);
    tmrVisibleTopMenu->SetInterval(3);
    tmrVisibleTopMenu->OnTimer = [this](TObject* s) { tmrVisibleTopMenuTimer(s); };

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void Tbackground::TakePainting() {
    if (!painting_.isValid()) return;
    const QFuture<QImage> painting = std::exchange(painting_, {});
    try {
        img1->Picture().Assign(painting.result());
    } catch (const QUnhandledException& e) {
        // The job's own error: the one decoding it here would have raised.
        if (e.exception()) std::rethrow_exception(e.exception());
        throw;
    }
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
    if (!TopMenu) return;
    const int alpha = TopMenu->AlphaBlendValue();
    // At its floor the fade-out runs on without effect: it rests until something may raise
    // the bar's alpha again.
    if (FadeOutStep(alpha) == alpha) {
        tmrVisibleTopMenu->Rest();
        return;
    }
    TopMenu->SetAlphaBlendValue(FadeOutStep(alpha));
    FlushWindowSystem();
}

}  // namespace tarvik
