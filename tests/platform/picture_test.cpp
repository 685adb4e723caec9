// Picture loading: JPEG through libjpeg, bitmaps, files chosen by extension, and TPicture.
#include "platform/Errors.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>

namespace {

using platform::DecodeBitmap;
using platform::DecodeJpeg;
using platform::EFOpenError;
using platform::EInvalidGraphic;
using platform::EJPEG;
using platform::LoadPictureFile;
using platform::TPicture;
using Bytes = std::vector<unsigned char>;

// Channels are plain ints of 0 to 255, so averaging and the ink arithmetic in Inks cannot wrap as
// unsigned char would.
struct Rgb {
    int r, g, b;
};

// ---------------------------------------------------------------------------------------------
// Fixtures made with libjpeg's own compressor.

// Cmyk, AdobeCmyk and Ycck hold four inks, as printers' programs write them: plain, inverted
// behind Adobe's marker (what Adobe's programs write), and in Adobe's YCCK.
enum class JpegKind { Baseline, Progressive, Greyscale, Cmyk, AdobeCmyk, Ycck };

// Width 19 (not a multiple of 4 bytes per row) by 13: 3 x 2 blocks of 8 x 8, the right and
// bottom ones cut short, each one solid colour, so the decoded pixels are known exactly.
constexpr int kBlockW = 19, kBlockH = 13;
// Row-major by 8 x 8 block: the index is (y / 8) * 3 + x / 8. Pixel (17, 12) falls in block 1 * 3
// + 2 = 5, {200, 180, 20}, one of the bottom-right blocks cut to 3 x 5 pixels.
constexpr Rgb kBlockColours[6] = {{220, 30, 40}, {20, 200, 60}, {30, 40, 210},
                                  {250, 250, 250}, {10, 10, 10}, {200, 180, 20}};

// Gives the names used both in the parameterised tests' suffixes and by PrintTo. The "?" is
// reached only for a value outside the enum.
const char* KindName(JpegKind kind) {
    switch (kind) {
    case JpegKind::Baseline: return "Baseline";
    case JpegKind::Progressive: return "Progressive";
    case JpegKind::Greyscale: return "Greyscale";
    case JpegKind::Cmyk: return "Cmyk";
    case JpegKind::AdobeCmyk: return "AdobeCmyk";
    case JpegKind::Ycck: return "Ycck";
    }
    return "?";
}
// Found by gtest through argument-dependent lookup, so failure messages show the kind by name
// instead of its raw bytes.
void PrintTo(JpegKind kind, std::ostream* os) { *os << KindName(kind); }

// For Greyscale the expected colour is the integer mean of the three channels, and it is also what
// the encoder is fed. {220, 30, 40} gives 290 / 3 = 96, so {96, 96, 96} both goes in and is
// expected out.
Rgb BlockColour(int x, int y, JpegKind kind) {
    const Rgb c = kBlockColours[(y / 8) * 3 + x / 8];
    if (kind != JpegKind::Greyscale) return c;
    const int grey = (c.r + c.g + c.b) / 3;
    return {grey, grey, grey};
}

// The inks that print `c`: as much black as the colour allows, the rest in cyan, magenta and
// yellow; inverted (0 is full ink) for Adobe's kinds.
std::array<unsigned char, 4> Inks(Rgb c, JpegKind kind) {
    // Works out each ink from the colour's brightest channel. A channel at that maximum gets no
    // ink, and black is what the maximum lacks of 255. For {220, 30, 40}: most is 220, and the
    // rounded quotients give inks {0, 220, 209, 35}. Adobe's kinds then store {255, 35, 46, 220}.
    const int most = std::max({c.r, c.g, c.b});
    // A pure black colour has most == 0; returning 0 here avoids dividing by zero and leaves black
    // alone at full ink.
    const auto ink = [most](int v) { return most == 0 ? 0 : 255 - (v * 255 + most / 2) / most; };
    std::array<int, 4> inks = {ink(c.r), ink(c.g), ink(c.b), 255 - most};
    std::array<unsigned char, 4> stored{};
    // Only plain Cmyk keeps "high means more ink". AdobeCmyk and Ycck store each ink as 255 minus
    // it, matching the marker those files carry.
    for (int i = 0; i < 4; ++i) stored[i] = (unsigned char)(kind == JpegKind::Cmyk ? inks[i] : 255 - inks[i]);
    return stored;
}

// Encodes width x height pixels from `pixel`. Full-resolution chroma unless `subsample`.
Bytes EncodeJpeg(int width, int height, const std::function<Rgb(int, int)>& pixel, JpegKind kind, int quality,
                 bool subsample = false) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard error manager handles any encoder failure itself; nothing here is thrown or
    // caught, so these fixtures assume libjpeg accepts every setting below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // libjpeg allocates and grows the output buffer and reports it through out and outSize. That
    // memory is copied and then released with free once compression is finished.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    const bool grey = kind == JpegKind::Greyscale;
    const bool inks = kind == JpegKind::Cmyk || kind == JpegKind::AdobeCmyk || kind == JpegKind::Ycck;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = grey ? 1 : inks ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
    // Must follow setting in_color_space, from which libjpeg derives its defaults. Quality and
    // every later setting must come after it, or the defaults would overwrite them.
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables, whose entries fit in 8 bits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (inks) {
        // libjpeg writes Adobe's marker with four inks unless told not to.
        jpeg_set_colorspace(&cinfo, kind == JpegKind::Ycck ? JCS_YCCK : JCS_CMYK);
        // Set after jpeg_set_colorspace, because that call sets the flag again for four-ink colour
        // spaces.
        cinfo.write_Adobe_marker = kind != JpegKind::Cmyk;
    }
    // The defaults halve chroma resolution for YCbCr. With every factor at 1, no colour bleeds
    // between the solid blocks, so decoded pixels stay within a few levels of their block.
    // Greyscale has one component and is left alone; NoisyJpeg asks for subsampling and keeps the
    // defaults.
    if (!grey && !subsample)
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    // Chosen after colour space and sampling, since the progressive script depends on the number
    // of components.
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One row, reused for every scanline: width times components bytes, e.g. 19 * 4 = 76 for the
    // ink kinds.
    std::vector<unsigned char> row(std::size_t(width) * cinfo.input_components);
    // Each jpeg_write_scanlines call advances next_scanline by one, which ends the loop after
    // image_height rows.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            if (grey) {
                // Only red is written: BlockColour already made all three channels equal for
                // Greyscale.
                row[x] = (unsigned char)c.r;
            } else if (inks) {
                const auto stored = Inks(c, kind);
                std::copy(stored.begin(), stored.end(), &row[4 * std::size_t(x)]);
            } else {
                row[3 * x] = (unsigned char)c.r;
                row[3 * x + 1] = (unsigned char)c.g;
                row[3 * x + 2] = (unsigned char)c.b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Finishing flushes the last data and end marker into out. Destroying frees libjpeg's own
    // state but not out, which stays valid until the free below.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Quality 100 with full-resolution chroma keeps each decoded block within the tolerance of 3 that
// BlocksComeOutInTheirColours allows.
Bytes BlockyJpeg(JpegKind kind = JpegKind::Baseline) {
    return EncodeJpeg(kBlockW, kBlockH, [kind](int x, int y) { return BlockColour(x, y, kind); }, kind, 100);
}

// Busy content, so that most of the file is entropy-coded data rather than tables.
Bytes NoisyJpeg() {
    // Scrambles each pixel's coordinates into a 32-bit value in unsigned arithmetic, which wraps
    // instead of overflowing, and takes its top three bytes as red, green and blue. Neighbouring
    // pixels therefore differ widely.
    return EncodeJpeg(64, 64, [](int x, int y) {
        const unsigned h = unsigned(x * 7919 + y * 104729) * 2654435761u;
        return Rgb{int(h >> 24), int((h >> 16) & 255), int((h >> 8) & 255)};
    }, JpegKind::Baseline, 90, true);
}

// Returns the first 0xFF followed by `marker`. The bound i + 1 < size keeps jpeg[i + 1] in range
// and makes an empty vector loop zero times. When nothing matches, it records a failure but
// returns 0, so callers go on with offset 0.
std::size_t FindMarker(const Bytes& jpeg, unsigned char marker) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    ADD_FAILURE() << "marker not found";
    return 0;
}

