#pragma once
// Pictures: JPEG through libjpeg, device-independent bitmaps, chosen by the file's extension.
#include <QImage>

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// Largest picture the decoders accept, in pixels (width x height). A header that claims
// more is refused before any pixel memory is taken.
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// Decodes a whole JPEG held in memory (baseline, progressive, colour or greyscale) into a
// 24-bit image (QImage::Format_RGB888). Raises EJPEG carrying libjpeg's message number for
// every decoder error or warning, including data that ends early; a picture over
// kMaxPicturePixels gives JERR_IMAGE_TOO_BIG.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);

// Decodes a device-independent bitmap (.bmp file contents: uncompressed, 8 bits with a
// palette, 24 or 32 bits, rows bottom-up or top-down) into Format_RGB888. Raises
// EInvalidGraphic for any other kind and for damaged data.
QImage DecodeBitmap(const unsigned char* data, std::size_t size);

// A path as the programs write it ("src\\Finish.jpg") in the form the file system takes.
std::string NativePath(const std::string& path);

// Reads a picture file, relative to the current directory; the extension (.jpg, .jpeg,
// .bmp, any case) picks the decoder. Raises EFOpenError naming the file and the system's
// reason, EJPEG, or EInvalidGraphic (unknown extension, damaged bitmap).
QImage LoadPictureFile(const std::string& path);

// The picture held by an image control.
class TPicture {
public:
    void LoadFromFile(const std::string& path);  // on failure the old picture stays
    void Assign(const QImage& image);
    void Clear();

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }

    std::function<void()> OnChange;

private:
    void Changed();
    QImage image_;
};

}  // namespace platform
