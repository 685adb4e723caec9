#pragma once
// The island dialog `island`: an empty island, and with other texts the crew's mutiny. Its
// caller sets the caption, the line and the button before every showing.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace game {

class Tisland : public platform::TForm {
    Q_OBJECT

public:
    Tisland();
    void btn1Click(platform::TObject* Sender);

    platform::TEdit* edt1;
    platform::TButton* btn1;
};

extern Tisland* island;

}  // namespace game
