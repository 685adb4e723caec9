#pragma once
// The main menu: start the game, a settings notice, exit; three labels on a parchment frame.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/SRControls.h"

namespace tarvik {

class TMainMenu : public platform::TForm {
    Q_OBJECT

public:
    TMainMenu();

    void FormCreate(platform::TObject* Sender);
    void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
    void lbl1Click(platform::TObject* Sender);
    void lbl2Click(platform::TObject* Sender);
    void lbl4Click(platform::TObject* Sender);
    void lbl1MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl2MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl4MouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void lbl1MouseLeave(platform::TObject* Sender);
    void lbl2MouseLeave(platform::TObject* Sender);
    void lbl4MouseLeave(platform::TObject* Sender);
    void img1MouseDown(platform::TObject* Sender, platform::TMouseButton Button, platform::TShiftState Shift, int X,
                       int Y);

    platform::TSRGradient* srgrdnt1;
    platform::TImage* img1;
    platform::TLabel* lbl1;
    platform::TLabel* lbl2;
    platform::TLabel* lbl4;
};

// Empty until the window is created.
extern TMainMenu* MainMenu;

// Set by the start and exit commands just before they close the menu, so that its close
// handler then does nothing; never set back.
extern bool menuClosing;

// The label text colour: one step below the colour key, so the text is never keyed out.
inline constexpr platform::TColor kMenuTextColour = 0x003399FE;
inline constexpr platform::TColor kMenuKeyColour = 0x003399FF;

// Back to the state the program starts in.
void InitializeMenu();

}  // namespace tarvik
