#pragma once
// The few requests the layer sends the X server itself, where Qt has no API for them. Each
// does nothing (or returns false) when the program does not run on X11.
#include <QtCore/qpoint.h>
#include <QtGui/qwindowdefs.h>

#include <functional>
#include <optional>
#include <vector>

namespace platform::x11 {

// Writes the window's title properties empty: Qt puts the application's name in the place of
// an empty title.
void WriteEmptyTitle(WId window);
// Asks the window manager to make the window iconic, or maps it again to restore it. False
// when not on X11.
bool RequestIconic(WId window, bool iconic);
// Sends the requests queued on Qt's connection now.
void Flush();
// Asks the window manager for a box's frame: it can be moved, and closed only where `closable`,
// with no minimise or maximise box (Motif hints; Qt asks for a close box with every title, and
// a minimised box would leave its owner blocked or take it along). Qt writes the hints again
// when the window's flags change.
void WriteBoxFrame(WId window, bool closable);
// Gives the window the keyboard (the X input focus) as of now. For a program that has the
// keyboard, to hand it on among its own windows.
void GiveInputFocus(WId window);

// Where a mapped window is: its client area's corner on the screen, and how far that lies in
// from the corner of the window manager's frame (_NET_FRAME_EXTENTS; none without a frame).
struct Place {
    QPoint client;
    QPoint inset;
};
std::optional<Place> WhereMapped(WId window);

// Runs `map`, which maps `window` (Qt's show), with the server held until the window manager
// may look at the window:
// - `owner` (0: none) is written as its WM_TRANSIENT_FOR, so that the window manager keeps the
//   window above `owner` and gives `owner` the keyboard back when it goes. Qt writes the hint
//   for dialog-type windows only and takes it off any other as it maps it.
// - `place`, where given, is where the window maps again. A window manager may move a window
//   it lets go of (metacity puts it at its frame's corner), and it reads the position by the
//   gravity Qt writes as it maps: a static one means the client area's corner, the others
//   (north-west) the frame's.
// Off X11 only maps.
void Map(WId window, WId owner, const std::optional<Place>& place, const std::function<void()>& map);
// Keeps a window about to be mapped out of the task list and the pager (EWMH states, beside
// those it has: Qt merges its own in as it maps the window).
void SkipTaskList(WId window);
// The windows the window manager stacks, bottom first (_NET_CLIENT_LIST_STACKING); empty
// without an EWMH window manager or X11.
std::vector<WId> StackingOrder();

}  // namespace platform::x11
