#pragma once
// The game-end dialog `GameEnd`: a win with its score or a loss; it hands back through the
// settings, a new game, or the end of the program.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace game {

class TGameEnd : public platform::TForm {
    Q_OBJECT

public:
    TGameEnd();
    void FormShow(platform::TObject* Sender);
    void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
    void btn1Click(platform::TObject* Sender);  // settings
    void btn2Click(platform::TObject* Sender);  // start again
    void btn3Click(platform::TObject* Sender);  // quit
    void btn4Click(platform::TObject* Sender);  // save as a picture

    platform::TLabel* lbl1;
    platform::TButton* btn1;
    platform::TButton* btn3;
    platform::TButton* btn2;
    platform::TLabel* lbl2;
    platform::TEdit* edt1;
    platform::TButton* btn4;
};

extern TGameEnd* GameEnd;

// When the dialog closes: leave the main window open; show the settings.
extern bool keepOpen;
extern bool toSettings;

void InitializeUnit4();

}  // namespace game
