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
#include <optional>

namespace platform {

// A single-line text field. OnChange runs only when the text really changes, whether the
// user typed it or code set it. A field that nobody can see (hidden, or lying outside its
// window) lays its text out only once it is painted or takes the keyboard: programs keep
// values in such fields and rewrite them many times a key press.
class TEdit : public TWidgetControl<QLineEdit> {
public:
    explicit TEdit(QWidget* owner);

    QString Text() const { return pending_ ? *pending_ : text(); }
    void SetText(const QString& text);
    TFont& Font() { return font_; }
    void SetFont(const TFont& font);
    void FontChanged();
    void SetColor(TColor color);
    void SetBorder(bool on);
    void SetReadOnly(bool on) { setReadOnly(on); }
    void SetTabStop(bool on);

    std::function<void(TObject* Sender)> OnChange;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    bool Unseen() const;
    void ShowPendingText();

    TFont font_;
    std::optional<QString> pending_;  // the text, while the field shows an earlier one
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

// A control with a mark and a caption that a click anywhere on it toggles.
template <class Base>
class TMarkControl : public TWidgetControl<Base> {
public:
    TMarkControl(QWidget* owner, QSize size) : TWidgetControl<Base>(owner) {
        this->clickOnRelease_ = false;
        QObject::connect(this, &QAbstractButton::clicked, this, [this] { this->Click(); });
        this->resize(size);
        this->show();
    }
    void SetCaption(const QString& caption) { this->setText(caption); }
    QString Caption() const { return this->text(); }
    bool Checked() const { return this->isChecked(); }
    void SetChecked(bool on) { this->setChecked(on); }
    void SetTabStop(bool on) { this->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

protected:
    // Not only on its mark and text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A radio button; the radio buttons of one container form one group, and none need be
// selected.
class TRadioButton : public TMarkControl<QRadioButton> {
public:
    explicit TRadioButton(QWidget* owner) : TMarkControl(owner, QSize(113, 17)) {}
};

class TCheckBox : public TMarkControl<QCheckBox> {
public:
    explicit TCheckBox(QWidget* owner) : TMarkControl(owner, QSize(97, 17)) {}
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
