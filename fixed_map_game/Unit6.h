#pragma once
// The exit dialog `Exitt`: a translucent question with two animated faces, one above each
// answer, moving while its button was the last one under the mouse.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"

namespace game {

class TExitt : public platform::TForm {
    Q_OBJECT

public:
    TExitt();
    void FormCreate(platform::TObject* Sender);
    void btnNMouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void btnYMouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void tmr1Timer(platform::TObject* Sender);  // the laughing face above "Нет"
    void tmr2Timer(platform::TObject* Sender);  // the crying face above "Да"
    void btnNClick(platform::TObject* Sender);
    void btnYClick(platform::TObject* Sender);

    platform::TLabel* Label1;
    platform::TImage* img;
    platform::TImage* img2;
    platform::TImage* img3;
    platform::TImage* img11;
    platform::TImage* img12;
    platform::TImage* img13;
    platform::TImage* img14;
    platform::TImage* img15;
    platform::TImage* img16;
    platform::TBitBtn* btnN;
    platform::TBitBtn* btnY;
    platform::TTimer* tmr1;
    platform::TTimer* tmr2;
};

extern TExitt* Exitt;

// The frame each face shows: No side 1 to 4 (0 before its first step), Yes side 1 to 6.
extern int frameNo;
extern int frameYes;

void InitializeUnit6();

}  // namespace game
