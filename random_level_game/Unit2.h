#pragma once
// the grid picture window beneath the board.
#include "platform/Forms.h"

class TGG : public platform::TForm {};

// Empty until the window is created.
extern TGG* GG;
