#include "platform/SRControls.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colour moved `tenths` tenths of the way towards white (positive) or black (negative).
QColor Shade(const QColor& c, int tenths) {
    return tenths >= 0 ? Mix(c, Qt::white, std::min(1.0, tenths / 10.0))
                       : Mix(c, Qt::black, std::min(1.0, -tenths / 10.0));
}

// Four triangles meeting at the centre, each shading from its edge (`from`) to the centre
// (`to`): a pixel's shade is its distance from the nearest edge, as a part of the half width
// or half height across which that edge's triangle shades. A pixel's shade index is the
// smaller of its column's and its row's, so a row is its columns' shades up to where its own
// is smaller, that one shade across the middle, and the columns' shades again to the right.
// Drawn that way, a row at a time, straight onto the device: no full-size picture is made.
void PaintPyramid(QPainter& p, const QSize& size, const QRect& dirty, const QColor& from, const QColor& to) {
    constexpr int kShades = 1024;
    QRgb table[kShades + 1];
    for (int i = 0; i <= kShades; ++i) table[i] = Mix(from, to, double(i) / kShades).rgb();
    const int w = size.width(), h = size.height();
    // The shade index of each column and each row, sampled at the pixel's centre.
    const auto across = [](int n) {
        std::vector<int> v(n);
        const double half = n / 2.0;
        for (int i = 0; i < n; ++i) {
            const double d = std::min(i + 0.5, n - i - 0.5) / half;
            v[i] = static_cast<int>(std::lround(std::clamp(d, 0.0, 1.0) * kShades));
        }
        return v;
    };
    const std::vector<int> cols = across(w), rows = across(h);
    QImage columns(w, 1, QImage::Format_RGB32);
    auto* line = reinterpret_cast<QRgb*>(columns.scanLine(0));
    for (int x = 0; x < w; ++x) line[x] = table[cols[x]];
    const QRect area = dirty & QRect(QPoint(0, 0), size);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = rows[y];
        // The columns' shades rise to the middle and fall after it: the first column whose
        // shade reaches the row's, and the first past the middle that falls below it again.
        const int left = static_cast<int>(std::partition_point(cols.begin(), cols.begin() + (w + 1) / 2,
                                                               [row](int c) { return c < row; }) -
                                          cols.begin());
        const int right = w - left;
        if (left > area.left()) p.drawImage(QPoint(0, y), columns, QRect(0, 0, left, 1));
        if (right > left) p.fillRect(QRect(left, y, right - left, 1), QColor::fromRgb(table[row]));
        if (right < w && right <= area.right()) p.drawImage(QPoint(right, y), columns, QRect(right, 0, w - right, 1));
    }
}

}  // namespace

// ---- TSRGradient ----

TSRGradient::TSRGradient(QWidget* owner) : TWidgetControl<QWidget>(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent, style_ != TGradientStyle::gsEllipse);
    resize(100, 100);
    show();
}

void TSRGradient::Restyle() {
    // All but the ellipse cover the control: what lies under it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, style_ != TGradientStyle::gsEllipse);
    cache_ = QImage();
    update();
    Changed();
}

void TSRGradient::SetStyle(TGradientStyle s) {
    style_ = s;
    Restyle();
}
void TSRGradient::SetDirection(TGradientDirection d) {
    direction_ = d;
    Restyle();
}
void TSRGradient::SetStartColor(TColor c) {
    startColor_ = c;
    Restyle();
}
void TSRGradient::SetEndColor(TColor c) {
    endColor_ = c;
    Restyle();
}
void TSRGradient::SetStepWidth(int w) {
    stepWidth_ = std::max(1, w);
    Restyle();
}

QRegion TSRGradient::OpaqueRegion() const {
    if (style_ == TGradientStyle::gsEllipse) return QRegion(rect(), QRegion::Ellipse);
    return QRegion(rect());
}

std::pair<QColor, QColor> TSRGradient::Ends() const {
    const QColor start = ToQColor(startColor_), end = ToQColor(endColor_);
    return direction_ == TGradientDirection::gdUpLeft ? std::pair{end, start} : std::pair{start, end};
}

