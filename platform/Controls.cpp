#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

TMouseButton ButtonOf(const QMouseEvent* e) {
    switch (e->button()) {
        case Qt::RightButton: return TMouseButton::mbRight;
        case Qt::MiddleButton: return TMouseButton::mbMiddle;
        default: return TMouseButton::mbLeft;
    }
}

// The pixels of `image` that are none of `hidden`, as a region in image coordinates.
QRegion RegionWithout(const QImage& image, const QList<QRgb>& hidden) {
    if (hidden.isEmpty()) return QRegion(image.rect());
    const QImage img = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    // At most two colours are ever hidden (the picture's own and the window's key).
    const auto packed = [](QRgb c) { return static_cast<std::uint32_t>(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16); };
    const std::uint32_t h0 = packed(hidden[0]);
    const std::uint32_t h1 = packed(hidden.size() > 1 ? hidden[1] : hidden[0]);
    const int w = img.width();
    auto hiddenAt = [h0, h1](const uchar* p) {
        const std::uint32_t v = p[0] | p[1] << 8 | p[2] << 16;
        return v == h0 || v == h1;
    };
    // Most pictures hide nothing: find that out before building a region row by row, with a
    // fast search for the hidden colours' red bytes.
    bool anyHidden = false;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < img.height() && !anyHidden; ++y) {
        const uchar* line = img.constScanLine(y);
        for (std::uint32_t h : {h0, h1}) {
            const uchar red = static_cast<uchar>(h & 0xFF);
            for (const uchar* p = line; !anyHidden && p < line + rowBytes; ++p) {
                p = static_cast<const uchar*>(std::memchr(p, red, static_cast<std::size_t>(line + rowBytes - p)));
                if (!p) break;
                anyHidden = (p - line) % 3 == 0 && hiddenAt(p);
            }
        }
    }
    if (!anyHidden) return QRegion(image.rect());
    QRegion region;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        int runStart = -1;
        for (int x = 0; x <= w; ++x) {
            const bool drawn = x < w && !hiddenAt(line + 3 * x);
            if (drawn && runStart < 0) runStart = x;
            if (!drawn && runStart >= 0) {
                region += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
    }
    return region;
}

}  // namespace

