#pragma once
// The settings window: a scroll-shaped window with the difficulty, the music and the wish
// to rebuild the level. Opened from the top bar during play.
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/MediaPlayer.h"
#include "platform/SRControls.h"

#include <QRegion>

namespace tarvik {

class TSetting : public platform::TForm {
    Q_OBJECT

public:
    TSetting();

    void FormCreate(platform::TObject* Sender);
    void FormActivate(platform::TObject* Sender);
    void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
    void btn1Click(platform::TObject* Sender);
    void shp1MouseDown(platform::TObject* Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                       int Y);
    void rg1Click(platform::TObject* Sender);
    void rg2Click(platform::TObject* Sender);

    platform::TSRGradient* shp1;
    platform::TSRCheckBox* srchckbx1;
    platform::TRadioGroup* rg1;
    platform::TRadioGroup* rg2;
    platform::TRadioGroup* rg3;
    platform::TButton* btn1;
    platform::TMediaPlayer* mp1;
};

// Empty until the window is created.
extern TSetting* Setting;

// The music file, relative to the current directory.
inline constexpr const char* kMusicFile = "src\\bgMusic.mp3";

// The scroll shape of the window, in its own pixels.
QRegion ScrollRegion();

}  // namespace tarvik