// Offset of the first entropy-coded byte, just after the start-of-scan segment.
std::size_t ScanData(const Bytes& jpeg) {
    // The segment's length is a big-endian 16-bit value that counts itself but not the two marker
    // bytes. For three components it is 6 + 2 * 3 = 12, so the data starts at sos + 14.
    const std::size_t sos = FindMarker(jpeg, 0xDA);
    return sos + 2 + (jpeg[sos + 2] << 8 | jpeg[sos + 3]);
}

// Checks each channel on its own within `tolerance`, naming the position. Callers pass 0 for
// bitmaps, 3 for blocky JPEGs and 6 for scaled ones.
void ExpectPixel(const QImage& image, int x, int y, Rgb want, int tolerance) {
    const QRgb got = image.pixel(x, y);
    EXPECT_NEAR(qRed(got), want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(qGreen(got), want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(qBlue(got), want.b, tolerance) << "at " << x << "," << y;
}

// ---------------------------------------------------------------------------------------------
// Bitmaps built byte by byte, so every header field can be set or broken on purpose.

// 3 x 2: an odd width, so 8- and 24-bit rows carry padding.
constexpr int kBmpW = 3, kBmpH = 2;
// Indexed [y][x] from the top row, whichever order MakeBitmap stores the rows in.
constexpr Rgb kBmpPixels[kBmpH][kBmpW] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                          {{255, 255, 0}, {0, 255, 255}, {40, 80, 120}}};

// Little-endian, as bitmap headers are. Only the low 16 bits of v are written.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (unsigned char)(v >> (8 * i));
}

// Field offsets within the file.
enum : std::size_t { kFileSize = 2, kPixelOffset = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22,
                     // A 14-byte file header is followed by the 40-byte info header. The palette
                     // or channel masks therefore start at 14 + 40 = 54.
                     kBitCount = 28, kCompression = 30, kColoursUsed = 46, kPalette = 54 };

