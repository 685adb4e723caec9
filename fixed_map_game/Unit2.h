#pragma once
// The edge dialog `Border`: the crew will not sail off the map.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace game {

class TBorder : public platform::TForm {
    Q_OBJECT

public:
    TBorder();
    void btn1Click(platform::TObject* Sender);

    platform::TEdit* edt1;
    platform::TEdit* edt2;
    platform::TEdit* edt3;
    platform::TButton* btn1;
};

extern TBorder* Border;

}  // namespace game
