/*
 * Turns a TColor into a QColor: named system colours become fixed shades, clNone and clDefault
 * become invalid, and any other value is unpacked byte by byte.
 */
#include "platform/Types.h"

namespace platform {

QColor ToQColor(TColor color) {
    switch (color) {
        case clNone:
        case clDefault: return {};
        case clBtnFace:
        case clMenu: return QColor(240, 240, 240);
        case clWindow: return QColor(255, 255, 255);
        case clWindowText:
        case clInfoText: return QColor(0, 0, 0);
        case clBtnHighlight: return QColor(255, 255, 255);
        default: break;
    }
    // The low byte is red, so clNavy (0x800000) gives red 0, green 0 and blue 128.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace platform