// `masks`: a 32-bit bitmap that states its channel masks after the header.
Bytes MakeBitmap(int bits, bool topDown, bool masks = false) {
    // Six palette entries for 8 bits, one per pixel; true-colour layouts have none.
    const int paletteSize = bits == 8 ? 6 : 0;
    // Rows are padded to a multiple of 4 bytes: 24 bits gives (72 + 31) / 32 * 4 = 12 (9 bytes
    // plus 3 padding), 8 bits gives 4 (3 plus 1), and 32 bits gives 12 with no padding.
    const std::size_t stride = (std::size_t(kBmpW) * bits + 31) / 32 * 4;
    // Pixels start after the palette or masks. That is 54 + 24 = 78 for 8 bits, 54 + 12 = 66 for
    // masked 32 bits, and 54 otherwise.
    const std::size_t offset = kPalette + 4 * std::size_t(paletteSize) + (masks ? 12 : 0);
    // Zero-filled, so padding bytes and every field not set below, such as compression, stay 0.
    Bytes b(offset + stride * kBmpH, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, kFileSize, std::uint32_t(b.size()));
    Put32(b, kPixelOffset, std::uint32_t(offset));
    Put32(b, kHeaderSize, 40);
    Put32(b, kWidth, kBmpW);
    // A negative height marks a top-down bitmap. Casting -2 to uint32 stores its two's-complement
    // bytes, which the reader reads back as -2.
    Put32(b, kHeight, std::uint32_t(topDown ? -kBmpH : kBmpH));
    // The planes field, which follows the width and height, is set to 1.
    Put16(b, 26, 1);
    Put16(b, kBitCount, std::uint32_t(bits));
    Put32(b, kColoursUsed, std::uint32_t(paletteSize));
    if (masks) {
        // Compression 3 is the bitmap value that says bit-field masks follow the header. The masks
        // pick red, green and blue from each little-endian pixel word stored as blue, green, red,
        // unused.
        Put32(b, kCompression, 3);
        Put32(b, kPalette, 0x00FF0000);
        Put32(b, kPalette + 4, 0x0000FF00);
        Put32(b, kPalette + 8, 0x000000FF);
    }
    // The palette lists the pixels in reverse, so an index mix-up cannot go unnoticed.
    for (int i = 0; i < paletteSize; ++i) {
        // Entry i holds pixel number 5 - i in row-major order: entry 0 is the bottom-right {40,
        // 80, 120}, entry 5 the top-left {255, 0, 0}. Entries are stored blue, green, red, with
        // the fourth byte left 0.
        const Rgb c = kBmpPixels[(5 - i) / kBmpW][(5 - i) % kBmpW];
        b[kPalette + 4 * i] = (unsigned char)c.b;
        b[kPalette + 4 * i + 1] = (unsigned char)c.g;
        b[kPalette + 4 * i + 2] = (unsigned char)c.r;
    }
    for (int y = 0; y < kBmpH; ++y) {
        // Bottom-up files store the top row last: with two rows, y = 0 goes to stored row 1.
        const std::size_t row = offset + stride * std::size_t(topDown ? y : kBmpH - 1 - y);
        for (int x = 0; x < kBmpW; ++x) {
            const Rgb c = kBmpPixels[y][x];
            if (bits == 8) {
                // Inverts the palette order: pixel (0, 0) gets index 5, and entry 5 is {255, 0,
                // 0}, its own colour.
                b[row + x] = (unsigned char)(5 - (y * kBmpW + x));
            } else {
                // bits / 8 is 3 or 4 bytes per pixel.
                unsigned char* p = &b[row + std::size_t(x) * (bits / 8)];
                p[0] = (unsigned char)c.b;
                p[1] = (unsigned char)c.g;
                p[2] = (unsigned char)c.r;
                if (bits == 32) p[3] = 0xAB;  // unused byte: must not leak into the colour
            }
        }
    }
    return b;
}

// A failed ASSERT here returns only from this helper; the calling test goes on.
void ExpectBitmapPixels(const QImage& image) {
    ASSERT_EQ(image.size(), QSize(kBmpW, kBmpH));
    for (int y = 0; y < kBmpH; ++y)
        for (int x = 0; x < kBmpW; ++x) ExpectPixel(image, x, y, kBmpPixels[y][x], 0);
}

// ---------------------------------------------------------------------------------------------
// Files.

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // As in every void helper, a failed ASSERT here leaves only this function; the test that wrote
    // the file keeps running.
    ASSERT_TRUE(out.good()) << path;
}

// Copies each char of the text as one byte, with no terminator.
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Changes the process-wide current directory for one scope and restores it in the destructor. An
// ASSERT that ends the test early still leaves the directory as it was.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// =============================================================================================

class PictureJpegDecode : public ::testing::TestWithParam<JpegKind> {};

