#pragma once
// Window regions: ellipse, rectangle, polygon and their combinations, in a window's own
// pixel coordinates, applied with TForm::SetWindowRgn.
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

class QWidget;

namespace platform {

// The ellipse inscribed in the box from (left, top) to (right, bottom), right and bottom excluded.
QRegion CreateEllipticRgn(int left, int top, int right, int bottom);
QRegion CreateRectRgn(int left, int top, int right, int bottom);
enum class TPolyFillMode { ALTERNATE, WINDING };
// Alternate fill, as the classic default, unless WINDING is asked for.
QRegion CreatePolygonRgn(const std::vector<QPoint>& points, TPolyFillMode mode = TPolyFillMode::ALTERNATE);

enum class TCombineMode { RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };
QRegion CombineRgn(const QRegion& a, const QRegion& b, TCombineMode mode);

// The part of `r`, in the coordinates of `widget`, that `widget` and its containers up to
// `window` leave seen, in the coordinates of `window` (not clipped to the window itself).
QRect SeenInWindow(const QWidget& window, const QWidget& widget, const QRect& r);

}  // namespace platform
