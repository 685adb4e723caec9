#include "platform/StdCtrls.h"

#include "platform/Application.h"
#include "platform/Forms.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSignalBlocker>

namespace platform {

namespace {

void PaintBase(QWidget* w, TColor color) {
    const QColor c = ToQColor(color);
    if (!c.isValid()) return;
    QPalette pal = w->palette();
    // The same colour whether the control is enabled or not, active or not.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, c);
        pal.setColor(group, QPalette::Window, c);
    }
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A disabled field keeps its own colour and shows its text in the system's grey, as the
// desktop the windows were laid out on does (Qt's styles grey out the whole field instead).
void ClassicDisabledLook(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
    w->setPalette(pal);
}

void PaintText(QWidget* w, const TFont& font) {
    w->setFont(font.ToQFont());
    const QColor c = ToQColor(font.Color);
    if (!c.isValid()) return;
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, QPalette::Text, c);
    w->setPalette(pal);
}

// One image of a glyph strip with its see-through colour cleared.
QPixmap GlyphImage(const QImage& strip, int index, int count) {
    const int w = strip.width() / count;
    const QRgb key = strip.pixel(0, strip.height() - 1) | 0xFF000000u;
    QImage img = strip.copy(index * w, 0, w, strip.height()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return QPixmap::fromImage(img);
}

}  // namespace

// ---- TEdit ----

TEdit::TEdit(QWidget* owner) : TWidgetControl<QLineEdit>(owner) {
    resize(121, 21);
    PaintText(this, font_);
    ClassicDisabledLook(this);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { Fire(OwnerForm(), OnChange, this); });
    show();
}

void TEdit::SetText(const QString& text) {
    if (text == Text()) return;
    if (Unseen() && !hasFocus()) {
        pending_ = text;
        Fire(OwnerForm(), OnChange, this);
        return;
    }
    pending_.reset();
    setText(text);
    setCursorPosition(0);  // the start of a long text stays in view, as the user expects
}

bool TEdit::Unseen() const {
    const QWidget* owner = parentWidget();
    return isHidden() || (owner && !owner->rect().intersects(geometry()));
}

void TEdit::ShowPendingText() {
    if (!pending_) return;
    const QString text = std::move(*pending_);
    pending_.reset();
    const QSignalBlocker quiet(this);  // OnChange ran when the text was set
    setText(text);
    setCursorPosition(0);
}

void TEdit::paintEvent(QPaintEvent* e) {
    ShowPendingText();
    TWidgetControl<QLineEdit>::paintEvent(e);
}

void TEdit::focusInEvent(QFocusEvent* e) {
    ShowPendingText();
    TWidgetControl<QLineEdit>::focusInEvent(e);
}

void TEdit::SetFont(const TFont& font) {
    font_ = font;
    FontChanged();
}

void TEdit::FontChanged() { PaintText(this, font_); }

void TEdit::SetColor(TColor color) { PaintBase(this, color); }

void TEdit::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TEdit::SetBorder(bool on) {
    setFrame(on);
    // Without a frame the text starts at the edit's left edge and may use its whole width;
    // Qt keeps a fixed inner margin of 2 px on each side even then, which text margins of
    // -2 cancel.
    constexpr int kQtInnerMargin = 2;
    setTextMargins(on ? QMargins() : QMargins(-kQtInnerMargin, 0, -kQtInnerMargin, 0));
}

// ---- TMemo ----

TMemo::TMemo(QWidget* owner) : TWidgetControl<QPlainTextEdit>(owner) {
    resize(185, 89);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap; text longer than the memo stays reachable through a scroll bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PaintText(this, font_);
    ClassicDisabledLook(this);
    ClassicDisabledLook(viewport());
    show();
}

void TMemo::SetLines(const QStringList& lines) { setPlainText(lines.join('\n')); }

QStringList TMemo::Lines() const { return toPlainText().split('\n'); }

void TMemo::SetFont(const TFont& font) {
    font_ = font;
    FontChanged();
}

void TMemo::FontChanged() { PaintText(this, font_); }

void TMemo::SetColor(TColor color) {
    PaintBase(this, color);
    PaintBase(viewport(), color);
}

void TMemo::SetBorder(bool on) {
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
    // Without a border the text starts at the control's edge.
    document()->setDocumentMargin(on ? 4 : 1);
}

void TMemo::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

// ---- TBitBtn ----

TBitBtn::TBitBtn(QWidget* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(const QImage& glyph, int numGlyphs) {
    if (glyph.isNull() || numGlyphs < 1 || glyph.width() < numGlyphs) {
        setIcon(QIcon());
        return;
    }
    QIcon icon;
    icon.addPixmap(GlyphImage(glyph, 0, numGlyphs), QIcon::Normal);
    if (numGlyphs > 1) icon.addPixmap(GlyphImage(glyph, 1, numGlyphs), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(glyph.width() / numGlyphs, glyph.height()));
}

// ---- TRadioButton, TCheckBox, TGroupBox ----

TGroupBox::TGroupBox(QWidget* owner) : TWidgetControl<QGroupBox>(owner) {
    resize(185, 105);
    show();
}

void SetTabOrder(std::initializer_list<TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* c : controls) {
        if (previous) QWidget::setTabOrder(previous->Widget(), c->Widget());
        previous = c;
    }
}

}  // namespace platform
