#pragma once
// The food-out dialog `eatF`: the food has run out; settings, quit or start again.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace game {

class TeatF : public platform::TForm {
    Q_OBJECT

public:
    TeatF();
    void btn1Click(platform::TObject* Sender);  // settings
    void btn2Click(platform::TObject* Sender);  // start again
    void btn3Click(platform::TObject* Sender);  // quit

    platform::TMemo* mmo1;
    platform::TButton* btn1;
    platform::TButton* btn3;
    platform::TButton* btn2;
};

extern TeatF* eatF;

}  // namespace game
