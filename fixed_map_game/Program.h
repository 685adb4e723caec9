#pragma once
// The start-up of game: the title and the windows in the order the program creates them.
// main() runs it, and the tests run it to start a fresh program in-process.
#include "platform/Application.h"

namespace game {

inline constexpr const char* kGameTitle = "Ундарин!";

// Every unit's state as the program starts; the main window's pictures begin decoding on a
// worker thread. Needs no application object: the earlier it runs, the more of the decoding
// is done by the main window's creation.
void InitializeUnits();
// Creates the main window and the seven dialogs in their order (the dialogs stay hidden), and
// shows the main window.
void CreateWindows(platform::TApplication& app);

}  // namespace game
