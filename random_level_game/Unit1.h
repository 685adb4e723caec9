#pragma once
// The background: the main window, a painting stretched over the whole screen. Every other
// window of the program lies above it.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Timer.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <future>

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

    // Waits for the background picture, decoded and stretched to the screen on a worker
    // thread since the window was made, and hands it to img1; raises the decoder's error.
    // Start-up calls it once the other windows are built; later calls do nothing.
    void AwaitPicture();

    platform::TImage* img1;
    platform::TTimer* tmrVisibleTopMenu;

private:
    struct Painting {
        QByteArray jpeg;  // the picture as it is stored
        QSize size;       // decoded
        QImage drawn;     // stretched to the screen
    };
    std::future<Painting> picture_;
    // The worker that makes it: it lets the full-size decode go once the painting is handed
    // over, and is waited for when the window goes.
    std::future<void> painter_;
};

// Empty until the window is created.
extern Tbackground* background;

// Starts decoding the background picture before the application object exists (the program's
// start-up, whose resources are registered); the window, once made, takes it over and
// stretches it to the screen. Without it the window decodes the picture itself.
void DecodeBackgroundAhead();

}  // namespace tarvik
