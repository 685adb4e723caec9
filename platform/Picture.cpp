// Device-independent bitmaps, picture files and the picture held by an image control.
#include "platform/Picture.h"

#include "platform/Errors.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Every structural fault in a bitmap ends here as EInvalidGraphic with the "Damaged bitmap: "
// prefix; being noreturn, a caller can use it where a value would be needed.
[[noreturn]] void Damaged(const std::string& why) { throw EInvalidGraphic("Damaged bitmap: " + why); }

// Every offset and size is checked against the data before it is read; arithmetic on values
// taken from the file is done in 64 bits, where 32-bit fields cannot overflow it.
class BitmapReader {
public:
    // Reads little-endian fields from a buffer that it does not own, so the caller keeps `data`
    // alive for the reader's whole use.
    BitmapReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // Bytes 0x34 0x12 give 0x1234; the result is widened to 32 bits.
    std::uint32_t U16(std::uint64_t at) const {
        Need(at, 2);
        return data_[at] | (data_[at + 1] << 8);
    }
    std::uint32_t U32(std::uint64_t at) const {
        Need(at, 4);
        return std::uint32_t(data_[at]) | std::uint32_t(data_[at + 1]) << 8 | std::uint32_t(data_[at + 2]) << 16 |
               std::uint32_t(data_[at + 3]) << 24;
    }
    // Reinterprets the same bits as signed, so 0xFFFFFF9C reads as -100; heights use this, where a
    // negative value means top-down rows.
    std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }
    const unsigned char* Bytes(std::uint64_t at, std::uint64_t count) const {
        Need(at, count);
        return data_ + at;
    }
    std::uint64_t Size() const { return size_; }

private:
    // `at > size_` is tested first, so `size_ - at` cannot wrap and `at + count` is never formed.
    // For example, with size 100, at 98 and count 4, the test is 4 > 2, which fails.
    void Need(std::uint64_t at, std::uint64_t count) const {
        if (at > size_ || count > size_ - at) Damaged("the data ends early");
    }
    const unsigned char* data_;
    std::size_t size_;
};

// The info header starts right after this 14-byte file header, and its fields are read at offsets
// from here.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;        // uncompressed
constexpr std::uint32_t kBitFields = 3;  // uncompressed, channel masks given

struct Rgb {
    unsigned char r, g, b;
};

// Extension of the last path component, with its dot; empty when there is none.
std::string Extension(const std::string& path) {
    // "dir.v2/file" has its dot before the slash and gives empty; "a/b.JPG" gives ".JPG".
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// `shown` is the path as messages give it.
std::vector<unsigned char> ReadWholeFile(const std::string& shown) {
    const RegularFile in = OpenRegularFile(shown);
    const auto fail = [&shown](const std::string& why) {
        throw EFOpenError("Cannot open file \"" + shown + "\". " + why);
    };
    // Open failures throw EFOpenError; size limits throw EInvalidGraphic.
    if (!in.file) fail(in.error);
    const auto tooLarge = [&shown] {
        return EInvalidGraphic("Picture file \"" + shown + "\" is larger than the " +
                               std::to_string(kMaxPictureFileBytes) + " bytes allowed");
    };
    // The size reported at opening is checked before the reserve, so an oversized file is refused
    // before any large allocation.
    if (in.size > kMaxPictureFileBytes) throw tooLarge();
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(in.size));
    unsigned char chunk[64 * 1024];
    std::size_t got;
    errno = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.file.get())) > 0) {
        // Checked as it grows too: a file may grow while it is read.
        if (static_cast<long long>(bytes.size() + got) > kMaxPictureFileBytes) throw tooLarge();
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(in.file.get())) fail(std::strerror(errno ? errno : EIO));
    return bytes;
}

}  // namespace

