#pragma once
// The program's windows as a whole: minimising them together, restoring them together, and
// sending the window system what was asked of it so far.
namespace platform {

// Minimises every shown window of the program, which then has no active window. When the
// first of them is restored, the others follow in the order they were created, and the
// window that was active when the program was minimised is activated again.
void MinimizeApplication();
// True from MinimizeApplication until the program's windows are restored.
bool ApplicationMinimized();

// Sends the requests queued for the window system now. A change of a window's opacity is
// only a property for the compositor; when it comes from a timer every few milliseconds no
// other traffic may send it for a long time, so the timers that fade call this.
void FlushWindowSystem();

}  // namespace platform
