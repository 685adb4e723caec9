#pragma once
// the translucent overlay beneath the play windows.
#include "platform/Forms.h"

class Tshadow : public platform::TForm {};

// Empty until the window is created.
extern Tshadow* shadow;
