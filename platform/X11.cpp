#include "platform/X11.h"

#ifdef PIRATES_HAVE_XCB
#include "platform/Region.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#ifdef PIRATES_HAVE_XCB_SHM
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

xcb_connection_t* XcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

namespace {

// A band's pixels in one request: large enough that a screen-wide window goes in a few
// requests, small enough to stay a passing cost in memory.
constexpr std::uint32_t kBandBytes = 1u << 18;
// Rows painted past a band's edge where what is drawn goes on beyond it.
constexpr int kBandOverlap = 8;

// The visual type of `visual` and the depth it belongs to, from the server's set-up.
const xcb_visualtype_t* FindVisual(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t* depth) {
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual) {
                    *depth = d.data->depth;
                    return v.data;
                }
    return nullptr;
}

// Whether the server lays out a 24-bit pixel as Qt's RGB32 does in this machine's memory:
// 32 bits a pixel, rows padded to 32 bits, in the same byte order.
bool ServerTakesRgb32(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

}  // namespace

StraightDrawing* StraightDrawing::Start(QWidget& window) {
    xcb_connection_t* c = XcbConnection();
    if (!c || !window.isWindow() || !ServerTakesRgb32(c)) return nullptr;
    return new StraightDrawing(window, c);
}

StraightDrawing::StraightDrawing(QWidget& window, xcb_connection_t* c) : QObject(&window), window_(window), c_(c) {
    // Qt then makes no buffer for the window and sends its paint events without a painter;
    // the window's paintEngine() must give none.
    window_.setAttribute(Qt::WA_PaintOnScreen);
    window_.setAttribute(Qt::WA_NoSystemBackground);
    Watch(&window_);
    WatchExposures();
}

StraightDrawing::~StraightDrawing() {
    DetachSegment();
    if (gc_ && XcbConnection() == c_) xcb_free_gc(c_, gc_);
}

void StraightDrawing::AttachSegment() {
    segmentTried_ = true;
#ifdef PIRATES_HAVE_XCB_SHM
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c_, &xcb_shm_id);
    if (!shm || !shm->present) return;
    const int id = shmget(IPC_PRIVATE, kBandBytes, IPC_CREAT | 0600);
    if (id == -1) return;
    void* data = shmat(id, nullptr, 0);
    if (data != reinterpret_cast<void*>(-1)) {
        // A server on another machine, or one that may not see this program's segments, refuses it.
        const std::uint32_t segment = xcb_generate_id(c_);
        const auto attach = xcb_shm_attach_checked(c_, segment, static_cast<std::uint32_t>(id), 1);
        if (xcb_generic_error_t* e = xcb_request_check(c_, attach)) {
            std::free(e);
            shmdt(data);
        } else {
            segment_ = segment;
            segmentData_ = static_cast<unsigned char*>(data);
        }
    }
    // Freed once the server and this program let go of it, however the program ends.
    shmctl(id, IPC_RMID, nullptr);
#endif
}

void StraightDrawing::DetachSegment() {
#ifdef PIRATES_HAVE_XCB_SHM
    if (!segment_) return;
    if (XcbConnection() == c_) {
        if (fencePending_) xcb_discard_reply(c_, fence_);
        xcb_shm_detach(c_, segment_);
        xcb_flush(c_);
    }
    fencePending_ = false;
    shmdt(segmentData_);
    segment_ = 0;
    segmentData_ = nullptr;
#endif
}

void StraightDrawing::FencePuts() {
    fence_ = xcb_get_input_focus(c_).sequence;
    fencePending_ = true;
}

void StraightDrawing::WaitForPuts() {
    if (!fencePending_) return;
    fencePending_ = false;
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus_cookie_t{fence_}, nullptr));
}

void StraightDrawing::Watch(QObject* o) {
    if (!o->isWidgetType()) return;
    o->installEventFilter(this);
    for (QObject* child : o->children()) Watch(child);
}

// Qt sends a window drawn straight to the screen no paint event for some of its exposures (a
// window under another of the screen's size, one with a mask): the window's exposures are
// taken from its platform window itself.
void StraightDrawing::WatchExposures() {
    if (QWindow* w = window_.windowHandle()) w->installEventFilter(this);
}