QFont TFont::ToQFont(bool antialias) const {
    QFont f(InstalledFamily(Name));
    f.setPixelSize(std::max(1, Height));
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    if (!antialias) f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

TForm* TControl::OwnerForm() const { return qobject_cast<TForm*>(self_->window()); }

void TControl::SetBounds(int left, int top, int width, int height) {
    self_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TControl::SetVisible(bool v) { self_->setVisible(v); }

void TControl::SetParent(QWidget* parent) {
    const bool visible = Visible();
    self_->setParent(parent);
    self_->setVisible(visible);
    Changed();
}

void TControl::Changed() {
    if (TForm* form = OwnerForm()) form->InvalidateMask();
}

void TControl::Click() { Fire(OwnerForm(), OnClick, this); }

void TControl::MousePress(QMouseEvent* e) {
    e->accept();
    pressed_ = e->button() == Qt::LeftButton;
    const QPoint p = e->position().toPoint();
    Fire(OwnerForm(), OnMouseDown, this, ButtonOf(e), ShiftState(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TControl::MouseRelease(QMouseEvent* e) {
    e->accept();
    const QPoint p = e->position().toPoint();
    const bool click = pressed_ && e->button() == Qt::LeftButton && self_->rect().contains(p);
    pressed_ = false;
    Fire(OwnerForm(), OnMouseUp, this, ButtonOf(e), ShiftState(e->modifiers(), e->buttons()), p.x(), p.y());
    if (click && clickOnRelease_) Click();
}

void TControl::MouseMove(QMouseEvent* e) {
    e->accept();
    const QPoint p = e->position().toPoint();
    Fire(OwnerForm(), OnMouseMove, this, ShiftState(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TControl::MouseEnter() { Fire(OwnerForm(), OnMouseEnter, this); }
void TControl::MouseLeave() { Fire(OwnerForm(), OnMouseLeave, this); }

bool TControl::KeyPress(QKeyEvent* e) {
    TForm* form = OwnerForm();
    if (!form) return true;
    return form->DispatchKey(this, VirtualKey(e), ShiftState(e->modifiers()));
}

// ---- TImage ----

TImage::TImage(QWidget* owner) : TWidgetControl<QWidget>(owner) {
    resize(105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
    show();
}

void TImage::SetStretch(bool on) {
    stretch_ = on;
    PictureChanged();
}

void TImage::SetCenter(bool on) {
    center_ = on;
    PictureChanged();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    PictureChanged();
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    PictureChanged();
}

QRect TImage::PictureRect() const {
    if (picture_.Empty()) return {};
    if (stretch_) return rect();
    const QSize s(picture_.Width(), picture_.Height());
    if (center_) return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    return QRect(QPoint(0, 0), s);
}

// A picture that covers all of the control that can be seen paints every pixel of it, so Qt
// need not paint the window beneath first.
void TImage::UpdateOpaque() {
    const QWidget* owner = parentWidget();
    const QRect seen = owner ? rect() & owner->rect().translated(-pos()) : rect();
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent_ && !picture_.Empty() && PictureRect().contains(seen));
}

void TImage::moveEvent(QMoveEvent* e) {
    TWidgetControl<QWidget>::moveEvent(e);
    UpdateOpaque();
}

void TImage::resizeEvent(QResizeEvent* e) {
    TWidgetControl<QWidget>::resizeEvent(e);
    UpdateOpaque();
}

void TImage::PictureChanged() {
    keyed_ = QImage();
    drawn_ = QImage();
    regionCache_.reset();
    if (!picture_.Empty()) {
        if (autoSize_) resize(picture_.Width(), picture_.Height());
        if (transparent_) {
            // The bottom-left pixel names the see-through colour.
            const QImage& src = picture_.Image();
            const QRgb key = src.pixel(0, src.height() - 1) | 0xFF000000u;
            keyed_ = src.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < keyed_.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(keyed_.scanLine(y));
                for (int x = 0; x < keyed_.width(); ++x)
                    if ((line[x] | 0xFF000000u) == key) line[x] = 0;
            }
        }
    }
    UpdateOpaque();
    update();
    Changed();
}

QRegion TImage::OpaqueRegion() const {
    const QRect pr = PictureRect();
    if (pr.isEmpty()) return {};
    QList<QRgb> hidden;
    if (transparent_) {
        const QImage& src = picture_.Image();
        hidden.append(src.pixel(0, src.height() - 1) | 0xFF000000u);
    }
    const TForm* form = OwnerForm();
    if (form && form->TransparentColor()) {
        const QColor key = ToQColor(form->TransparentColorValue());
        if (key.isValid()) hidden.append(key.rgb() | 0xFF000000u);
    }
    // Nothing to hide: the whole picture, without stretching it to look.
    if (hidden.isEmpty()) return QRegion(pr) & QRegion(rect());
    if (!regionCache_ || regionCache_->size != pr.size() || regionCache_->hidden != hidden) {
        const QImage& src = picture_.Image();
        const QImage drawn = pr.size() == src.size() ? src : src.scaled(pr.size());
        regionCache_ = RegionCache{pr.size(), hidden, RegionWithout(drawn, hidden)};
    }
    return regionCache_->region.translated(pr.topLeft()) & QRegion(rect());
}

namespace {
QImage SizedAs(const QImage& src, QSize size, QImage::Format format) {
    const QImage sized = src.size() == size ? src : src.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return sized.convertToFormat(format);
}
}  // namespace

// Scaled and converted once, not at every paint.
void TImage::MakeDrawn() {
    const QSize size = PictureRect().size();
    if (picture_.Empty() || drawn_.size() == size) return;
    const QImage& src = transparent_ ? keyed_ : picture_.Image();
    drawn_ = SizedAs(src, size, transparent_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

void TImage::PrepareToPaint() { MakeDrawn(); }

void TImage::paintEvent(QPaintEvent* e) {
    if (picture_.Empty()) return;
    const QRect target = PictureRect();
    MakeDrawn();
    // One rectangle at a time: on a clip that is one rectangle the picture is copied line by
    // line, while a clip of several rectangles (two ships moved) makes Qt split the drawing
    // into jobs for its thread pool, which costs more than the copy.
    // A picture that could not be made again shows nothing.
    const QRect shown = drawn_.isNull() ? QRect() : target;
    QPainter p(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Should the window have grown since, what it uncovers takes the window's colour.
        const QRegion uncovered = e->region() - shown;
        const TForm* form = OwnerForm();
        QColor c = form ? ToQColor(form->Color()) : QColor();
        if (!c.isValid()) c = palette().color(QPalette::Window);
        for (const QRect& r : uncovered) p.fillRect(r, c);
    }
    for (const QRect& r : e->region()) {
        const QRect part = r & shown;
        if (part.isEmpty()) continue;
        p.setClipRect(part);
        p.drawImage(target.topLeft(), drawn_);
    }
}

// ---- TLabel ----

TLabel::TLabel(QWidget* owner) : TWidgetControl<QWidget>(owner) {
    resize(65, 13);
    show();
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Relayout();
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    Relayout();
}

void TLabel::FontChanged() { Relayout(); }

void TLabel::SetColor(TColor color) {
    color_ = color;
    update();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    Relayout();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    Relayout();
}

void TLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    Relayout();
}

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Relayout();
}

void TLabel::SetLayout(TTextLayout l) {
    layout_ = l;
    Relayout();
}

bool TLabel::OnKeyedWindow() const {
    const TForm* form = OwnerForm();
    return form && form->TransparentColor();
}

int TLabel::TextFlags() const {
    int flags = wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
    flags |= alignment_ == TAlignment::taCenter        ? Qt::AlignHCenter
             : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    flags |= layout_ == TTextLayout::tlCenter ? Qt::AlignVCenter : layout_ == TTextLayout::tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    return flags;
}

void TLabel::Relayout() {
    regionCache_.reset();
    if (autoSize_) {
        const QFontMetrics fm(font_.ToQFont());
        const QRect r = wordWrap_ ? fm.boundingRect(QRect(0, 0, width(), 100000), TextFlags(), caption_)
                                  : fm.boundingRect(QRect(0, 0, 100000, 100000), TextFlags(), caption_);
        resize(std::max(1, r.width()), std::max(fm.height(), r.height()));
    }
    update();
    Changed();
}

void TLabel::DrawText(QPainter& p, bool antialias) const {
    p.setFont(font_.ToQFont(antialias));
    QColor c = ToQColor(font_.Color);
    p.setPen(c.isValid() ? c : QColor(Qt::black));
    p.drawText(rect(), TextFlags(), caption_);
}

QRegion TLabel::OpaqueRegion() const {
    if (!transparent_) return QRegion(rect());
    if (!regionCache_ || regionCache_->size != size()) {
        QImage img(size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        DrawText(p, false);
        p.end();
        regionCache_ = RegionCache{size(), {}, QRegion(QBitmap::fromImage(img.createAlphaMask()))};
    }
    return regionCache_->region;
}

// The caption drawn once into a scratch picture, as the paint draws it: the font is looked up
// and loaded, and the glyphs are rendered into the cache that the paint draws them from.
void TLabel::PrepareToPaint() {
    if (caption_.isEmpty() || size().isEmpty()) return;
    QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);  // the glyphs are blended onto it: no unset pixels read
    QPainter p(&scratch);
    DrawText(p, !OnKeyedWindow());
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) {
        QColor bg = ToQColor(color_);
        if (bg.isValid()) p.fillRect(rect(), bg);
    }
    // On a colour-keyed window an anti-aliased edge would blend towards the key colour.
    DrawText(p, !OnKeyedWindow());
}

void TLabel::resizeEvent(QResizeEvent* e) {
    regionCache_.reset();
    TWidgetControl<QWidget>::resizeEvent(e);
}

// ---- TButton ----

TButton::TButton(QWidget* owner) : TWidgetControl<QPushButton>(owner) {
    clickOnRelease_ = false;
    // Enter presses the button that has the focus, as Space does (Qt gives that only to
    // buttons inside a QDialog).
    setAutoDefault(true);
    QObject::connect(this, &QPushButton::clicked, this, [this] { Click(); });
    show();
}

}  // namespace platform
