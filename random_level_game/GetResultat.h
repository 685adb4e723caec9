#pragma once
// The win window: an ellipse with the congratulations and the button to the next level.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/SRControls.h"

namespace tarvik {

class TEnded : public platform::TForm {
    Q_OBJECT

public:
    TEnded();

    void FormCreate(platform::TObject* Sender);
    void LetsClick(platform::TObject* Sender);
    void gradMouseDown(platform::TObject* Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                       int Y);

    platform::TSRGradient* grad;
    platform::TLabel* Title;
    platform::TLabel* lblInf;
    platform::TSRColorButton* Lets;
};

extern TEnded* Ended;

}  // namespace tarvik
