/*
 * Implements the radio group, a font setter for controls that keep no font of their own, and
 * control hints. The group holds one row-wide radio button per item in an exclusive QButtonGroup
 * whose ids are the item indexes, and lays them out in equal rows under the caption after each
 * item, font or size change. The group's idToggled signal keeps itemIndex_ and runs Click only for
 * a change the user makes, because SetItemIndex raises settingFromCode_ around its own toggles. A
 * hint and its ShowHint switch are stored as two dynamic properties of the widget, and the tool
 * tip is worked out again from both whenever either is set.
 */
#include "platform/ExtCtrls.h"

#include "platform/Application.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>
#include <QVariant>

namespace platform {

namespace {
// An item takes a click anywhere on its row, not only on its mark and text.
class RadioItem : public QRadioButton {
public:
    RadioItem(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

protected:
    // The whole row is the hit area, so a click on the empty space right of the text still chooses
    // the item.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
}  // namespace

TRadioGroup::TRadioGroup(QWidget* owner) : TWidgetControl<QGroupBox>(owner), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    // Only a change of the chosen item is a click of the group.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change emits twice, the old item unchecked and the new one checked; only the check of
        // a different item counts, so clicking the chosen item again runs nothing.
        if (!checked || id == itemIndex_) return;
        itemIndex_ = id;
        if (!settingFromCode_) Click();
    });
    resize(185, 105);
    show();
}

void TRadioGroup::SetCaption(const QString& caption) { setTitle(caption); }

void TRadioGroup::SetItems(const QStringList& items) {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    // The new items start with none chosen, and each button's id is its index, so ItemIndex and
    // Item(i) agree.
    itemIndex_ = -1;
    for (int i = 0; i < items.size(); ++i) {
        QRadioButton* b = new RadioItem(items[i], this);
        group_->addButton(b, i);
        b->show();
        buttons_.push_back(b);
    }
    Relayout();
}

QStringList TRadioGroup::Items() const {
    QStringList out;
    for (const QRadioButton* b : buttons_) out << b->text();
    return out;
}

void TRadioGroup::SetItemIndex(int index) {
    settingFromCode_ = true;
    // Any index outside the items, -1 included, clears the choice; with nothing chosen already,
    // nothing happens.
    if (index >= 0 && index < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    } else if (itemIndex_ >= 0) {
        // No item chosen: the exclusive group would keep one, so let go of it for a moment.
        group_->setExclusive(false);
        // This uncheck emits idToggled with checked false, which the handler ignores.
        buttons_[static_cast<std::size_t>(itemIndex_)]->setChecked(false);
        group_->setExclusive(true);
        itemIndex_ = -1;
    }
    settingFromCode_ = false;
}

QRadioButton* TRadioGroup::Item(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

void TRadioGroup::SetFont(const TFont& font) {
    setFont(font.ToQFont());
    const QColor c = ToQColor(font.Color);
    // An invalid colour leaves the palette alone; the Disabled group keeps its own greyed text.
    if (c.isValid()) {
        QPalette pal = palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::WindowText, c);
            pal.setColor(group, QPalette::ButtonText, c);
        }
        setPalette(pal);
    }
    Relayout();
}

void TRadioGroup::SetColor(TColor color) {
    const QColor c = ToQColor(color);
    if (!c.isValid()) return;
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) pal.setColor(group, QPalette::Window, c);
    setPalette(pal);
    // Without autofill the Window colour set above would not be painted behind the items.
    setAutoFillBackground(true);
}

void TRadioGroup::SetTabStop(bool on) {
    // Only the current items change; items made by a later SetItems keep the default focus policy.
    for (QRadioButton* b : buttons_) b->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void TRadioGroup::resizeEvent(QResizeEvent* e) {
    TWidgetControl<QGroupBox>::resizeEvent(e);
    Relayout();
}

void TRadioGroup::Relayout() {
    if (buttons_.empty()) return;
    // The items share the height below the caption evenly, one row each.
    const int top = QFontMetrics(font()).height() + 2;
    const int n = static_cast<int>(buttons_.size());
    // For example, a height of 105, a font 13 pixels high (top = 15) and three items give rows of
    // (105 - 15 - 4) / 3 = 28 at y 15, 43 and 71, inset 8 pixels each side. The minimum of 1 keeps
    // the rows positive in a box too short for them.
    const int row = std::max(1, (height() - top - 4) / n);
    for (int i = 0; i < n; ++i)
        buttons_[static_cast<std::size_t>(i)]->setGeometry(8, top + i * row, std::max(0, width() - 16), row);
}

void SetFont(TControl& control, const TFont& font) {
    QWidget* w = control.Widget();
    w->setFont(font.ToQFont());
    const QColor c = ToQColor(font.Color);
    if (!c.isValid()) return;
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, QPalette::ButtonText, c);
    w->setPalette(pal);
}

// ---- hints ----

namespace {
constexpr const char* kHint = "platformHint";
constexpr const char* kShowHint = "platformShowHint";

void ApplyHint(QWidget* w) {
    // A hint set while ShowHint is off, or never set, leaves the tool tip empty, and Qt shows no
    // tool tip then.
    w->setToolTip(w->property(kShowHint).toBool() ? w->property(kHint).toString() : QString());
}
}  // namespace

void SetHint(TControl& control, const QString& hint) {
    control.Widget()->setProperty(kHint, hint);
    ApplyHint(control.Widget());
}

QString Hint(const TControl& control) { return control.Widget()->property(kHint).toString(); }

void SetShowHint(TControl& control, bool on) {
    control.Widget()->setProperty(kShowHint, on);
    ApplyHint(control.Widget());
}

bool ShowHint(const TControl& control) { return control.Widget()->property(kShowHint).toBool(); }

}  // namespace platform
