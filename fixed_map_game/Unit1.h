#pragma once
// The food-found dialog `found`: no button, the player closes it with the close box. Its
// caller sets the amount in `lbl2` before every showing.
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace game {

class Tfound : public platform::TForm {
    Q_OBJECT

public:
    Tfound();

    platform::TLabel* lbl1;
    platform::TLabel* lbl2;
    platform::TLabel* lbl3;
};

extern Tfound* found;

}  // namespace game
