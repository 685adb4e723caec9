#pragma once
// Where the layer talks to the X server itself (built with xcb only): Qt's own connection.
#ifdef PIRATES_HAVE_XCB
#include <xcb/xcb.h>

#include <QEvent>
#include <QObject>
#include <QRegion>

#include <utility>
#include <vector>

class QWidget;

namespace platform {

// Qt's connection when the program runs on X11; null on any other platform.
xcb_connection_t* XcbConnection();
// The atom of `name`, made if need be; XCB_ATOM_NONE should the server not answer.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name);

// Draws a top-level widget straight onto its X window, a band of rows at a time, so that the
// program holds no picture of the window: the X server, or the compositing window manager,
// keeps what is shown, and a part uncovered is drawn again. Meant for large windows, whose
// buffer in the program would only be a second copy of what the server holds. The bands go
// through a small shared segment where the server can read one. The paint events Qt sends the
// window, and what its controls change (Qt leaves those to the window), are gathered and drawn
// together once the event loop comes round, as a window with a buffer would draw them.
class StraightDrawing : public QObject {
public:
    // Null where the window's pixels cannot go to the server as Qt's 32-bit pixels stand (not
    // X11, or a screen whose pixel format differs): the window then keeps Qt's own buffer.
    // Otherwise a child of `window` that paints it from now on.
    static StraightDrawing* Start(QWidget& window);
    ~StraightDrawing() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static QEvent::Type DrawEvent();
    static std::vector<QRect> Columns(const QRegion& region);
    StraightDrawing(QWidget& window, xcb_connection_t* c);
    void Watch(QObject* o);
    void WatchExposures();
    void Invalidate(const QRegion& r);
    void ControlChanged(const QWidget& control, const QEvent* e);
    void Draw();
    bool FitsWindow(uint32_t window);
    // The shared segment the bands are drawn into when the server can read it (a local server
    // with the shared-memory extension): a band then goes with a small request instead of its
    // pixels through the connection.
    void AttachSegment();
    void DetachSegment();
    // Asks the server for an answer that comes once it has read what was put so far.
    void FencePuts();
    // Waits until the server has read what was put from the segment before, so that it can be
    // drawn over; mostly the answer is there already.
    void WaitForPuts();
    // Gives the window back to Qt's buffer (a window made with another visual than the screen's).
    void GiveBack();

    QWidget& window_;
    xcb_connection_t* c_;
    uint32_t drawnWindow_ = 0;  // the X window the graphics context was made for
    uint32_t gc_ = 0;
    QRegion pending_;
    std::pair<const QWidget*, QPoint> movedFrom_;  // the last control moved, and from where
    bool queued_ = false;
    bool drawing_ = false;
    bool segmentTried_ = false;
    uint32_t segment_ = 0;  // the server's name for the segment; 0 without one
    unsigned char* segmentData_ = nullptr;
    // A request answered after the last put from the segment, while its answer is awaited.
    bool fencePending_ = false;
    unsigned fence_ = 0;
};

}  // namespace platform
#endif
