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
// Creates the main window and shows it. The seven dialogs follow in their order right after
// the main window's first paint, or, should any input arrive before that paint, before the
// input is delivered (the application object sees to it): no handler can reach a dialog that
// does not exist yet.
void CreateWindows(platform::TApplication& app);

}  // namespace game