bool StraightDrawing::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Expose) {
        if (watched == window_.windowHandle()) Invalidate(QRegion(window_.rect()));
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (e->type()) {
    case QEvent::WinIdChange:
        if (w == &window_) WatchExposures();
        break;
    case QEvent::ChildAdded:
        Watch(static_cast<QChildEvent*>(e)->child());
        break;
    case QEvent::Paint:
        if (drawing_) break;
        Invalidate(static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(&window_, QPoint())));
        return true;
    default:
        // A control of a window drawn on the screen is drawn on the screen too. Qt drops what
        // such a control asks to have painted, and the window's paint event leaves out what
        // lies under its opaque controls: what a control leaves or changes is taken here.
        if (w != &window_ && (w->isVisible() || e->type() == QEvent::Hide)) ControlChanged(*w, e);
        break;
    }
    return false;
}

void StraightDrawing::ControlChanged(const QWidget& control, const QEvent* e) {
    const QWidget* parent = control.parentWidget();
    if (!parent) return;
    QRect changed;
    switch (e->type()) {
    case QEvent::UpdateRequest:  // no word of which part: the control is drawn again whole
    case QEvent::Hide:
    case QEvent::Destroy:
        changed = control.geometry();
        break;
    case QEvent::Move:
        // The size may have changed with the place, and the resize that tells follows.
        movedFrom_ = {&control, static_cast<const QMoveEvent*>(e)->oldPos()};
        changed = QRect(movedFrom_.second, control.size()) | control.geometry();
        break;
    case QEvent::Resize: {
        const QPoint from = movedFrom_.first == &control ? movedFrom_.second : control.pos();
        movedFrom_ = {};
        changed = QRect(from, static_cast<const QResizeEvent*>(e)->oldSize()) | control.geometry();
        break;
    }
    default:
        return;
    }
    const QRect seen = SeenInWindow(window_, *parent, changed) & window_.rect();
    if (!seen.isEmpty()) Invalidate(QRegion(seen));
}

void StraightDrawing::Invalidate(const QRegion& r) {
    pending_ += r;
    // An exposure sends the window and each control their own paint event: one drawing serves
    // them all.
    if (queued_) return;
    queued_ = true;
    // Behind the update requests already posted, as Qt's own painting is.
    QCoreApplication::postEvent(this, new QEvent(DrawEvent()), Qt::LowEventPriority);
}

QEvent::Type StraightDrawing::DrawEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool StraightDrawing::event(QEvent* e) {
    if (e->type() != DrawEvent()) return QObject::event(e);
    Draw();
    return true;
}

bool StraightDrawing::FitsWindow(std::uint32_t window) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
    if (!a) return false;
    std::uint8_t depth = 0;
    const xcb_visualtype_t* v = FindVisual(c_, a->visual, &depth);
    std::free(a);
    if (!v || depth != 24 || v->_class != XCB_VISUAL_CLASS_TRUE_COLOR || v->red_mask != 0xff0000 ||
        v->green_mask != 0xff00 || v->blue_mask != 0xff)
        return false;
    if (gc_) xcb_free_gc(c_, gc_);
    gc_ = xcb_generate_id(c_);
    xcb_create_gc(c_, gc_, window, 0, nullptr);
    drawnWindow_ = window;
    return true;
}

void StraightDrawing::GiveBack() {
    window_.setAttribute(Qt::WA_PaintOnScreen, false);
    window_.setAttribute(Qt::WA_NoSystemBackground, false);
    window_.update();
    deleteLater();
}

// The rectangles of `region` with those of one column joined: a region splits each rectangle
// where another's edge lies beside it, and every part drawn alone costs a painting of its own.
std::vector<QRect> StraightDrawing::Columns(const QRegion& region) {
    std::vector<QRect> out;
    for (const QRect& r : region) {
        const auto above = std::find_if(out.begin(), out.end(), [&](const QRect& o) {
            return o.left() == r.left() && o.width() == r.width() && o.bottom() + 1 == r.top();
        });
        if (above != out.end())
            above->setBottom(r.bottom());
        else
            out.push_back(r);
    }
    return out;
}

