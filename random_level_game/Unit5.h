#pragma once
// The top bar: a full-width strip at the top of the screen with the food label.
#include "platform/Controls.h"
#include "platform/Forms.h"

class TTopMenu : public platform::TForm {
    Q_OBJECT

public:
    TTopMenu();

    void FormCreate(platform::TObject* Sender);
    void FormKeyDown(platform::TObject* Sender, platform::Word& Key, platform::TShiftState Shift);

    platform::TLabel* lblFood;
};

extern TTopMenu* TopMenu;
