#pragma once
// Pictures: JPEG through libjpeg, device-independent bitmaps, chosen by the file's extension.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace platform {

// Largest picture the decoders accept, in pixels (width x height). A header that claims
// more is refused before any pixel memory is taken.
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
// Largest picture file read, in bytes: a 32-bit bitmap of kMaxPicturePixels and its headers.
inline constexpr long long kMaxPictureFileBytes = 4 * kMaxPicturePixels + 1024 * 1024;
// libjpeg's whole-picture buffers (progressive and multi-scan files) for one decode; a file
// that needs more is refused with JERR_NO_BACKING_STORE. Enough for any 4:2:0 picture up to
// kMaxPicturePixels.
inline constexpr long kMaxJpegWorkingMemory = 256L * 1024 * 1024;

// Pictures are decoded straight into the format the screen draws (QImage::Format_RGB32), so
// that an image control holds each picture once.

// Decodes a whole JPEG held in memory (baseline, progressive, colour, greyscale or four-ink
// CMYK/YCCK) into Format_RGB32, at the smallest of libjpeg's scales 1/8, 2/8 ... 8/8 whose
// result is still at least `atLeast` in both directions (the whole picture when nothing smaller
// is asked for): a large picture that is drawn shrunk is decoded at a fraction of the work and
// memory. Raises EJPEG carrying libjpeg's message number for every decoder error or warning,
// including data that ends early; a picture over `maxPixels` gives JERR_IMAGE_TOO_BIG.
QImage DecodeJpeg(const unsigned char* data, std::size_t size, QSize atLeast = QSize(),
                  long long maxPixels = kMaxPicturePixels);

// Decodes a device-independent bitmap (.bmp file contents: uncompressed, 8 bits with a
// palette, 24 or 32 bits, rows bottom-up or top-down) into Format_RGB32. Raises
// EInvalidGraphic for any other kind and for damaged data.
QImage DecodeBitmap(const unsigned char* data, std::size_t size, long long maxPixels = kMaxPicturePixels);

// A path as the programs write it ("src\\Finish.jpg") in the form the file system takes,
// which is also how messages show it.
std::string NativePath(const std::string& path);

// Reads a picture file, relative to the current directory; the extension (.jpg, .jpeg,
// .bmp, any case) picks the decoder. Raises EFOpenError naming the file and the system's
// reason, EJPEG (with the decoder's number, naming the file), or EInvalidGraphic (unknown
// extension, damaged bitmap, file over kMaxPictureFileBytes). `atLeast`: as for DecodeJpeg;
// bitmaps always come whole.
QImage LoadPictureFile(const std::string& path, QSize atLeast = QSize());

// The pictures of one job (a level build): each file is read and decoded once, and every
// later Load of it shares that picture. All pictures together may hold at most
// `pixelBudget` pixels (4 bytes each); the file that would exceed it is refused before its
// pixels are allocated, with the decoder's "too big" error naming it.
class PictureSet {
public:
    explicit PictureSet(long long pixelBudget) : budget_(pixelBudget) {}
    const QImage& Load(const std::string& path);
    long long PixelsHeld() const { return held_; }

private:
    std::map<std::string, QImage> loaded_;  // by NativePath
    long long budget_;
    long long held_ = 0;
};

// The picture held by an image control.
class TPicture {
public:
    void LoadFromFile(const std::string& path, QSize atLeast = QSize());  // on failure the old picture stays
    void Assign(const QImage& image);
    void Clear();

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }

    std::function<void()> OnChange;

private:
    QImage image_;
};

}  // namespace platform
