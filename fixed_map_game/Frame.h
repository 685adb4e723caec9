#pragma once
// What the game's windows share: their frame and sizes, and how a button is laid out.
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace game {

// A sizeable frame as the layouts were drawn with it at 96 dpi: 8 px on the left, the right
// and the bottom, 30 px at the top with the caption bar.
inline constexpr int kSizeableFrameWidth = 16;
inline constexpr int kSizeableFrameHeight = 38;

// The client area that a sizeable window of this outer size has.
inline void SetSizeableOuterSize(platform::TForm& form, int width, int height) {
    form.SetClientWidth(width - kSizeableFrameWidth);
    form.SetClientHeight(height - kSizeableFrameHeight);
}

// Every window of the game is centred on the desktop when first shown and draws in the
// default font; the window itself never takes the keyboard, which stays with its controls
// (in the main window, with the field that catches the arrows).
inline void SetUpGameWindow(platform::TForm& form) {
    form.SetPosition(platform::TPosition::poDesktopCenter);
    form.SetFont(platform::TFont{});
    form.SetTakesFocus(false);
}

// A push button at its place with its caption.
inline platform::TButton* NewButton(QWidget* owner, int left, int top, int width, int height,
                                    const QString& caption) {
    auto* b = new platform::TButton(owner);
    b->SetBounds(left, top, width, height);
    b->SetCaption(caption);
    return b;
}

}  // namespace game
