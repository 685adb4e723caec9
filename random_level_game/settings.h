#pragma once
// The settings window: music, sound and the other options of the game.
#include "platform/Forms.h"

class TSetting : public platform::TForm {
    Q_OBJECT

public:
    TSetting();
};

// Empty until the window is created.
extern TSetting* Setting;