QImage TSRGradient::Render() const {
    // Only the ellipse leaves pixels undrawn; the others fill the control, so they are drawn
    // opaque, which is also what the window copies fastest.
    const bool opaque = style_ != TGradientStyle::gsEllipse;
    QImage img(size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return img;
    if (!opaque) img.fill(Qt::transparent);
    const auto [from, to] = Ends();
    QPainter p(&img);
    const double w = width(), h = height();
    switch (style_) {
        case TGradientStyle::gsHorizontal:
        case TGradientStyle::gsVertical: {
            QLinearGradient g(0, 0, style_ == TGradientStyle::gsHorizontal ? w : 0,
                              style_ == TGradientStyle::gsVertical ? h : 0);
            g.setColorAt(0, from);
            g.setColorAt(1, to);
            p.fillRect(img.rect(), g);
            break;
        }
        case TGradientStyle::gsEllipse: {
            // Concentric rings: the start colour at the rim, the end colour at the centre.
            p.setRenderHint(QPainter::Antialiasing);
            QRadialGradient g(QPointF(0, 0), 1.0);
            g.setColorAt(0, to);
            g.setColorAt(1, from);
            p.translate(w / 2, h / 2);
            p.scale(w / 2, h / 2);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
            break;
        }
        case TGradientStyle::gsPyramid:
            break;  // painted straight, never through a picture
        case TGradientStyle::gsCornerBottomLeft: {
            // Nested L-shaped bands around the bottom-left corner.
            for (int i = 0; i < 256; ++i) {
                const QColor c = Mix(from, to, i / 255.0);
                const int right = static_cast<int>(w * (255 - i) / 255);
                const int top = static_cast<int>(h * i / 255);
                p.fillRect(QRect(0, top, right + 1, height() - top), c);
            }
            break;
        }
    }
    return img;
}

void TSRGradient::PrepareToPaint() {
    if (buffered_ && style_ != TGradientStyle::gsPyramid && cache_.size() != size()) cache_ = Render();
}

void TSRGradient::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (style_ == TGradientStyle::gsPyramid) {
        const auto [from, to] = Ends();
        PaintPyramid(p, size(), e->rect(), from, to);
        return;
    }
    if (!buffered_ || cache_.size() != size()) cache_ = Render();
    p.drawImage(0, 0, cache_);
}

// ---- TSRColorButton ----

TSRColorButton::TSRColorButton(QWidget* owner) : TWidgetControl<QWidget>(owner) {
    resize(75, 25);
    setFocusPolicy(Qt::NoFocus);
    show();
}

void TSRColorButton::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}
void TSRColorButton::SetColor(TColor c) {
    color_ = c;
    update();
}
void TSRColorButton::SetBevelWidth(int w) {
    bevelWidth_ = std::max(0, w);
    update();
}
void TSRColorButton::SetBorderStyle(TSRBorderStyle s) {
    borderStyle_ = s;
    update();
}
void TSRColorButton::SetBorderColor(TColor c) {
    borderColor_ = c;
    update();
}
void TSRColorButton::SetContrast(int highlight, int shadow) {
    contrastHighlight_ = highlight;
    contrastShadow_ = shadow;
    update();
}
void TSRColorButton::SetGradient(TGradientStyle style) {
    gradient_ = style;
    update();
}

void TSRColorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = ToQColor(color_).isValid() ? ToQColor(color_) : QColor(240, 240, 240);
    const QRect r = rect();
    // The face: a vertical gradient from a lighter to a darker shade of the colour.
    QLinearGradient g(0, 0, gradient_ == TGradientStyle::gsHorizontal ? r.width() : 0,
                      gradient_ == TGradientStyle::gsHorizontal ? 0 : r.height());
    g.setColorAt(0, Shade(face, down_ ? -2 : 3));
    g.setColorAt(1, Shade(face, down_ ? 2 : -2));
    p.fillRect(r, g);

    // The bevel: light on the top and left, dark on the bottom and right (the other way
    // round while pressed).
    const int b = std::min({bevelWidth_, r.width() / 2, r.height() / 2});
    if (b > 0) {
        QColor light = Shade(face, contrastHighlight_);
        QColor dark = Shade(face, -contrastShadow_);
        if (down_) std::swap(light, dark);
        light.setAlpha(170);
        dark.setAlpha(170);
        const int w = r.width(), h = r.height();
        const QPolygon top({{0, 0}, {w, 0}, {w - b, b}, {b, b}});
        const QPolygon left({{0, 0}, {b, b}, {b, h - b}, {0, h}});
        const QPolygon bottom({{0, h}, {b, h - b}, {w - b, h - b}, {w, h}});
        const QPolygon right({{w, 0}, {w, h}, {w - b, h - b}, {w - b, b}});
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPolygon(top);
        p.drawPolygon(left);
        p.setBrush(dark);
        p.drawPolygon(bottom);
        p.drawPolygon(right);
    }
    if (borderStyle_ != TSRBorderStyle::bsNone) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ToQColor(borderColor_).isValid() ? ToQColor(borderColor_) : QColor(Qt::black), 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setFont(font_.ToQFont());
    const QColor text = ToQColor(font_.Color);
    p.setPen(text.isValid() ? text : QColor(Qt::black));
    p.drawText(r.translated(down_ ? 1 : 0, down_ ? 1 : 0), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void TSRColorButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = down_ = true;
        update();
    }
    TWidgetControl<QWidget>::mousePressEvent(e);
}

void TSRColorButton::mouseMoveEvent(QMouseEvent* e) {
    const bool over = rect().contains(e->position().toPoint());
    if (pressed_ && over != down_) {
        down_ = over;
        update();
    }
    TWidgetControl<QWidget>::mouseMoveEvent(e);
}

void TSRColorButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = down_ = false;
        update();
    }
    TWidgetControl<QWidget>::mouseReleaseEvent(e);
}

// ---- TSRCheckBox ----

TSRCheckBox::TSRCheckBox(QWidget* owner) : TWidgetControl<QWidget>(owner) {
    resize(97, 17);
    setFocusPolicy(Qt::NoFocus);
    show();
}

void TSRCheckBox::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}
void TSRCheckBox::SetFont(const TFont& font) {
    font_ = font;
    update();
}
void TSRCheckBox::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    update();
}
void TSRCheckBox::SetCheckSize(int size) {
    checkSize_ = std::max(1, size);
    update();
}
void TSRCheckBox::SetSpacing(int spacing) {
    spacing_ = std::max(0, spacing);
    update();
}
void TSRCheckBox::SetColor(TColor c) {
    color_ = c;
    update();
}
void TSRCheckBox::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void TSRCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) {
        const QColor back = ToQColor(color_);
        if (back.isValid()) p.fillRect(rect(), back);
    }
    // The mark at the left, centred vertically; the caption beside it.
    const QRect box(0, (height() - checkSize_) / 2, checkSize_, checkSize_);
    p.fillRect(box, Qt::white);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked_) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, std::max(1.5, checkSize_ / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double s = checkSize_;
        p.drawPolyline(QPolygonF({box.topLeft() + QPointF(s * 0.2, s * 0.5), box.topLeft() + QPointF(s * 0.42, s * 0.75),
                                  box.topLeft() + QPointF(s * 0.8, s * 0.25)}));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    p.setFont(font_.ToQFont());
    const QColor text = ToQColor(font_.Color);
    p.setPen(text.isValid() ? text : QColor(Qt::black));
    const int x = checkSize_ + spacing_;
    p.drawText(QRect(x, 0, std::max(0, width() - x), height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               caption_);
}

void TSRCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    // A left click toggles the box before its own click handler runs.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) SetChecked(!checked_);
    TWidgetControl<QWidget>::mouseReleaseEvent(e);
}

}  // namespace platform
