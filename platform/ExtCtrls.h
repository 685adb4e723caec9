#pragma once
// The radio group (a framed caption over a column of radio items, one chosen or none) and
// the hints of controls.
#include "platform/Controls.h"

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace platform {

class TRadioGroup : public TWidgetControl<QGroupBox> {
public:
    explicit TRadioGroup(QWidget* owner);

    void SetCaption(const QString& caption);
    QString Caption() const { return title(); }
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The chosen item, -1 for none. Setting it from code runs no handler.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    void SetFont(const TFont& font);
    void SetColor(TColor color);
    void SetTabStop(bool on);
    // The item's radio button, for the tests and the tab order.
    QRadioButton* Item(int index) const;

    // OnClick (of TControl) runs when the chosen item changes, not when it is clicked again.

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Relayout();

    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    bool settingFromCode_ = false;
};

// The font of a control that has no font of its own to keep (a push button).
void SetFont(TControl& control, const TFont& font);

// A hint shows as a tool tip while the mouse rests on the control, when ShowHint is on.
void SetHint(TControl& control, const QString& hint);
QString Hint(const TControl& control);
void SetShowHint(TControl& control, bool on);
bool ShowHint(const TControl& control);

}  // namespace platform
