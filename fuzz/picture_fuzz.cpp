// Feeds arbitrary bytes to both picture decoders. Each must either give a well-formed picture
// or raise the platform's error: no crash, no leak, no other exception.
#include "platform/Errors.h"
#include "platform/Picture.h"

#include <cstddef>
#include <cstdint>

namespace {

void Check(const QImage& image) {
    if (image.isNull() || image.format() != QImage::Format_RGB888 ||
        static_cast<long long>(image.width()) * image.height() > platform::kMaxPicturePixels)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Check(platform::DecodeJpeg(data, size));
    } catch (const platform::EJPEG&) {
    }
    try {
        Check(platform::DecodeBitmap(data, size));
    } catch (const platform::EInvalidGraphic&) {
    }
    return 0;
}
