#pragma once
// Controls: the common base and the widget-less-looking ones every window uses
// (image, label, button). Each is a thin class over a Qt widget.
#include "platform/Picture.h"
#include "platform/Types.h"

#include <QFont>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>


namespace platform {

class TForm;

// The font of a control or window: family, character height in pixels, colour, style.
struct TFont {
    QString Name = "Tahoma";
    int Height = 11;  // character height in pixels
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    void SetSize(int points) { Height = (points * 96 + 36) / 72; }  // 96 dpi
    int Size() const { return (Height * 72 + 48) / 96; }
    QFont ToQFont(bool antialias = true) const;
};

// The part of every control that the programs see: position, size, visibility, events.
class TControl : public TObject {
public:
    explicit TControl(QWidget* self) : self_(self) {}

    QWidget* Widget() const { return self_; }
    TForm* OwnerForm() const;

    int Left() const { return self_->x(); }
    int Top() const { return self_->y(); }
    int Width() const { return self_->width(); }
    int Height() const { return self_->height(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return !self_->isHidden(); }
    void SetVisible(bool v);
    bool Enabled() const { return self_->isEnabled(); }
    void SetEnabled(bool v) { self_->setEnabled(v); }
    // Gives the control the keyboard.
    void SetFocus() { self_->setFocus(); }
    bool Focused() const { return self_->hasFocus(); }
    // Moves the control into another window or container.
    void SetParent(QWidget* parent);

    // What this control draws, in its own coordinates (for a colour-keyed window's mask).
    virtual QRegion OpaqueRegion() const { return QRegion(self_->rect()); }
    // Does the slow part of the control's next paint ahead, off the screen (a picture
    // stretched, the fonts and glyphs of a caption loaded): for a program with time to spare
    // before its windows first paint.
    virtual void PrepareToPaint() {}

    std::function<void(TObject* Sender)> OnClick;
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseUp;
    std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TObject* Sender)> OnMouseEnter;
    std::function<void(TObject* Sender)> OnMouseLeave;
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;

    // Runs OnClick as a click of the control would (a command run from code).
    virtual void Click();

protected:
    struct RegionCache {
        QSize size;
        QList<QRgb> hidden;
        QRegion region;
    };

    void Changed();  // what the control draws has changed
    void MousePress(QMouseEvent* e);
    void MouseRelease(QMouseEvent* e);
    void MouseMove(QMouseEvent* e);
    void MouseEnter();
    void MouseLeave();
    // Returns false when a handler consumed the key.
    bool KeyPress(QKeyEvent* e);

    bool clickOnRelease_ = true;  // plain controls click on release; buttons have their own

private:
    QWidget* self_;
    bool pressed_ = false;
};

// A Qt widget with the control's event plumbing.
template <class Base>
class TWidgetControl : public Base, public TControl {
public:
    explicit TWidgetControl(QWidget* parent) : Base(parent), TControl(this) {
        Base::setMouseTracking(true);
        Base::setAttribute(Qt::WA_MouseNoMask);
    }
    ~TWidgetControl() override { Changed(); }

protected:
    // The control takes its mouse events itself: they never reach the window beneath.
    void mousePressEvent(QMouseEvent* e) override {
        MousePress(e);
        if constexpr (!std::is_same_v<Base, QWidget>) Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        MouseRelease(e);
        if constexpr (!std::is_same_v<Base, QWidget>) Base::mouseReleaseEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        MouseMove(e);
        if constexpr (!std::is_same_v<Base, QWidget>) Base::mouseMoveEvent(e);
    }
    void enterEvent(QEnterEvent*) override { MouseEnter(); }
    void leaveEvent(QEvent*) override { MouseLeave(); }
    void keyPressEvent(QKeyEvent* e) override {
        if (KeyPress(e)) Base::keyPressEvent(e);
        // The window saw the key already (KeyPreview) or must not see it: a key the control
        // leaves alone goes no further.
        e->accept();
    }
    void moveEvent(QMoveEvent*) override { Changed(); }
    void resizeEvent(QResizeEvent* e) override {
        Base::resizeEvent(e);
        Changed();
    }
    void showEvent(QShowEvent*) override { Changed(); }
    void hideEvent(QHideEvent*) override { Changed(); }
};

// An image control. Without Stretch the picture is drawn at its own size from the
// top-left corner (or centred with Center) and cut off at the control's edges.
class TImage : public TWidgetControl<QWidget> {
public:
    explicit TImage(QWidget* owner);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    void SetStretch(bool on);
    bool Stretch() const { return stretch_; }
    void SetCenter(bool on);
    // The picture's bottom-left pixel colour is see-through.
    void SetTransparent(bool on);
    bool Transparent() const { return transparent_; }
    // The control takes the size of its picture.
    void SetAutoSize(bool on);

    QRegion OpaqueRegion() const override;
    void PrepareToPaint() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PictureChanged();
    // Makes the picture at the size it is drawn at, unless it is made already.
    void MakeDrawn();
    QRect PictureRect() const;
    void UpdateOpaque();

    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    QImage keyed_;  // the picture with its see-through colour cleared
    QImage drawn_;  // what paints: the picture at its drawn size, in the screen's format
    mutable std::optional<RegionCache> regionCache_;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// A text label; Transparent lets the window show through around the text.
class TLabel : public TWidgetControl<QWidget> {
public:
    explicit TLabel(QWidget* owner);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font);
    void FontChanged();
    void SetColor(TColor color);
    void SetTransparent(bool on);
    void SetAutoSize(bool on);
    void SetWordWrap(bool on);
    void SetAlignment(TAlignment a);
    void SetLayout(TTextLayout l);

    QRegion OpaqueRegion() const override;
    void PrepareToPaint() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Relayout();
    int TextFlags() const;
    bool OnKeyedWindow() const;
    void DrawText(QPainter& p, bool antialias) const;

    QString caption_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool transparent_ = false;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
    mutable std::optional<RegionCache> regionCache_;
};

// A push button.
class TButton : public TWidgetControl<QPushButton> {
public:
    explicit TButton(QWidget* owner);
    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
};

}  // namespace platform
