/*
 * Turns box corners or points into QRegions, combines two regions by a set operation, and clips a
 * widget's rectangle by its containers.
 */
#include "platform/Region.h"

#include <QPolygon>
#include <QWidget>

namespace platform {

QRegion CreateEllipticRgn(int left, int top, int right, int bottom) {
    // Corners become width and height: left 10, right 30 gives width 20, covering columns 10 to
    // 29.
    return QRegion(left, top, right - left, bottom - top, QRegion::Ellipse);
}

QRegion CreateRectRgn(int left, int top, int right, int bottom) {
    return QRegion(left, top, right - left, bottom - top);
}

QRegion CreatePolygonRgn(const std::vector<QPoint>& points, TPolyFillMode mode) {
    return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())),
                   mode == TPolyFillMode::WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

QRegion CombineRgn(const QRegion& a, const QRegion& b, TCombineMode mode) {
    switch (mode) {
        case TCombineMode::RGN_AND: return a & b;
        case TCombineMode::RGN_OR: return a | b;
        case TCombineMode::RGN_XOR: return a ^ b;
        case TCombineMode::RGN_DIFF: return a - b;
        case TCombineMode::RGN_COPY: return a;
    }
    // Only a mode outside the five named ones reaches here; it returns `a` unchanged.
    return a;
}

QRect SeenInWindow(const QWidget& window, const QWidget& widget, const QRect& r) {
    QRect seen = r.translated(widget.mapTo(&window, QPoint()));
    // Starts with the widget's own box; the loop stops before the window's box.
    for (const QWidget* p = &widget; p && p != &window; p = p->parentWidget())
        seen &= QRect(p->mapTo(&window, QPoint()), p->size());
    return seen;
}

}  // namespace platform
