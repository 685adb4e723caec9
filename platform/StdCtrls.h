#pragma once
// The standard windowed controls beyond the plain button: edit, memo, bitmap button, radio
// button, check box and group box. Each is a thin class over a Qt widget, like Controls.h.
#include "platform/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

#include <initializer_list>

namespace platform {

// A single-line text field. OnChange runs only when the text really changes, whether the
// user typed it or code set it.
class TEdit : public TWidgetControl<QLineEdit> {
public:
    explicit TEdit(QWidget* owner);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    TFont& Font() { return font_; }
    void SetFont(const TFont& font);
    void FontChanged();
    void SetColor(TColor color);
    void SetBorder(bool on) { setFrame(on); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    void SetTabStop(bool on);

    std::function<void(TObject* Sender)> OnChange;

private:
    TFont font_;
};

// A multi-line text field. Tab moves the focus on (the memo does not want tabs); the keys
// reach OnKeyDown first and then the memo itself.
class TMemo : public TWidgetControl<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* owner);

    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    QString Text() const { return toPlainText(); }
    TFont& Font() { return font_; }
    void SetFont(const TFont& font);
    void FontChanged();
    void SetColor(TColor color);
    void SetBorder(bool on);
    void SetReadOnly(bool on) { setReadOnly(on); }
    void SetTabStop(bool on);

private:
    TFont font_;
};

// A push button with a glyph left of its caption. The glyph bitmap holds NumGlyphs images
// side by side (normal, then disabled); its bottom-left pixel colour is see-through.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(QWidget* owner);
    void SetGlyph(const QImage& glyph, int numGlyphs = 2);
};

// A radio button; the radio buttons of one container form one group, and none need be
// selected.
class TRadioButton : public TWidgetControl<QRadioButton> {
public:
    explicit TRadioButton(QWidget* owner);
    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

protected:
    // A click anywhere on the control counts, not only on its mark and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class TCheckBox : public TWidgetControl<QCheckBox> {
public:
    explicit TCheckBox(QWidget* owner);
    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

protected:
    // A click anywhere on the control counts, not only on its mark and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A framed box with a caption; the controls created in it are placed relative to it.
class TGroupBox : public TWidgetControl<QGroupBox> {
public:
    explicit TGroupBox(QWidget* owner);
    void SetCaption(const QString& caption) { setTitle(caption); }
    QString Caption() const { return title(); }
};

// The order in which Tab visits the controls of one window (only tab stops take part).
void SetTabOrder(std::initializer_list<TControl*> controls);

}  // namespace platform
