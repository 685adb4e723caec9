#pragma once
// The settings dialog `Setting`: the difficulty and a new game; every closing restarts.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace game {

class TSetting : public platform::TForm {
    Q_OBJECT

public:
    TSetting();
    void btn1Click(platform::TObject* Sender);  // save the difficulty
    void btn2Click(platform::TObject* Sender);  // start again
    void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);

    platform::TGroupBox* dif;
    platform::TRadioButton* rb1;
    platform::TRadioButton* rb2;
    platform::TRadioButton* rb3;
    platform::TButton* btn1;
    platform::TCheckBox* chk1;
    platform::TButton* btn2;
};

extern TSetting* Setting;

}  // namespace game
