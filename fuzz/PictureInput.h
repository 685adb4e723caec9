#pragma once
// What every picture decoder must do with any bytes at all: give a well-formed picture or
// raise the platform's error for it. Shared by the fuzz target and by the test that replays
// the committed inputs, so both judge an input alike.
#include "platform/Errors.h"
#include "platform/Picture.h"

#include <QImage>

#include <cstddef>
#include <string>

namespace fuzzinput {

// Empty when both decoders behaved; otherwise what went wrong. Anything else thrown escapes.
inline std::string DecodeBoth(const unsigned char* data, std::size_t size) {
    auto wellFormed = [](const QImage& image) {
        return !image.isNull() && image.format() == QImage::Format_RGB32 &&
               static_cast<long long>(image.width()) * image.height() <= platform::kMaxPicturePixels;
    };
    try {
        if (!wellFormed(platform::DecodeJpeg(data, size))) return "the JPEG decoder gave a malformed picture";
    } catch (const platform::EJPEG&) {
    }
    // Scaled by libjpeg as it decodes.
    try {
        if (!wellFormed(platform::DecodeJpeg(data, size, QSize(61, 37))))
            return "the JPEG decoder gave a malformed scaled picture";
    } catch (const platform::EJPEG&) {
    }
    try {
        if (!wellFormed(platform::DecodeBitmap(data, size))) return "the bitmap decoder gave a malformed picture";
    } catch (const platform::EInvalidGraphic&) {
    }
    return {};
}

}  // namespace fuzzinput
