#pragma once
// The background: the main window, a painting stretched over the whole screen. Every other
// window of the program lies above it.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Timer.h"

#include <QFuture>
#include <QImage>

namespace tarvik {

class Tbackground : public platform::TForm {
    Q_OBJECT

public:
    Tbackground();

    void FormShow(platform::TObject* Sender);
    void FormKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);
    // The top bar's fade-out (the top bar's unit drives both).
    void img1MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void tmrVisibleTopMenuTimer(platform::TObject* Sender);

    // Hands img1 the painting, decoded since the window was made; raises the decoder's error.
    // Start-up calls it once the other windows are built; later calls do nothing.
    void TakePainting();

    platform::TImage* img1;
    platform::TTimer* tmrVisibleTopMenu;

private:
    QFuture<QImage> painting_;
};

// Empty until the window is created.
extern Tbackground* background;

}  // namespace tarvik
