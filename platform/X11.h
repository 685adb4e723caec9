#pragma once
// Where the layer talks to the X server itself (built with xcb only): Qt's own connection.
#ifdef PIRATES_HAVE_XCB
#include <xcb/xcb.h>

namespace platform {

// Qt's connection when the program runs on X11; null on any other platform.
xcb_connection_t* XcbConnection();
// The atom of `name`, made if need be; XCB_ATOM_NONE should the server not answer.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name);

}  // namespace platform
#endif
