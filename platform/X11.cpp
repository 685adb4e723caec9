#include "platform/X11.h"

#ifdef PIRATES_HAVE_XCB
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace platform::x11 {

#ifdef PIRATES_HAVE_XCB
namespace {

constexpr std::uint32_t kIconicState = 3;

// Qt's connection when the program runs on X11; null on any other platform.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom of `name`, made if need be; XCB_ATOM_NONE should the server not answer.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

}  // namespace

void WriteEmptyTitle(WId window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8, 0, "");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
}

bool RequestIconic(WId window, bool iconic) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    const auto w = static_cast<xcb_window_t>(window);
    if (iconic) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = Atom(c, "WM_CHANGE_STATE");
        m.data.data32[0] = kIconicState;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
    } else {
        xcb_map_window(c, w);  // an iconic window mapped again is restored
    }
    xcb_flush(c);
    return true;
}

void Flush() {
    if (xcb_connection_t* c = Connection()) xcb_flush(c);
}
#else
void WriteEmptyTitle(WId) {}
bool RequestIconic(WId, bool) { return false; }
void Flush() {}
#endif

}  // namespace platform::x11
