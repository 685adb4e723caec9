// JPEG decoding through libjpeg.
//
// libjpeg reports errors by calling error_exit, which must not return. We leave its C frames
// with longjmp back into a plain function whose frame holds only trivially destructible
// locals, so nothing is skipped that needed destroying; the C++ exception is raised only
// after jpeg_destroy_decompress has released libjpeg's memory.
#include "platform/Picture.h"

#include "platform/Errors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer converts back to ours
    std::jmp_buf jump;
    int code;
    char message[JMSG_LENGTH_MAX];
};

struct SourceManager {
    jpeg_source_mgr pub;  // first, as above
    std::size_t size;     // of the whole input, to tell empty input from input that ends early
};

// Everything one decode needs. A plain C aggregate: it may live in the frame that calls setjmp.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    SourceManager src;
    bool created;
};
static_assert(std::is_trivially_destructible_v<Decoder>);

[[noreturn]] void JumpOut(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->code = err->pub.msg_code;
    err->pub.format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void ErrorExit(j_common_ptr cinfo) { JumpOut(cinfo); }

// A warning means the data is corrupt; decoding on would show a garbled picture.
void EmitMessage(j_common_ptr cinfo, int msg_level) {
    if (msg_level < 0) JumpOut(cinfo);
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// The whole input is in the buffer from the start, so being asked for more means it has ended.
// libjpeg's own memory source would invent an end-of-image marker here and hide the damage.
boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
    if (src->size == 0)
        ERREXIT(cinfo, JERR_INPUT_EMPTY);
    else
        ERREXIT(cinfo, JERR_INPUT_EOF);
    return FALSE;
}

void SkipInputData(j_decompress_ptr cinfo, long num_bytes) {
    if (num_bytes <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if (static_cast<unsigned long>(num_bytes) > src->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
    src->next_input_byte += num_bytes;
    src->bytes_in_buffer -= static_cast<std::size_t>(num_bytes);
}

// The screen's 32-bit pixel in memory order, with the fourth byte set to 0xFF as
// QImage::Format_RGB32 requires (libjpeg's "X" spaces leave that byte undefined).
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kScreenSpace = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kScreenSpace = JCS_EXT_ARGB;
#endif

// The smallest of libjpeg's scales n/8 (n = 1..8) whose output still covers `atLeast`;
// 8/8 when no smaller one does, or when nothing smaller is asked for.
unsigned ScaleEighths(unsigned width, unsigned height, int atLeastWidth, int atLeastHeight) {
    if (atLeastWidth <= 0 && atLeastHeight <= 0) return 8;
    for (unsigned n = 1; n < 8; ++n) {
        // libjpeg rounds scaled sizes up.
        const unsigned long long w = (static_cast<unsigned long long>(width) * n + 7) / 8;
        const unsigned long long h = (static_cast<unsigned long long>(height) * n + 7) / 8;
        if (w >= static_cast<unsigned long long>(atLeastWidth < 0 ? 0 : atLeastWidth) &&
            h >= static_cast<unsigned long long>(atLeastHeight < 0 ? 0 : atLeastHeight))
            return n;
    }
    return 8;
}

// Reads the header and fixes the output size. False, with err.code and err.message set, on error.
bool ReadHeader(Decoder& d, const unsigned char* data, std::size_t size, long long maxPixels, int atLeastWidth,
                int atLeastHeight) {
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = ErrorExit;
    d.err.pub.emit_message = EmitMessage;
    if (setjmp(d.err.jump)) return false;

    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    // Whole-picture buffers (progressive and multi-scan files) beyond this are refused.
    d.cinfo.mem->max_memory_to_use = kMaxJpegWorkingMemory;

    d.src.size = size;
    d.src.pub.next_input_byte = data;
    d.src.pub.bytes_in_buffer = size;
    d.src.pub.init_source = InitSource;
    d.src.pub.fill_input_buffer = FillInputBuffer;
    d.src.pub.skip_input_data = SkipInputData;
    d.src.pub.resync_to_restart = jpeg_resync_to_restart;
    d.src.pub.term_source = TermSource;
    d.cinfo.src = &d.src.pub;

    jpeg_read_header(&d.cinfo, TRUE);
    const long long pixels = static_cast<long long>(d.cinfo.image_width) * d.cinfo.image_height;
    if (pixels > maxPixels) {
        d.err.code = JERR_IMAGE_TOO_BIG;
        std::snprintf(d.err.message, sizeof d.err.message,
                      "Picture of %u x %u pixels is larger than the %lld pixels allowed",
                      d.cinfo.image_width, d.cinfo.image_height, maxPixels);
        return false;
    }
    // libjpeg gives four-ink pictures only as CMYK: they are turned into the screen's colours here.
    const bool inks = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = inks ? JCS_CMYK : kScreenSpace;
    d.cinfo.scale_num = ScaleEighths(d.cinfo.image_width, d.cinfo.image_height, atLeastWidth, atLeastHeight);
    d.cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&d.cinfo);
    return true;
}

bool StartRows(Decoder& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    if (d.cinfo.output_components != 4) ERREXIT(&d.cinfo, JERR_CONVERSION_NOTIMPL);
    return true;
}

// The next `count` rows, into `rows`.
bool ReadRows(Decoder& d, JSAMPROW* rows, JDIMENSION count) {
    if (setjmp(d.err.jump)) return false;
    jpeg_read_scanlines(&d.cinfo, rows, count);
    return true;
}

bool FinishRows(Decoder& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

// A row of CMYK pixels turned into the screen's pixels in place (both take four bytes). Files
// with Adobe's marker hold their inks inverted (0 is full ink), as Adobe's programs write them.
void InksToScreen(unsigned char* row, JDIMENSION width, bool inverted) {
    auto* out = reinterpret_cast<QRgb*>(row);
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        int c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[x] = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
    }
}

// Decodes into rows of `stride` bytes at `pixels`, sized for the output ReadHeader fixed.
bool ReadPixels(Decoder& d, unsigned char* pixels, std::size_t stride) {
    if (!StartRows(d)) return false;
    const bool inks = d.cinfo.out_color_space == JCS_CMYK;
    // Several rows per call let libjpeg write straight into the picture without its spare row.
    JSAMPROW rows[16];
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const JDIMENSION first = d.cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(d.cinfo.output_height - first, 16);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels + (first + i) * stride;
        if (!ReadRows(d, rows, count) || d.cinfo.output_scanline == first) return false;
        if (inks)
            for (JDIMENSION y = first; y < d.cinfo.output_scanline; ++y)
                InksToScreen(pixels + y * stride, d.cinfo.output_width, d.cinfo.saw_Adobe_marker);
    }
    return FinishRows(d);
}

[[noreturn]] void Fail(Decoder& d) {
    const int code = d.err.code;
    char message[JMSG_LENGTH_MAX];
    std::memcpy(message, d.err.message, sizeof message);
    if (d.created) jpeg_destroy_decompress(&d.cinfo);
    throw EJPEG(code, message);
}

}  // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size, QSize atLeast, long long maxPixels) {
    Decoder d{};
    if (!ReadHeader(d, data, size, maxPixels, atLeast.width(), atLeast.height())) Fail(d);
    QImage image(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        d.err.code = JERR_OUT_OF_MEMORY;
        std::snprintf(d.err.message, sizeof d.err.message, "Not enough memory for a picture of %u x %u pixels",
                      d.cinfo.output_width, d.cinfo.output_height);
        Fail(d);
    }
    if (!ReadPixels(d, image.bits(), static_cast<std::size_t>(image.bytesPerLine()))) Fail(d);
    jpeg_destroy_decompress(&d.cinfo);
    return image;
}

}  // namespace platform
