/*
 * Sends the X11 requests Qt has no API for, straight over the XCB connection Qt already holds.
 * Each public function first takes that connection from Connection(). Without one it does nothing,
 * or returns false or empty; Map only runs its callback. The #else branch gives the same answers
 * when the build has no XCB. Atom and Property32 each wait for a reply, so every name interned
 * costs a round trip. All writers but SkipTaskList flush before they return, so their requests
 * leave at once.
 */
#include "platform/X11.h"

#ifdef PIRATES_HAVE_XCB
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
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
    // qGuiApp is null before the application object exists, and the native interface is null off
    // X11; either case gives a null connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom of `name`, made if need be; XCB_ATOM_NONE should the server not answer.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // only_if_exists is 0, so the server creates the atom when it has none; the reply is waited
    // for here and freed.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

// A property of 32-bit items (atoms, windows); empty when missing.
std::vector<std::uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    std::vector<std::uint32_t> items;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (r && r->format == 32 && r->type == type) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // The value length is in bytes, so dividing by 4 gives the item count: 12 bytes are three
        // atoms.
        items.assign(data, data + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return items;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

}  // namespace

void WriteEmptyTitle(WId window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(window);
    // Both the EWMH UTF-8 name and the older STRING WM_NAME are replaced with zero bytes, so a
    // window manager reading either finds an empty title.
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
        // Sent to the root with propagate off and the substructure masks, so the window manager
        // selecting substructure redirect on the root receives it. The true returned only means
        // the request went out, not that the window became iconic.
        xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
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

void WriteBoxFrame(WId window, bool closable) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    constexpr std::uint32_t kFunctions = 1u << 0, kDecorations = 1u << 1;  // the fields given
    constexpr std::uint32_t kMove = 1u << 2, kClose = 1u << 5;             // functions
    constexpr std::uint32_t kBorder = 1u << 1, kTitle = 1u << 3, kMenu = 1u << 4;  // decorations
    // The five items are flags, functions, decorations and two zeros. Closable gives functions
    // 4|32 = 36 and decorations 2|8|16 = 26, otherwise 4 and 10, so no minimise or maximise bit is
    // ever set.
    const std::uint32_t hints[5] = {kFunctions | kDecorations, closable ? kMove | kClose : kMove,
                                    closable ? kBorder | kTitle | kMenu : kBorder | kTitle, 0, 0};
    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

void GiveInputFocus(WId window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window), XCB_CURRENT_TIME);
    xcb_flush(c);
}

std::optional<Place> WhereMapped(WId window) {
    xcb_connection_t* c = Connection();
    if (!c) return std::nullopt;
    const auto w = static_cast<xcb_window_t>(window);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Both requests are sent before either reply is awaited, so their two round trips overlap into
    // one wait.
    const auto where = xcb_translate_coordinates(c, w, root, 0, 0);
    const auto extents = xcb_get_property(c, 0, w, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(c, where, nullptr);
    xcb_get_property_reply_t* frame = xcb_get_property_reply(c, extents, nullptr);
    std::optional<Place> place;
    // Translating (0, 0) of the window into root coordinates gives the client corner; with no
    // reply, place stays empty and the frame reply is just freed.
    if (at) place = Place{QPoint(at->dst_x, at->dst_y), QPoint()};
    // 16 bytes are the four extents, of which only left and top are used: left 4 and top 24 give
    // inset (4, 24). Any other reply keeps the inset (0, 0).
    if (place && frame && frame->format == 32 && xcb_get_property_value_length(frame) == 16) {
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(frame));  // left, right, top, bottom
        place->inset = QPoint(static_cast<int>(e[0]), static_cast<int>(e[2]));
    }
    std::free(at);
    std::free(frame);
    return place;
}

void Map(WId window, WId owner, const std::optional<Place>& place, const std::function<void()>& map) {
    xcb_connection_t* c = Connection();
    // With no connection, or neither owner nor place, there is nothing to add, so the window is
    // just mapped without a grab.
    if (!c || (!owner && !place)) return map();
    const auto w = static_cast<xcb_window_t>(window);
    // While grabbed, the server serves no other client, the window manager included, so it meets
    // the map request only after the hint and position below are written.
    xcb_grab_server(c);
    map();
    if (owner) {
        const auto ownerWindow = static_cast<xcb_window_t>(owner);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerWindow);
    }
    if (place) {
        // WM_NORMAL_HINTS as Qt has just written them: the flags first, the gravity 18th, given
        // when flag 1 << 9 is set.
        constexpr std::uint32_t kGravityGiven = 1u << 9, kStaticGravity = 10;
        xcb_get_property_reply_t* hints = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
        bool isStatic = false;
        if (hints && hints->format == 32 && xcb_get_property_value_length(hints) == 18 * 4) {
            const auto* h = static_cast<const std::uint32_t*>(xcb_get_property_value(hints));
            isStatic = (h[0] & kGravityGiven) && h[17] == kStaticGravity;
        }
        std::free(hints);
        // Static gravity takes the client corner as is; otherwise the frame corner is the client
        // corner less the inset: client (100, 200) with inset (4, 24) gives (96, 176).
        const QPoint at = isStatic ? place->client : place->client - place->inset;
        const std::uint32_t xy[2] = {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y())};
        xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
    }
    xcb_ungrab_server(c);
    xcb_flush(c);
}

void SkipTaskList(WId window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(window);
    const xcb_atom_t property = Atom(c, "_NET_WM_STATE");
    std::vector<std::uint32_t> states = Property32(c, w, property, XCB_ATOM_ATOM);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t a = Atom(c, name);
        // An atom already there is not added again: {ABOVE} becomes {ABOVE, SKIP_TASKBAR,
        // SKIP_PAGER}, and a second call leaves that unchanged.
        if (std::find(states.begin(), states.end(), a) == states.end()) states.push_back(a);
    }
    // No flush here: the write stays queued until Qt's connection is next flushed.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
}

std::vector<WId> StackingOrder() {
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const std::vector<std::uint32_t> ids = Property32(c, Root(c), Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    return {ids.begin(), ids.end()};
}
#else
void WriteEmptyTitle(WId) {}
bool RequestIconic(WId, bool) { return false; }
void Flush() {}
void WriteBoxFrame(WId, bool) {}
void GiveInputFocus(WId) {}
std::optional<Place> WhereMapped(WId) { return std::nullopt; }
void Map(WId, WId, const std::optional<Place>&, const std::function<void()>& map) { map(); }
void SkipTaskList(WId) {}
std::vector<WId> StackingOrder() { return {}; }
#endif

}  // namespace platform::x11