TEST_P(PictureJpegDecode, BlocksComeOutInTheirColours) {
    // Each kind is encoded fresh from the block colours, so the expected pixels need no stored
    // file.
    const Bytes jpeg = BlockyJpeg(GetParam());
    const QImage image = DecodeJpeg(jpeg.data(), jpeg.size());
    ASSERT_EQ(image.format(), QImage::Format_RGB32);  // what the screen draws: no second copy
    ASSERT_EQ(image.size(), QSize(kBlockW, kBlockH));
    // Every pixel is checked, including the cut-short blocks at x 16 to 18 and y 8 to 12.
    for (int y = 0; y < kBlockH; ++y)
        for (int x = 0; x < kBlockW; ++x) ExpectPixel(image, x, y, BlockColour(x, y, GetParam()), 3);
}

// The name generator turns each kind into a test suffix such as
// Kinds/PictureJpegDecode.BlocksComeOutInTheirColours/Cmyk.
INSTANTIATE_TEST_SUITE_P(Kinds, PictureJpegDecode,
                         ::testing::Values(JpegKind::Baseline, JpegKind::Progressive, JpegKind::Greyscale,
                                           JpegKind::Cmyk, JpegKind::AdobeCmyk, JpegKind::Ycck),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// Chroma at half resolution goes through libjpeg's upsampling; the picture must match libjpeg's
// own decode of the same file byte for byte.
TEST(PictureJpegDecode, SubsampledPictureMatchesLibjpeg) {
    const Bytes jpeg = NoisyJpeg();
    const QImage image = DecodeJpeg(jpeg.data(), jpeg.size());

    // libjpeg's reference decode with its default settings: a three-component file comes out as
    // RGB, three bytes per pixel, which is the row size assumed below.
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    ASSERT_EQ(image.size(), QSize(int(cinfo.output_width), int(cinfo.output_height)));
    std::vector<unsigned char> row(cinfo.output_width * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2])) << x << "," << y;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// Every decoder complaint, warnings included, is an EJPEG carrying libjpeg's number and text.
TEST(PictureJpegErrors, DamagedDataRaisesTheDecodersError) {
    const Bytes good = NoisyJpeg();
    // The damage below is placed in the entropy-coded data, between its start and the end of the
    // file.
    const std::size_t scan = ScanData(good);
    struct Case {
        const char* name;
        Bytes data;
        int code;  // 0: any warning
    };
    Bytes corrupt = good;
    // Placed halfway through the entropy-coded data. The expected code of 0 accepts whichever
    // warning libjpeg gives for it.
    corrupt[(scan + good.size()) / 2] = 0xFF;  // a marker where entropy-coded data should be
    corrupt[(scan + good.size()) / 2 + 1] = 0xD3;
    // Dropping the last two bytes removes the end-of-image marker, which the expected code reports
    // as an early end of input.
    Bytes noEnd(good.begin(), good.end() - 2);
    const std::vector<Case> cases = {
        {"empty", {}, JERR_INPUT_EMPTY},
        {"cut in the tables", Bytes(good.begin(), good.begin() + std::ptrdiff_t(scan / 2)), JERR_INPUT_EOF},
        {"cut in the pixels", Bytes(good.begin(), good.begin() + std::ptrdiff_t((scan + good.size()) / 2)),
         JERR_INPUT_EOF},
        {"no end marker", noEnd, JERR_INPUT_EOF},
        {"marker inside the pixels", corrupt, 0},
        {"not a JPEG", ToBytes("GIF89a..."), JERR_NO_SOI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeJpeg(c.data.data(), c.data.size());
            ADD_FAILURE() << "decoded";
        } catch (const EJPEG& e) {
            if (c.code != 0)
                EXPECT_EQ(e.Code(), c.code) << e.what();
            else
                EXPECT_GE(e.Code(), JWRN_ADOBE_XFORM) << e.what();  // libjpeg's warnings come after its errors
            // Whatever the case, the message must carry "#" followed by the same number and ": ",
            // as in "#42: ".
            EXPECT_NE(std::string(e.what()).find("#" + std::to_string(e.Code()) + ": "), std::string::npos)
                << e.what();
        }
    }
}