void StraightDrawing::Draw() {
    // The update requests posted meanwhile (a control changed after the window's own request)
    // join this drawing instead of making another just after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    queued_ = false;
    // A window not on the screen keeps what it owes until it is shown again.
    if (!window_.isVisible() || !window_.testAttribute(Qt::WA_WState_Created)) return;
    const auto window = static_cast<std::uint32_t>(window_.winId());
    if (window != drawnWindow_ && !FitsWindow(window)) return GiveBack();
    const QRegion todo = pending_ & QRegion(window_.rect());
    pending_ = QRegion();
    const std::uint32_t request = std::min<std::uint32_t>(xcb_get_maximum_request_length(c_) * 4 - 64, kBandBytes);
    QImage own;                // a band of the program's own, sent with its pixels
    std::uint32_t used = 0;    // bytes of the segment drawn into since the server last read it
    WaitForPuts();
    // A drawing of a few bands (a key press) waits for the server to have read the segment
    // before drawing over it; in a larger one (an exposure) what does not fit in the rest of
    // the segment goes with its pixels, so that it streams without waits.
    std::uint64_t area = 0;
    for (const QRect& r : todo) area += static_cast<std::uint64_t>(r.width()) * static_cast<std::uint32_t>(r.height());
    const bool small = area * 4 <= 2 * kBandBytes;
    // Paints the rows of `part`, with `above` and `below` rows more, and sends the part.
    const auto drawPart = [&](const QRect& part, int above, int below) {
        const int height = above + part.height() + below;
        const QRegion clip(part.adjusted(0, -above, 0, below));
        constexpr auto flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
#ifdef PIRATES_HAVE_XCB_SHM
        const int stride = part.width() * 4;
        const auto bytes = static_cast<std::uint32_t>(stride * height);
        if (segment_ && bytes <= kBandBytes && (used + bytes <= kBandBytes || small)) {
            if (used + bytes > kBandBytes) {
                FencePuts();
                WaitForPuts();
                used = 0;
            }
            QImage band(segmentData_ + used, part.width(), height, stride, QImage::Format_RGB32);
            window_.render(&band, QPoint(), clip, flags);
            const auto width = static_cast<std::uint16_t>(part.width());
            xcb_shm_put_image(c_, window, gc_, width, static_cast<std::uint16_t>(height), 0,
                              static_cast<std::uint16_t>(above), width, static_cast<std::uint16_t>(part.height()),
                              static_cast<std::int16_t>(part.x()), static_cast<std::int16_t>(part.y()), 24,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, used);
            used += bytes;
            return true;
        }
#endif
        if (own.width() != part.width() || own.height() < height)
            own = QImage(part.width(), std::max(height, own.height()), QImage::Format_RGB32);
        if (own.isNull()) return false;  // no memory for a band: the rest stays as it was
        window_.render(&own, QPoint(), clip, flags);
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, static_cast<std::uint16_t>(part.width()),
                      static_cast<std::uint16_t>(part.height()), static_cast<std::int16_t>(part.x()),
                      static_cast<std::int16_t>(part.y()), 0, 24,
                      static_cast<std::uint32_t>(part.height() * own.bytesPerLine()), own.constScanLine(above));
        return true;
    };
    drawing_ = true;
    // Painted as a window with a buffer would be: while the window draws on the screen, Qt
    // would fill every control's background first, the see-through ones too.
    window_.setAttribute(Qt::WA_PaintOnScreen, false);
    bool drawn = true;
    for (const QRect& r : Columns(todo)) {
        const int fit = static_cast<int>(request / static_cast<std::uint32_t>(r.width() * 4));
        // Rows sent at a time; a band also holds the rows painted past its edges.
        const int rows = r.height() + 2 * kBandOverlap <= fit ? r.height() : std::max(1, fit - 2 * kBandOverlap);
        for (int y = r.top(); drawn && y <= r.bottom(); y += rows) {
            const QRect part(r.left(), y, r.width(), std::min(rows, r.bottom() + 1 - y));
            // A control that paints only the lines its paint event's rectangle meets (a memo)
            // leaves out a line whose glyphs reach a row or two past that rectangle. Where the
            // part's edge lies inside what is drawn, a single painting would have drawn that
            // line: the band is painted a few rows past such an edge, and they are not sent.
            const auto inside = [&](int row) {
                return row >= 0 && row < window_.height() && todo.intersects(QRect(part.left(), row, part.width(), 1));
            };
            const int above = inside(part.top() - 1) ? std::min(kBandOverlap, part.top()) : 0;
            const int below = inside(part.bottom() + 1) ? std::min(kBandOverlap, window_.height() - 1 - part.bottom()) : 0;
            drawn = drawPart(part, above, below);
        }
        if (!drawn) break;
    }
    window_.setAttribute(Qt::WA_PaintOnScreen);
    drawing_ = false;
    // Answered once the server has read the segment: the next drawing waits for that.
    if (used) FencePuts();
    xcb_flush(c_);
    // The segment is asked for (a round trip) after the first small drawing: a still window,
    // which draws only what is uncovered, never needs one.
    if (!segmentTried_ && small) AttachSegment();
}

}  // namespace platform
#endif
