#pragma once
// The few requests the layer sends the X server itself, where Qt has no API for them. Each
// does nothing (or returns false) when the program does not run on X11.
#include <QtGui/qwindowdefs.h>

namespace platform::x11 {

// Writes the window's title properties empty: Qt puts the application's name in the place of
// an empty title.
void WriteEmptyTitle(WId window);
// Asks the window manager to make the window iconic, or maps it again to restore it. False
// when not on X11.
bool RequestIconic(WId window, bool iconic);
// Sends the requests queued on Qt's connection now.
void Flush();

}  // namespace platform::x11