// A bad file of any kind raises its own error class, and the image control keeps its picture.
TEST(PictureLoadErrors, BadFilesRaiseAndKeepTheOldPicture) {
    enum class Error { FOpen, Jpeg, Graphic };
    struct Case {
        const char* name;
        std::string file;
        bool create;
        Bytes data;
        Error error;
        int code;             // libjpeg's, for Error::Jpeg
        std::string message;  // part of what()
    };
    const Bytes good = NoisyJpeg();
    Bytes huge = BlockyJpeg();
    // After the frame marker come its length (2 bytes) and precision (1 byte). Height therefore
    // sits at +5 and width at +7, each big-endian.
    const std::size_t sof = FindMarker(huge, 0xC0);
    for (std::size_t at : {sof + 5, sof + 7}) {  // height, then width: 60000 each, big-endian
        huge[at] = 0xEA;
        huge[at + 1] = 0x60;
    }
    // Only the opening bytes of a PNG, enough for a file that is no JPEG.
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const Bytes bmp = MakeBitmap(24, false);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    const std::vector<Case> cases = {
        {"zero bytes", "empty.jpg", true, {}, Error::Jpeg, JERR_INPUT_EMPTY, "Empty input"},
        {"first half", "half.jpg", true, Bytes(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)),
         Error::Jpeg, JERR_INPUT_EOF, "Premature end"},
        {"PNG named .jpg", "png.jpg", true, png, Error::Jpeg, JERR_NO_SOI, "Not a JPEG file"},
        {"text named .jpeg", "text.jpeg", true, ToBytes("just some text\n"), Error::Jpeg, JERR_NO_SOI,
         "Not a JPEG file"},
        {"60000 x 60000", "huge.jpg", true, huge, Error::Jpeg, JERR_IMAGE_TOO_BIG, "60000 x 60000"},
        {"missing", "missing.jpg", false, {}, Error::FOpen, 0,
         "Cannot open file \"" + base + "missing.jpg\". " + std::strerror(ENOENT)},
        {"directory", "folder.jpg", false, {}, Error::FOpen, 0,
         "Cannot open file \"" + base + "folder.jpg\". " + std::strerror(EISDIR)},
        // Neither waited on nor read: a FIFO with no writer, a device that never ends.
        {"FIFO", "pipe.jpg", false, {}, Error::FOpen, 0, "Cannot open file \"" + base + "pipe.jpg\". Not a regular file"},
        {"/dev/zero", "zero.jpg", false, {}, Error::FOpen, 0,
         "Cannot open file \"" + base + "zero.jpg\". Not a regular file"},
        {"unknown extension", "picture.gif", true, good, Error::Graphic, 0, "Unknown picture file extension (.gif)"},
        {"no extension", "picture", true, good, Error::Graphic, 0, "Unknown picture file extension ()"},
        {"truncated bitmap", "cut.bmp", true, Bytes(bmp.begin(), bmp.end() - 3), Error::Graphic, 0, "Damaged bitmap"},
    };
    // A directory named like a picture: opening it is expected to fail with EISDIR's text.
    std::filesystem::create_directory(base + "folder.jpg");
    ASSERT_EQ(mkfifo((base + "pipe.jpg").c_str(), 0600), 0) << std::strerror(errno);
    // A link to a device: the expected message treats what it points at as not a regular file.
    std::filesystem::create_symlink("/dev/zero", base + "zero.jpg");

    // Decoded once and assigned to a fresh TPicture for each case. A picture left half-changed by
    // one case therefore cannot affect the next.
    const QImage old = DecodeJpeg(good.data(), good.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = base + c.file;
        if (c.create) WriteFile(path, c.data);
        TPicture picture;
        picture.Assign(old);
        int changes = 0;
        // Set after Assign, so only changes made by LoadFromFile are counted.
        picture.OnChange = [&changes] { ++changes; };
        std::string what;
        try {
            picture.LoadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const EJPEG& e) {
            what = e.what();
            EXPECT_EQ(c.error, Error::Jpeg) << what;
            EXPECT_EQ(e.Code(), c.code) << what;
            // The decoder's number and the file it came from.
            EXPECT_EQ(what.rfind("JPEG error #" + std::to_string(c.code) + " in \"" + path + "\": ", 0), 0u) << what;
        } catch (const EFOpenError& e) {
            what = e.what();
            EXPECT_EQ(c.error, Error::FOpen) << what;
            // File errors must match exactly, path and system text included.
            EXPECT_EQ(what, c.message);
        } catch (const EInvalidGraphic& e) {
            what = e.what();
            EXPECT_EQ(c.error, Error::Graphic) << what;
        }
        // Applies to every error class. For JPEG cases it also checks libjpeg's text, such as
        // "Premature end".
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        // A failed load leaves the old image untouched and reports no change.
        EXPECT_EQ(picture.Image(), old);
        EXPECT_EQ(changes, 0);
    }
}

// ---------------------------------------------------------------------------------------------

struct BitmapCase {
    const char* name;
    int bits;
    bool topDown;
    bool masks;
};

// Prints the layout's name in failure messages instead of the struct's bytes.
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

class PictureBitmap : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(PictureBitmap, DecodesKnownPixels) {
    const Bytes bmp = MakeBitmap(GetParam().bits, GetParam().topDown, GetParam().masks);
    // Qt's own reader agrees that the file says what the test means it to say.
    ExpectBitmapPixels(QImage::fromData(bmp.data(), int(bmp.size()), "BMP"));
    const QImage image = DecodeBitmap(bmp.data(), bmp.size());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    ExpectBitmapPixels(image);
}

