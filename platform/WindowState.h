#pragma once
// Minimising the whole program: every shown window goes down together, and restoring any
// one of them from the window manager brings all of them back.
namespace platform {

// Minimises every shown window of the program. When the first of them is restored, the
// others follow in the order they were created, and the window that was active when the
// program was minimised is activated again.
void MinimizeApplication();
// True from MinimizeApplication until the program's windows are restored.
bool ApplicationMinimized();

}  // namespace platform
