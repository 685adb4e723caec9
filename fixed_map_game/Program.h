#pragma once
// The start-up of game: the title and the windows in the order the program creates them.
// main() runs it, and the tests run it to start a fresh program in-process.
#include "platform/Application.h"

namespace game {

inline constexpr const char* kGameTitle = "Ундарин!";

// Every unit's state as the program starts.
void InitializeUnits();
// Creates the main window and the seven dialogs, then shows the main window.
void CreateWindows(platform::TApplication& app);

}  // namespace game