// Masks appear only in the top-down 32-bit layout, and palettes only in the 8-bit ones.
INSTANTIATE_TEST_SUITE_P(Layouts, PictureBitmap,
                         ::testing::Values(BitmapCase{"Rgb24BottomUp", 24, false, false},
                                           BitmapCase{"Rgb24TopDown", 24, true, false},
                                           BitmapCase{"Rgb32BottomUp", 32, false, false},
                                           BitmapCase{"Rgb32WithMasks", 32, true, true},
                                           BitmapCase{"Palette8BottomUp", 8, false, false},
                                           BitmapCase{"Palette8TopDown", 8, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bitmap written by another encoder (Qt's) decodes to the same pixels.
TEST(PictureBitmapWrittenByQt, TrueColourAndPalette) {
    QImage source(kBmpW, kBmpH, QImage::Format_RGB32);
    for (int y = 0; y < kBmpH; ++y)
        for (int x = 0; x < kBmpW; ++x) source.setPixel(x, y, qRgb(kBmpPixels[y][x].r, kBmpPixels[y][x].g, kBmpPixels[y][x].b));
    // Over 16 colours, or Qt writes 4 bits per pixel, which the programs' bitmaps never use.
    QImage indexed = source.convertToFormat(QImage::Format_Indexed8);
    // Filler entries are appended, each distinct through its red value (the count so far), until
    // there are 40. Qt's 6-colour table then stays in front and the pixels keep their indices.
    QList<QRgb> colours = indexed.colorTable();
    while (colours.size() < 40) colours.append(qRgb(int(colours.size()), 1, 2));
    indexed.setColorTable(colours);
    for (const QImage& image : {source, indexed}) {
        // SCOPED_TRACE prints the format's number, telling the true-colour and palette runs apart.
        SCOPED_TRACE(image.format());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // Saved into memory and decoded straight from the buffer's bytes.
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        ExpectBitmapPixels(DecodeBitmap(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())));
    }
}

TEST(PictureBitmapErrors, DamagedBitmapsRaiseInvalidGraphic) {
    struct Case {
        const char* name;
        int bits;
        std::function<void(Bytes&)> damage;
        // Defaults to false; only the two 32-bit mask cases set it.
        bool masks = false;
    };
    // Worked sizes: width 5 needs a 16-byte row, 32 bytes in all against 24 present. Height 200
    // needs 200 rows of 12. A palette pixel of 6 points past entries 0 to 5. A pixel offset of 54
    // + 20 lands inside the 24-byte palette.
    const std::vector<Case> cases = {
        {"empty", 24, [](Bytes& b) { b.clear(); }},
        {"not BM", 24, [](Bytes& b) { b[1] = 'X'; }},
        {"cut in the header", 24, [](Bytes& b) { b.resize(30); }},
        {"cut in the pixels", 24, [](Bytes& b) { b.pop_back(); }},
        {"file size larger than the data", 24, [](Bytes& b) { Put32(b, kFileSize, std::uint32_t(b.size() + 1)); }},
        {"height larger than the data", 24, [](Bytes& b) { Put32(b, kHeight, 200); }},
        {"width larger than the data", 24, [](Bytes& b) { Put32(b, kWidth, 5); }},
        {"pixels past the end", 24, [](Bytes& b) { Put32(b, kPixelOffset, 0xFFFFFFF0u); }},
        {"pixels inside the header", 24, [](Bytes& b) { Put32(b, kPixelOffset, 20); }},
        {"zero width", 24, [](Bytes& b) { Put32(b, kWidth, 0); }},
        {"negative width", 24, [](Bytes& b) { Put32(b, kWidth, std::uint32_t(-3)); }},
        {"zero height", 24, [](Bytes& b) { Put32(b, kHeight, 0); }},
        {"most negative height", 24, [](Bytes& b) { Put32(b, kHeight, 0x80000000u); }},
        {"2^31 - 1 square", 24, [](Bytes& b) { Put32(b, kWidth, 0x7FFFFFFF), Put32(b, kHeight, 0x7FFFFFFF); }},
        {"header of 12 bytes", 24, [](Bytes& b) { Put32(b, kHeaderSize, 12); }},
        {"header past the end", 24, [](Bytes& b) { Put32(b, kHeaderSize, 0x7FFFFFFF); }},
        {"16 bits per pixel", 24, [](Bytes& b) { Put16(b, kBitCount, 16); }},
        {"run-length compressed", 8, [](Bytes& b) { Put32(b, kCompression, 1); }},
        {"odd channel masks", 32, [](Bytes& b) { Put32(b, kPalette, 0xFF000000u); }, true},
        {"300 palette colours", 8, [](Bytes& b) { Put32(b, kColoursUsed, 300); }},
        {"pixel beyond the palette", 8, [](Bytes& b) { b[kPalette + 4 * 6] = 6; }},
        {"palette over the pixels", 8, [](Bytes& b) { Put32(b, kPixelOffset, kPalette + 4 * 5); }},
        {"channel masks over the pixels", 32, [](Bytes& b) { Put32(b, kPixelOffset, kPalette); }, true},
    };
    // Each case damages a fresh, valid bitmap, so only its own change makes it fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bmp = MakeBitmap(c.bits, false, c.masks);
        c.damage(bmp);
        try {
            DecodeBitmap(bmp.data(), bmp.size());
            ADD_FAILURE() << "decoded";
        } catch (const EInvalidGraphic& e) {
            // Only checks for a message of some substance; its exact text is not fixed.
            EXPECT_GT(std::strlen(e.what()), 10u);
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(PicturePath, BackslashesBecomeSlashes) {
    // Each backslash becomes exactly one slash: a doubled one stays doubled, and existing slashes
    // are kept.
    EXPECT_EQ(platform::NativePath("src\\Finish.jpg"), "src/Finish.jpg");
    EXPECT_EQ(platform::NativePath("a\\b/c\\\\d"), "a/b/c//d");
    EXPECT_EQ(platform::NativePath("plain.bmp"), "plain.bmp");
}

// Paths as the programs write them open relative to the current directory, with the decoder
// picked by the extension in any case.
TEST(PicturePath, RelativeBackslashPathsOpenByExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "src" / "deep");
    WriteFile((root / "src" / "Finish.jpg").string(), BlockyJpeg());
    // Extensions in upper and mixed case must still pick the right decoder.
    WriteFile((root / "src" / "deep" / "Ship.JPEG").string(), BlockyJpeg());
    WriteFile((root / "src" / "grid.Bmp").string(), MakeBitmap(24, false));

    // Relative paths below resolve against the temporary root until this scope ends.
    const CurrentDirectory here(root);
    // The last path mixes both separators and starts with ".".
    for (const char* path : {"src\\Finish.jpg", "src\\deep\\Ship.JPEG", ".\\src/Finish.jpg"}) {
        SCOPED_TRACE(path);
        const QImage image = LoadPictureFile(path);
        ASSERT_EQ(image.size(), QSize(kBlockW, kBlockH));
        // The top-left pixel lies in block 0, so matching its colour shows the right file was
        // decoded.
        ExpectPixel(image, 0, 0, kBlockColours[0], 3);
    }
    ExpectBitmapPixels(LoadPictureFile("src\\grid.Bmp"));
    try {
        // The missing file's message shows the path after conversion, still relative.
        LoadPictureFile("src\\gone.jpg");
        ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& e) {
        // Shown as the system writes paths.
        EXPECT_EQ(std::string(e.what()), std::string("Cannot open file \"src/gone.jpg\". ") + std::strerror(ENOENT));
    }
}

TEST(PictureTPicture, EveryChangeIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.path().toStdString() + "/p.jpg";
    WriteFile(file, BlockyJpeg());

    TPicture picture;
    int changes = 0;
    picture.OnChange = [&changes] { ++changes; };
    // A new picture is empty, and none of the calls below is counted before OnChange is set.
    EXPECT_TRUE(picture.Empty());
    picture.LoadFromFile(file);
    // Each successful change reports once: load, assign and clear give 1, 2, 3.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), kBlockW);
    EXPECT_EQ(picture.Height(), kBlockH);
    // Only the size matters here; the new image's pixels are not set.
    picture.Assign(QImage(2, 5, QImage::Format_RGB888));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(picture.Image().size(), QSize(2, 5));
    picture.Clear();
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(picture.Empty());
}


// ---------------------------------------------------------------------------------------------
// Scaled decoding: the smallest of libjpeg's eighths that still covers the size asked for.

TEST(PictureJpegScaled, DecodesAtTheSmallestScaleThatCoversTheSize) {
    constexpr int kW = 160, kH = 96;
    const Rgb left{220, 30, 40}, right{20, 60, 200};
    // Left half red, right half blue; each case samples one pixel of each half.
    const Bytes jpeg = EncodeJpeg(kW, kH, [&](int x, int) { return x < kW / 2 ? left : right; },
                                  JpegKind::Baseline, 95);
    const struct {
        QSize atLeast;
        QSize got;
    } cases[] = {
        {QSize(), {160, 96}},          // nothing asked: whole
        {{80, 48}, {80, 48}},          // exactly half: 4/8
        {{81, 48}, {100, 60}},         // a pixel more: 5/8
        {{20, 49}, {100, 60}},         // the taller need decides
        {{1, 1}, {20, 12}},            // 1/8 at most
        {{161, 10}, {160, 96}},        // never enlarged
        {{1680, 1050}, {160, 96}},
    };
    // The smallest n in 1 to 8 with 160 * n / 8 and 96 * n / 8 both at least the size asked. For
    // 81 x 48, n = 4 gives 80 (< 81), so n = 5 gives 100 x 60. A request larger than the picture,
    // or QSize(), gives it whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.atLeast.width()) + "x" + std::to_string(c.atLeast.height()));
        const QImage image = DecodeJpeg(jpeg.data(), jpeg.size(), c.atLeast);
        EXPECT_EQ(image.size(), c.got);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // Sampled one pixel in from each edge, away from the middle seam where scaling blends the
        // halves; scaling also needs the wider tolerance.
        ExpectPixel(image, 1, image.height() / 2, left, 6);
        ExpectPixel(image, image.width() - 2, image.height() / 2, right, 6);
    }
}

TEST(PictureJpegScaled, FilesTooAndBitmapsComeWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    WriteFile(base + "big.jpg", EncodeJpeg(64, 64, [](int, int) { return Rgb{10, 200, 30}; }, JpegKind::Progressive, 90));
    WriteFile(base + "grid.bmp", MakeBitmap(24, false));
    // 64 x 64 asked for 16 x 16: 2/8 is the smallest scale that covers it.
    EXPECT_EQ(LoadPictureFile(base + "big.jpg", QSize(16, 16)).size(), QSize(16, 16));
    TPicture picture;
    // A width of 17 needs 3/8, since 2/8 gives 16 < 17, so the picture is 24 x 24.
    picture.LoadFromFile(base + "big.jpg", QSize(17, 16));
    EXPECT_EQ(picture.Image().size(), QSize(24, 24));
    // Bitmaps ignore the size asked and come whole.
    EXPECT_EQ(LoadPictureFile(base + "grid.bmp", QSize(1, 1)).size(), QSize(kBmpW, kBmpH));
}

// ---------------------------------------------------------------------------------------------
// A set of pictures for one job: each file decoded once, all of them held to a pixel budget.

// A JPEG whose header claims width x height but whose data ends right after the header:
// decoding it would take the memory first and fail afterwards.
Bytes HeaderOnlyJpeg(int width, int height) {
    Bytes jpeg = BlockyJpeg();
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    // Overwrites the big-endian height and width in the frame header. The casts keep the low byte:
    // 6000 becomes 0x17 then 0x70.
    jpeg[sof + 5] = (unsigned char)(height >> 8);
    jpeg[sof + 6] = (unsigned char)height;
    jpeg[sof + 7] = (unsigned char)(width >> 8);
    jpeg[sof + 8] = (unsigned char)width;
    // Cut just where the entropy-coded data would start, so only headers remain.
    jpeg.resize(ScanData(jpeg));
    return jpeg;
}

TEST(PictureSet, EachFileIsDecodedOnceAndShared) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::filesystem::create_directory(dir.path().toStdString() + "/src");
    WriteFile(dir.path().toStdString() + "/src/1.jpg", BlockyJpeg());
    WriteFile(dir.path().toStdString() + "/src/2.jpg", NoisyJpeg());
    const CurrentDirectory here(dir.path().toStdString());

    // A budget of one million pixels, far above the two files here.
    platform::PictureSet set(1'000'000);
    const QImage a = set.Load("src\\1.jpg");
    const QImage b = set.Load("src/1.jpg");  // the same file, written either way
    const QImage c = set.Load("src\\2.jpg");
    // Equal pixel pointers show that both spellings of the path share one decoded image.
    EXPECT_EQ(a.constBits(), b.constBits());
    EXPECT_NE(a.constBits(), c.constBits());
    // 19 * 13 = 247 plus 64 * 64 = 4096 gives 4343; the second load of 1.jpg adds nothing.
    EXPECT_EQ(set.PixelsHeld(), kBlockW * kBlockH + 64 * 64);
    ExpectPixel(b, 0, 0, kBlockColours[0], 3);
}

// The budget is checked against each header before any pixel memory is taken, so pictures
// that claim too much together are refused whatever their data holds.
TEST(PictureSet, PicturesOverTheBudgetAreRefusedByTheirHeaders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    constexpr int kSide = 6000;  // 36 M pixels, under the limit for one picture
    WriteFile(base + "huge.jpg", HeaderOnlyJpeg(kSide, kSide));
    WriteFile(base + "mid.jpg", HeaderOnlyJpeg(300, 300));
    WriteFile(base + "small.jpg", BlockyJpeg());
    WriteFile(base + "small.bmp", MakeBitmap(24, false));

    // Budget 247 + 90000: after small.jpg exactly 90000 remain, so mid.jpg fits its header check.
    platform::PictureSet set(kBlockW * kBlockH + 300 * 300);
    set.Load(base + "small.jpg");
    // Within the budget a header's data is tried (and found missing); a failed file takes nothing.
    try {
        set.Load(base + "mid.jpg");
        ADD_FAILURE() << "loaded";
    } catch (const EJPEG& e) {
        EXPECT_EQ(e.Code(), JERR_INPUT_EOF) << e.what();
    }
    // The failed decode of mid.jpg left the count at small.jpg's 247.
    EXPECT_EQ(set.PixelsHeld(), kBlockW * kBlockH);

    // Five pixels remain after small.jpg. Huge (36 M), mid (90000) and the 6-pixel bitmap each ask
    // for more.
    platform::PictureSet full(kBlockW * kBlockH + 5);
    full.Load(base + "small.jpg");
    for (const char* name : {"huge.jpg", "mid.jpg", "small.bmp"}) {
        SCOPED_TRACE(name);
        std::string what;
        try {
            full.Load(base + name);
            ADD_FAILURE() << "loaded";
        } catch (const EJPEG& e) {
            EXPECT_EQ(e.Code(), JERR_IMAGE_TOO_BIG);
            what = e.what();
        } catch (const EInvalidGraphic& e) {
            what = e.what();
        }
        // The refusal names the file in quotes and the five pixels still left in the budget.
        EXPECT_NE(what.find("\"" + base + name + "\""), std::string::npos) << what;
        EXPECT_NE(what.find(" 5 pixels allowed"), std::string::npos) << what;
    }
    // Refused files take nothing from the budget.
    EXPECT_EQ(full.PixelsHeld(), kBlockW * kBlockH);
}

// A file too large to be a picture is refused before it is read.
TEST(PictureLoadErrors, OversizedFileIsRefusedUnread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/huge.jpg";
    WriteFile(path, BlockyJpeg());
    // One byte past the limit, so the size alone must decide.
    std::filesystem::resize_file(path, std::uintmax_t(platform::kMaxPictureFileBytes) + 1);  // sparse: no disk used
    try {
        LoadPictureFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
        // The message starts with the quoted path followed by "is larger than".
        EXPECT_NE(std::string(e.what()).find("\"" + path + "\" is larger than"), std::string::npos) << e.what();
    }
}

}  // namespace
