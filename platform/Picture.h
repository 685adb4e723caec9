#pragma once
// Pictures: JPEG through libjpeg, device-independent bitmaps, chosen by the file's extension.
#include <QByteArray>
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

// Decodes a whole JPEG held in memory (baseline, progressive, colour or greyscale) into
// Format_RGB32. Raises EJPEG carrying libjpeg's message number for every decoder error or
// warning, including data that ends early; a picture over kMaxPicturePixels gives
// JERR_IMAGE_TOO_BIG.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);
// The same at the smallest of libjpeg's scales 1/8, 2/8 ... 8/8 whose result is still at
// least `atLeast` in both directions (the whole picture when none is smaller): a large picture
// that is drawn shrunk is decoded at a fraction of the work and memory.
QImage DecodeJpeg(const unsigned char* data, std::size_t size, QSize atLeast);
// With a lower pixel limit than kMaxPicturePixels.
QImage DecodeJpeg(const unsigned char* data, std::size_t size, QSize atLeast, long long maxPixels);

// Decodes a whole JPEG as DecodeJpeg does, stretched smoothly to `target` as it is decoded:
// the same pixels as StretchSmoothly gives for the decoded picture into `format`, while only
// the few source rows that each output row takes are held besides the result (a file with
// restart markers in bands side by side, each holding its own few). `whole`, when given,
// receives the size the picture decodes at. The same errors as DecodeJpeg; an empty target
// gives a null picture, a target over kMaxPicturePixels JERR_IMAGE_TOO_BIG.
QImage DecodeJpegSized(const unsigned char* data, std::size_t size, QSize target, QSize* whole = nullptr,
                       QImage::Format format = QImage::Format_RGB32);

// A picture stretched smoothly to `target` with the pixels of Qt's smooth scaling of it in
// Format_RGB32 (as an image control stretches an opaque picture), into `format`: Format_RGB32,
// or Format_RGB888 to hold it in three quarters of the memory; another format is converted from
// Format_RGB32. A few bands of rows side by side.
QImage StretchSmoothly(const QImage& picture, QSize target, QImage::Format format);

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

// The picture held by an image control. A JPEG may be held as its bytes alone, decoded when
// its pixels are asked for, and those pixels let go again when they are no longer needed.
class TPicture {
public:
    void LoadFromFile(const std::string& path, QSize atLeast = QSize());  // on failure the old picture stays
    void Assign(const QImage& image);
    // The JPEG `bytes` (kept as given: raw data must outlive the picture), of `size` when decoded
    // whole, as an earlier DecodeJpeg of them gave it.
    void AssignJpeg(const QByteArray& bytes, QSize size);
    void Clear();
    // Lets the decoded pixels of a picture held as its bytes go; they are decoded again when
    // next asked for. A picture held only as pixels keeps them.
    void ReleaseDecoded();

    const QImage& Image() const;
    // A picture held as its bytes whose pixels are not decoded now: decoded straight at `size`,
    // stretched smoothly (DecodeJpegSized), without its whole pixels. A null picture otherwise,
    // or when the bytes no longer decode (as Image()).
    QImage SizedFromBytes(QSize size) const;
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    bool Empty() const { return size_.isEmpty(); }

    std::function<void()> OnChange;

private:
    void Changed();
    mutable QImage image_;
    QByteArray jpeg_;
    QSize size_;
};

}  // namespace platform
