#pragma once
// The overlay: a translucent window between the background and the play windows, either
// over the whole screen with its gradient or as a plain frame around the board.
#include "platform/Forms.h"
#include "platform/SRControls.h"

namespace tarvik {

class Tshadow : public platform::TForm {
    Q_OBJECT

public:
    Tshadow();

    void FormCreate(platform::TObject* Sender);
    void FormShow(platform::TObject* Sender);
    void FormKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);

    // The play frame: 986 x 706 around the board, without the gradient.
    void ToPlayFrame();
    // The full-screen state: over the whole screen, with the gradient.
    void ToFullScreen();

    platform::TSRGradient* shp1;
};

// Empty until the window is created.
extern Tshadow* shadow;

// Places a window as the centring rule would on the primary screen alone. On one monitor
// that is where the rule put it already; on several it keeps the background, the overlay,
// the grid picture, the board and the menu lined up on the screen they are sized to.
void CentreOnPrimaryScreen(platform::TForm& form);

}  // namespace tarvik
