#include "platform/SRControls.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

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

}  // namespace

// ---- TSRGradient ----

TSRGradient::TSRGradient(QWidget* owner) : TWidgetControl<QWidget>(owner) {
    resize(100, 100);
    show();
}

void TSRGradient::Restyle() {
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

QImage TSRGradient::Render() const {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (img.isNull()) return img;
    QColor from = ToQColor(startColor_), to = ToQColor(endColor_);
    if (direction_ == TGradientDirection::gdUpLeft) std::swap(from, to);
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
        case TGradientStyle::gsPyramid: {
            // Four triangles meeting at the centre, each shading from the edge inwards.
            const QPointF c(w / 2, h / 2);
            const QPointF corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            const QPointF edgeMid[4] = {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}};
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 4; ++i) {
                QLinearGradient g(edgeMid[i], c);
                g.setColorAt(0, from);
                g.setColorAt(1, to);
                QPainterPath tri;
                tri.moveTo(corners[i]);
                tri.lineTo(corners[(i + 1) % 4]);
                tri.lineTo(c);
                tri.closeSubpath();
                p.fillPath(tri, g);
            }
            break;
        }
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

void TSRGradient::paintEvent(QPaintEvent*) {
    QPainter p(this);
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
