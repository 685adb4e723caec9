#pragma once
// The grid picture beneath the board: only its red cell lines are seen, through the board's
// see-through ground.
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace tarvik {

class TGG : public platform::TForm {
    Q_OBJECT

public:
    TGG();

    void FormCreate(platform::TObject* Sender);
    void FormShow(platform::TObject* Sender);
    void FormKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);
    void FormMouseDown(platform::TObject* Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                       int Y);

    platform::TImage* img1;
};

// Empty until the window is created.
extern TGG* GG;

}  // namespace tarvik
