#pragma once
// Sizes of the game's windows that their layouts give as outer sizes.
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

}  // namespace game
