#pragma once
// The gradient panel, the bevelled colour button and the drawn check box the windows of
// tarvik are drawn with. All are graphic controls: mouse only, never the keyboard focus.
#include "platform/Controls.h"

#include <QColor>

#include <utility>

namespace platform {

enum class TGradientStyle { gsHorizontal, gsVertical, gsEllipse, gsPyramid, gsCornerBottomLeft };
enum class TGradientDirection { gdDownRight, gdUpLeft };

class TSRGradient : public TWidgetControl<QWidget> {
public:
    explicit TSRGradient(QWidget* owner);

    void SetStyle(TGradientStyle s);
    void SetDirection(TGradientDirection d);
    void SetStartColor(TColor c);
    void SetEndColor(TColor c);
    void SetStepWidth(int w);
    void SetBuffered(bool on) { buffered_ = on; }
    TGradientStyle Style() const { return style_; }

    // An elliptic gradient draws only inside its ellipse.
    QRegion OpaqueRegion() const override;
    void PrepareToPaint() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Restyle();
    QImage Render() const;
    // The colour the gradient starts from and the one it ends in, as its direction has them.
    std::pair<QColor, QColor> Ends() const;

    TGradientStyle style_ = TGradientStyle::gsHorizontal;
    TGradientDirection direction_ = TGradientDirection::gdDownRight;
    TColor startColor_ = clWhite;
    TColor endColor_ = clBlack;
    int stepWidth_ = 1;
    bool buffered_ = true;
    mutable QImage cache_;
};

enum class TSRBorderStyle { bsNone, bsSingle, bsFlat };

class TSRColorButton : public TWidgetControl<QWidget> {
public:
    explicit TSRColorButton(QWidget* owner);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    TFont& Font() { return font_; }
    void FontChanged() { update(); }
    void SetColor(TColor c);
    void SetBevelWidth(int w);
    void SetBorderStyle(TSRBorderStyle s);
    void SetBorderColor(TColor c);
    void SetContrast(int highlight, int shadow);
    void SetGradient(TGradientStyle style);

    bool Down() const { return down_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QString caption_;
    TFont font_;
    TColor color_ = clBtnFace;
    int bevelWidth_ = 2;
    TSRBorderStyle borderStyle_ = TSRBorderStyle::bsSingle;
    TColor borderColor_ = clBlack;
    int contrastHighlight_ = 5;
    int contrastShadow_ = 5;
    TGradientStyle gradient_ = TGradientStyle::gsVertical;
    bool pressed_ = false;  // the left button went down on the button
    bool down_ = false;     // ... and the mouse is over it: drawn pushed in
};

enum class TSRCheckStyle { csCheckBox };

// A drawn check box: a square mark and a caption beside it, vertically centred; a click with
// the left button toggles it. Transparent: the window shows through around the mark and text.
class TSRCheckBox : public TWidgetControl<QWidget> {
public:
    explicit TSRCheckBox(QWidget* owner);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    void SetCheckSize(int size);
    void SetSpacing(int spacing);
    void SetColor(TColor c);
    void SetTransparent(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString caption_;
    TFont font_;
    bool checked_ = false;
    int checkSize_ = 13;
    int spacing_ = 4;
    TColor color_ = clBtnFace;
    bool transparent_ = false;
};

}  // namespace platform
