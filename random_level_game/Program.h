#pragma once
// The start-up of tarvik: the title and the windows in the order the program creates them.
// main() runs it, and the tests run it to start a fresh program in-process.
#include "platform/Application.h"

namespace tarvik {

inline constexpr const char* kTarvikTitle = "Тальвира.";

// Every unit's state as the program starts.
void InitializeUnits();
void CreateWindows(platform::TApplication& app);

}  // namespace tarvik