// Validates every header field, table and offset before touching pixels, then converts 8-, 24- or
// 32-bit uncompressed rows into an RGB32 image; anything unsupported or inconsistent throws
// EInvalidGraphic.
QImage DecodeBitmap(const unsigned char* data, std::size_t size, long long maxPixels) {
    const BitmapReader in(data, size);
    if (size < 2 || data[0] != 'B' || data[1] != 'M') throw EInvalidGraphic("Not a bitmap: it does not start with \"BM\"");
    const std::uint32_t fileSize = in.U32(2);
    const std::uint32_t pixelOffset = in.U32(10);
    // Only a stated size larger than the data is refused; a smaller one is accepted.
    if (fileSize > size) Damaged("the header gives " + std::to_string(fileSize) + " bytes, the data holds " +
                                 std::to_string(size));

    const std::uint32_t headerSize = in.U32(kFileHeaderSize);
    // Any header of 40 bytes or more is taken; fields beyond the first 40 are ignored, except the
    // channel masks.
    if (headerSize < kInfoHeaderSize)
        throw EInvalidGraphic("Unsupported bitmap header of " + std::to_string(headerSize) + " bytes");
    const std::int32_t width = in.I32(kFileHeaderSize + 4);
    const std::int32_t rawHeight = in.I32(kFileHeaderSize + 8);
    const std::uint32_t planes = in.U16(kFileHeaderSize + 12);
    const std::uint32_t bitCount = in.U16(kFileHeaderSize + 14);
    const std::uint32_t compression = in.U32(kFileHeaderSize + 16);
    const std::uint32_t coloursUsed = in.U32(kFileHeaderSize + 32);
    const std::uint64_t afterHeader = kFileHeaderSize + std::uint64_t(headerSize);
    // Called only for its check: the whole declared header must lie within the data.
    in.Bytes(kFileHeaderSize, headerSize);

    // A negative height means the rows are stored top-down.
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits: a raw height of INT32_MIN would overflow in 32 bits, and here it becomes
    // 2147483648.
    const std::int64_t height = topDown ? -std::int64_t(rawHeight) : rawHeight;
    if (width <= 0 || height == 0 || planes != 1)
        Damaged("width " + std::to_string(width) + ", height " + std::to_string(rawHeight) + ", planes " +
                std::to_string(planes));
    // The tighter of the caller's limit and kMaxPicturePixels applies; a 1000 x 1000 bitmap counts
    // as 1,000,000 pixels.
    if (std::int64_t(width) * height > std::min(maxPixels, kMaxPicturePixels))
        throw EInvalidGraphic("Bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is larger than the " + std::to_string(std::min(maxPixels, kMaxPicturePixels)) +
                              " pixels allowed");
    if (bitCount != 8 && bitCount != 24 && bitCount != 32)
        throw EInvalidGraphic("Unsupported bitmap of " + std::to_string(bitCount) + " bits per pixel");

    // The colour tables (channel masks, palette) lie between the header and the pixels.
    std::uint64_t tablesEnd = afterHeader;
    // 32-bit bitmaps often state their channel masks; only the plain blue-green-red order is taken.
    if (compression == kBitFields && bitCount == 32) {
        // Headers of 52 bytes or more hold the masks at byte 40 of the header; with a 40-byte
        // header, the masks follow it as 12 extra bytes that push the tables' end along.
        const std::uint64_t masksAt = headerSize >= 52 ? kFileHeaderSize + kInfoHeaderSize : afterHeader;
        if (headerSize < 52) tablesEnd += 12;
        if (in.U32(masksAt) != 0x00FF0000 || in.U32(masksAt + 4) != 0x0000FF00 || in.U32(masksAt + 8) != 0x000000FF)
            throw EInvalidGraphic("Unsupported 32-bit bitmap channel masks");
    } else if (compression != kRgb) {
        throw EInvalidGraphic("Unsupported bitmap compression (" + std::to_string(compression) + ")");
    }

    Rgb palette[256];
    std::uint32_t paletteSize = 0;
    if (bitCount == 8) {
        // A count of 0 means the full 256 colours; a larger count cannot fit the 256-entry array
        // and is refused.
        paletteSize = coloursUsed == 0 ? 256 : coloursUsed;
        if (paletteSize > 256) Damaged(std::to_string(coloursUsed) + " palette colours for 8 bits per pixel");
        // Each entry is 4 bytes of blue, green, red and an unused byte.
        const unsigned char* entries = in.Bytes(tablesEnd, std::uint64_t(paletteSize) * 4);
        tablesEnd += std::uint64_t(paletteSize) * 4;
        for (std::uint32_t i = 0; i < paletteSize; ++i)
            palette[i] = {entries[4 * i + 2], entries[4 * i + 1], entries[4 * i]};
    }

    // Rows are padded to a multiple of 4 bytes.
    const std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t pixelBytes = stride * std::uint64_t(height);
    // `pixelOffset > size` is tested before `size - pixelOffset`, so the subtraction cannot wrap;
    // the pixels must also begin after the palette or masks.
    if (pixelOffset < tablesEnd || pixelOffset > size || pixelBytes > size - pixelOffset)
        Damaged("the pixels (" + std::to_string(pixelBytes) + " bytes at offset " + std::to_string(pixelOffset) +
                ") do not fit between the header's end at " + std::to_string(tablesEnd) + " and the data's end at " +
                std::to_string(size));
    const unsigned char* pixels = data + pixelOffset;

    // A null image here means the allocation failed; RGB32 keeps no alpha.
    QImage image(width, int(height), QImage::Format_RGB32);
    if (image.isNull())
        throw EInvalidGraphic("Not enough memory for a bitmap of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels");
    for (int y = 0; y < int(height); ++y) {
        // Bottom-up files store the last row first: with a height of 4, image row 0 is read from
        // stored row 3.
        const unsigned char* src = pixels + stride * std::uint64_t(topDown ? y : int(height) - 1 - y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitCount == 8) {
                const unsigned index = src[x];
                // A palette shorter than 256 leaves later entries unset, so an index past the
                // palette is refused rather than read.
                if (index >= paletteSize)
                    Damaged("a pixel uses colour " + std::to_string(index) + " of a palette of " +
                            std::to_string(paletteSize));
                dst[x] = qRgb(palette[index].r, palette[index].g, palette[index].b);
            } else {
                // Pixels are 3 or 4 bytes in blue, green, red order; a fourth byte is skipped.
                const unsigned char* p = src + std::size_t(x) * (bitCount / 8);
                dst[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return image;
}

// Only backslashes change: "src\\bg.bmp" becomes "src/bg.bmp". PictureSet also uses the result as
// its cache key.
std::string NativePath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

namespace {

// Decodes a picture file of at most `maxPixels`; every error names the file.
QImage LoadPicture(const std::string& path, QSize atLeast, long long maxPixels) {
    // The decoder is chosen by extension, in any letter case, not by content; an unknown extension
    // is refused before the file is opened.
    const std::string ext = Lower(Extension(path));
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    if (!jpeg && ext != ".bmp") throw EInvalidGraphic("Unknown picture file extension (" + Extension(path) + ")");
    const std::string shown = NativePath(path);
    const std::vector<unsigned char> bytes = ReadWholeFile(shown);
    // Each decoder error is thrown again with the file's path added.
    try {
        return jpeg ? DecodeJpeg(bytes.data(), bytes.size(), atLeast, maxPixels)
                    : DecodeBitmap(bytes.data(), bytes.size(), maxPixels);
    } catch (const EJPEG& e) {
        throw EJPEG(e.Code(), e.Message(), shown);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(std::string(e.what()) + " (file \"" + shown + "\")");
    }
}

}  // namespace

QImage LoadPictureFile(const std::string& path, QSize atLeast) { return LoadPicture(path, atLeast, kMaxPicturePixels); }

// A path is cached under its native form, so "a\\b.bmp" and "a/b.bmp" share one entry. A new
// picture may use only the budget not yet held: with a budget of 1,000,000 and 700,000 held, it
// gets at most 300,000 pixels. A failing load throws and neither caches nor counts anything.
const QImage& PictureSet::Load(const std::string& path) {
    const std::string key = NativePath(path);
    const auto it = loaded_.find(key);
    if (it != loaded_.end()) return it->second;
    const QImage image = LoadPicture(path, QSize(), budget_ - held_);
    held_ += static_cast<long long>(image.width()) * image.height();
    return loaded_.emplace(key, image).first->second;
}

void TPicture::LoadFromFile(const std::string& path, QSize atLeast) {
    Assign(LoadPictureFile(path, atLeast));
}

// Every change, including Clear's null image, calls OnChange when one is set.
void TPicture::Assign(const QImage& image) {
    image_ = image;
    if (OnChange) OnChange();
}

void TPicture::Clear() { Assign(QImage()); }

}  // namespace platform
