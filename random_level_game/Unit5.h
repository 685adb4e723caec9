#pragma once
// The top bar: a full-width strip at the top of the screen with the settings, minimise and
// close commands and the food panel. It fades in under the mouse and out over the background.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/SRControls.h"
#include "platform/Timer.h"

namespace tarvik {

class TTopMenu : public platform::TForm {
    Q_OBJECT

public:
    TTopMenu();

    void FormCreate(platform::TObject* Sender);
    void FormKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);
    void FormMouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void GiveVisMouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl1MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl1MouseLeave(platform::TObject* Sender);
    void lbl2MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl2MouseLeave(platform::TObject* Sender);
    void lbl3MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl3MouseLeave(platform::TObject* Sender);
    void lbl1Click(platform::TObject* Sender);
    void lbl2Click(platform::TObject* Sender);
    void lbl3Click(platform::TObject* Sender);
    void tmrFORvisibleTimer(platform::TObject* Sender);
    void tmrFORminimizeTimer(platform::TObject* Sender);

    platform::TSRGradient* GiveVis;
    platform::TLabel* lblFood;
    platform::TImage* img5;
    platform::TLabel* lblResult;
    platform::TImage* imgClose;
    platform::TImage* img2;
    platform::TLabel* lbl2;
    platform::TImage* imgMin;
    platform::TImage* img1;
    platform::TLabel* lbl1;
    platform::TImage* img4;
    platform::TImage* imgMenuOn;
    platform::TImage* img3;
    platform::TLabel* lbl3;
    platform::TTimer* tmrFORminimize;
    platform::TTimer* tmrFORvisible;

private:
    // The mouse is over the bar: the fade-out stops and the fade-in runs.
    void FadeIn();
};

extern TTopMenu* TopMenu;

// One step of each fade on an alpha value (1..255 stays within 1..255).
// Fade-in: adds 5, 4, 3, 2 and 1 in turn, each only while the sum stays at most 255.
int FadeInStep(int alpha);
// Fade-out: lowers by 2 from 30 up; below that the value stays.
int FadeOutStep(int alpha);
// Minimise: lowers by 4 while the result stays above 0.
int MinimizeStep(int alpha);

}  // namespace tarvik
