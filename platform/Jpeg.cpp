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
#include <thread>
#include <vector>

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
    d.cinfo.out_color_space = kScreenSpace;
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

// Reads the rows from the next one up to `end` (rows of the file being decoded), row n into
// `pixels + n * stride`.
bool ReadRowsUpTo(Decoder& d, unsigned char* pixels, std::size_t stride, JDIMENSION end) {
    // Several rows per call let libjpeg write straight into the picture without its spare row.
    JSAMPROW rows[16];
    while (d.cinfo.output_scanline < end) {
        const JDIMENSION first = d.cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(end - first, 16);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels + (first + i) * stride;
        if (!ReadRows(d, rows, count) || d.cinfo.output_scanline == first) return false;
    }
    return true;
}

// Decodes into rows of `stride` bytes at `pixels`, sized for the output ReadHeader fixed.
bool ReadPixels(Decoder& d, unsigned char* pixels, std::size_t stride) {
    return StartRows(d) && ReadRowsUpTo(d, pixels, stride, d.cinfo.output_height) && FinishRows(d);
}

[[noreturn]] void Fail(Decoder& d) {
    const int code = d.err.code;
    char message[JMSG_LENGTH_MAX];
    std::memcpy(message, d.err.message, sizeof message);
    if (d.created) jpeg_destroy_decompress(&d.cinfo);
    throw EJPEG(code, message);
}

// ---- Smooth stretching, a row at a time ----
//
// The same pixels as QImage::scaled(..., Qt::SmoothTransformation) gives for a picture in
// Format_RGB32, so that a picture stretched as it is decoded looks exactly as one decoded whole
// and then scaled (Qt 6 samples by area: each direction either blends two neighbours, weights
// out of 256, or sums a run of source pixels, weights out of 1 << 14). Made as each output row
// is due, from the few source rows it takes, so that the whole source is never held.

// Where each output pixel of one direction takes its source.
struct Axis {
    bool up;  // the output at least as long as the source
    std::vector<int> first;
    // Up: the weight out of 256 of the pixel after `first` (0: `first` alone). Down: the weight
    // of `first` in the low 16 bits and that of each further whole pixel in the high ones.
    std::vector<int> weight;
};

Axis MakeAxis(int source, int output) {
    Axis a{output >= source, std::vector<int>(std::size_t(output)), std::vector<int>(std::size_t(output))};
    const std::int64_t step = (std::int64_t(source) << 16) / output;
    std::int64_t at = a.up ? 0x8000LL * source / output - 0x8000 : 0;  // 16.16, pixel centres when up
    const int whole = a.up ? 0 : int(((std::int64_t(output) << 14) + source - 1) / source);
    for (std::size_t i = 0; i < a.first.size(); ++i, at += step) {
        const std::int64_t pixel = at >> 16;
        a.first[i] = int(std::max<std::int64_t>(0, pixel));
        if (a.up)
            a.weight[i] = pixel < 0 || pixel >= source - 1 ? 0 : int((at >> 8) & 0xff);
        else
            a.weight[i] = int(((0x10000 - (at & 0xffff)) * whole) >> 16) | (whole << 16);
    }
    return a;
}

// Calls add(offset from first, weight) for each source pixel a shrinking output pixel sums;
// the weights add up to 1 << 14. Returns the last offset.
template <class Add>
int Taps(int packed, Add add) {
    const int whole = packed >> 16;
    int rest = (1 << 14) - (packed & 0xffff);
    add(0, packed & 0xffff);
    int k = 1;
    for (; rest > whole; rest -= whole) add(k++, whole);
    add(k, rest);
    return k;
}

int LastOffset(const Axis& a, std::size_t i) {
    if (a.up) return a.weight[i] > 0 ? 1 : 0;
    return Taps(a.weight[i], [](int, int) {});
}

// Each channel (alpha too) of `p` and `q` mixed with `w` / 256 of `q`, rounded down.
inline QRgb Mix(QRgb p, QRgb q, unsigned w) {
    const unsigned v = 256 - w;
    const unsigned rb = (((p & 0xff00ff) * v + (q & 0xff00ff) * w) >> 8) & 0xff00ff;
    const unsigned ag = (((p >> 8) & 0xff00ff) * v + ((q >> 8) & 0xff00ff) * w) & 0xff00ff00;
    return ag | rb;
}

// Per-channel sums of weighted pixels.
struct Sum {
    std::uint32_t r = 0, g = 0, b = 0;
    void Add(QRgb p, std::uint32_t w) {
        r += qRed(p) * w;
        g += qGreen(p) * w;
        b += qBlue(p) * w;
    }
    void Add(const Sum& s, std::uint32_t w) {
        r += s.r * w;
        g += s.g * w;
        b += s.b * w;
    }
    Sum Shifted(int bits) const { return {r >> bits, g >> bits, b >> bits}; }
    QRgb Rgb(int bits) const { return qRgb(int(r >> bits), int(g >> bits), int(b >> bits)); }
};

// A source row shrunk across: each output pixel's sums, weights out of 1 << 14.
void Across(const Axis& x, const QRgb* row, std::vector<Sum>& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const QRgb* p = row + x.first[i];
        Sum s;
        Taps(x.weight[i], [&](int k, int w) { s.Add(p[k], std::uint32_t(w)); });
        out[i] = s;
    }
}

// Makes the output rows one after another from the source rows `row(i)` gives (each row's
// sources are at or after the previous one's).
class Stretcher {
public:
    Stretcher(QSize source, QSize output)
        : x_(MakeAxis(source.width(), output.width())), y_(MakeAxis(source.height(), output.height())),
          width_(source.width()) {
        sums_.resize(std::size_t(x_.up ? width_ : output.width()));
        mixed_.resize(x_.up && y_.up ? std::size_t(width_) : 0);
        below_.resize(x_.up || !y_.up ? 0 : sums_.size());
        if (!x_.up && !y_.up) shrunk_.assign(std::size_t(RowsAtOnce()), Shrunk{-1, std::vector<Sum>(sums_.size())});
    }

    // How many source rows one output row takes at most.
    int RowsAtOnce() const {
        int most = 0;
        for (std::size_t i = 0; i < y_.first.size(); ++i) most = std::max(most, LastOffset(y_, i) + 1);
        return most;
    }
    // The first and the last source row output row `y` takes.
    int FirstRow(int y) const { return y_.first[std::size_t(y)]; }
    int LastRow(int y) const { return y_.first[std::size_t(y)] + LastOffset(y_, std::size_t(y)); }

    template <class Row>
    void Make(int y, Row row, QRgb* out) {
        const int first = y_.first[std::size_t(y)];
        const int wy = y_.weight[std::size_t(y)];
        const std::size_t n = x_.first.size();
        if (y_.up && x_.up) {
            // Down the two rows first, each source pixel once, then across: the order Qt
            // rounds in.
            const QRgb* line = row(first);
            if (wy > 0) {
                const QRgb* next = row(first + 1);
                const int from = x_.first.front(), to = std::min(width_ - 1, x_.first.back() + 1);
                for (int c = from; c <= to; ++c) mixed_[std::size_t(c)] = Mix(line[c], next[c], unsigned(wy));
                line = mixed_.data();
            }
            for (std::size_t i = 0; i < n; ++i) {
                const int at = x_.first[i];
                const int wx = x_.weight[i];
                out[i] = wx == 0 ? line[at] : Mix(line[at], line[at + 1], unsigned(wx));
            }
        } else if (y_.up) {
            Across(x_, row(first), sums_);
            if (wy > 0) Across(x_, row(first + 1), below_);
            for (std::size_t i = 0; i < n; ++i) {
                Sum s = sums_[i];
                if (wy > 0) {
                    Sum mixed;
                    mixed.Add(s, std::uint32_t(256 - wy));
                    mixed.Add(below_[i], std::uint32_t(wy));
                    s = mixed.Shifted(8);
                }
                out[i] = s.Rgb(14);
            }
        } else if (x_.up) {
            // Every source column summed down, then two neighbours mixed across.
            std::fill(sums_.begin(), sums_.end(), Sum());
            Taps(wy, [&](int k, int w) {
                const QRgb* line = row(first + k);
                for (int c = 0; c < width_; ++c) sums_[std::size_t(c)].Add(line[c], std::uint32_t(w));
            });
            for (std::size_t i = 0; i < n; ++i) {
                const Sum* p = sums_.data() + x_.first[i];
                const int wx = x_.weight[i];
                if (wx > 0) {
                    Sum mixed;
                    mixed.Add(p[0], std::uint32_t(256 - wx));
                    mixed.Add(p[1], std::uint32_t(wx));
                    out[i] = mixed.Shifted(8).Rgb(14);
                } else {
                    out[i] = p[0].Rgb(14);
                }
            }
        } else {
            // Each source row shrunk across, then the rows summed down. A row that the output
            // row before also took is shrunk once.
            std::fill(sums_.begin(), sums_.end(), Sum());
            Taps(wy, [&](int k, int w) {
                const std::vector<Sum>& shrunk = ShrunkAcross(first + k, row);
                for (std::size_t i = 0; i < n; ++i) sums_[i].Add(shrunk[i], std::uint32_t(w));
            });
            for (std::size_t i = 0; i < n; ++i) out[i] = sums_[i].Rgb(24);
        }
    }

private:
    // Source row `i` shrunk across (its sums already scaled down for adding up), from the rows
    // the last output rows shrank when it is one of them.
    template <class Row>
    const std::vector<Sum>& ShrunkAcross(int i, Row row) {
        Shrunk& slot = shrunk_[std::size_t(i) % shrunk_.size()];
        if (slot.row != i) {
            Across(x_, row(i), slot.sums);
            for (Sum& s : slot.sums) s = s.Shifted(4);
            slot.row = i;
        }
        return slot.sums;
    }

    struct Shrunk {
        int row = -1;
        std::vector<Sum> sums;
    };
    Axis x_, y_;
    int width_;
    std::vector<Sum> sums_, below_;
    std::vector<QRgb> mixed_;  // the two source rows mixed down
    std::vector<Shrunk> shrunk_;  // when shrinking both ways, the rows shrunk across last
};

[[noreturn]] void FailWith(Decoder& d, int code, const char* format, int width, int height) {
    d.err.code = code;
    std::snprintf(d.err.message, sizeof d.err.message, format, width, height);
    Fail(d);
}

// The whole picture at the size ReadHeader fixed.
QImage DecodeWhole(Decoder& d) {
    QImage image(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height),
                 QImage::Format_RGB32);
    if (image.isNull())
        FailWith(d, JERR_OUT_OF_MEMORY, "Not enough memory for a picture of %d x %d pixels", image.width(),
                 image.height());
    if (!ReadPixels(d, image.bits(), static_cast<std::size_t>(image.bytesPerLine()))) Fail(d);
    jpeg_destroy_decompress(&d.cinfo);
    return image;
}

// ---- Decoding in bands ----
//
// A file whose restart markers fall between rows of blocks can be cut there into files of
// their own: the decoder starts each restart interval afresh, so a band of intervals, behind
// the file's own header with the height made the band's, decodes to the same pixels as those
// rows of the whole. The colour planes are smoothed across rows as they are enlarged, so each
// band also decodes the interval above and the one below it and keeps only its own rows. The
// bands decode side by side; a large picture is ready in a fraction of the time.

constexpr long long kBandsFromPixels = 512 * 512;
constexpr int kMaxBands = 4;
// A stretch (of a band's rows as they decode, or of a decoded picture) has more work to share
// out, so more threads pay.
constexpr int kMaxStretchBands = 8;

// Where a file's parts lie, for cutting it into bands.
struct Cuts {
    std::size_t height = 0;              // offset of the frame header's height field
    std::size_t scan = 0;                // the first byte of the entropy-coded data
    std::vector<std::size_t> restarts;   // offset of each restart marker, in order
    std::size_t end = 0;                 // offset of the end-of-image marker
    int rowsPerInterval = 0;             // pixel rows one restart interval covers
};

// The cuts of a file read up to its scan by `d`, or false when it cannot be cut (no restart
// markers between rows of blocks, more than one scan, another scale than the whole picture).
// A file it refuses is decoded whole, which also gives the errors of a damaged one.
bool FindCuts(const Decoder& d, const unsigned char* data, std::size_t size, Cuts& cuts) {
    const jpeg_decompress_struct& c = d.cinfo;
    if (c.progressive_mode || c.comps_in_scan != c.num_components || c.restart_interval == 0 ||
        c.output_width != c.image_width || c.output_height != c.image_height)
        return false;
    int blockW = 8, blockH = 8;
    if (c.num_components > 1) {
        blockW *= c.max_h_samp_factor;
        blockH *= c.max_v_samp_factor;
    } else if (c.comp_info[0].h_samp_factor != 1 || c.comp_info[0].v_samp_factor != 1) {
        return false;
    }
    const unsigned perRow = (c.image_width + unsigned(blockW) - 1) / unsigned(blockW);
    if (c.restart_interval % perRow != 0) return false;
    cuts.rowsPerInterval = int(c.restart_interval / perRow) * blockH;
    const std::size_t intervals = (c.image_height + unsigned(cuts.rowsPerInterval) - 1) / unsigned(cuts.rowsPerInterval);

    // The frame header, among the segments before the scan.
    cuts.scan = std::size_t(d.src.pub.next_input_byte - data);
    for (std::size_t at = 2; at + 4 <= cuts.scan;) {
        if (data[at] != 0xFF) return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xC0 || marker == 0xC1) cuts.height = at + 5;
        at += 2 + ((std::size_t(data[at + 2]) << 8) | data[at + 3]);
    }
    if (cuts.height == 0) return false;

    // In entropy-coded data a 0xFF byte is followed by 0 (a data byte) or starts a marker.
    for (std::size_t at = cuts.scan; at + 1 < size; ++at) {
        const auto* ff = static_cast<const unsigned char*>(std::memchr(data + at, 0xFF, size - at - 1));
        if (!ff) return false;
        at = std::size_t(ff - data);
        const unsigned char next = data[at + 1];
        if (next == 0x00 || next == 0xFF) continue;
        if (next == 0xD9) {
            cuts.end = at;
            break;
        }
        if (next != 0xD0 + cuts.restarts.size() % 8) return false;
        cuts.restarts.push_back(at);
        ++at;
    }
    return cuts.end != 0 && cuts.restarts.size() + 1 == intervals;
}

// One band: a file of its own, and the rows of the picture it fills.
struct Band {
    std::vector<unsigned char> file;
    int firstRow = 0;    // of the whole picture, the band file's first row
    int keepFrom = 0;    // the rows kept, of the whole picture
    int keepTo = 0;
    int exactTo = 0;     // the rows past keepTo it also decodes as the whole decode does
    std::vector<unsigned char> spare;  // a row that is decoded but not kept
    Decoder d;
    bool ok = false;
};

// The band of intervals [from, to), decoding `below` intervals past its own (at least the one
// its last rows are smoothed with). Its rows are those of the whole decode up to exactTo.
Band CutBand(const unsigned char* data, const Cuts& cuts, int height, std::size_t from, std::size_t to,
             std::size_t below) {
    const std::size_t intervals = cuts.restarts.size() + 1;
    const std::size_t first = from > 0 ? from - 1 : 0, last = std::min(to + below, intervals);  // intervals decoded
    Band b;
    b.firstRow = int(first) * cuts.rowsPerInterval;
    b.keepFrom = int(from) * cuts.rowsPerInterval;
    b.keepTo = std::min(int(to) * cuts.rowsPerInterval, height);
    b.exactTo = last == intervals ? height : int(last - 1) * cuts.rowsPerInterval;
    const int rows = std::min(int(last) * cuts.rowsPerInterval, height) - b.firstRow;
    const std::size_t begin = first == 0 ? cuts.scan : cuts.restarts[first - 1] + 2;
    const std::size_t end = last == intervals ? cuts.end : cuts.restarts[last - 1];
    b.file.reserve(cuts.scan + (end - begin) + 2);
    b.file.assign(data, data + cuts.scan);
    b.file[cuts.height] = static_cast<unsigned char>(rows >> 8);
    b.file[cuts.height + 1] = static_cast<unsigned char>(rows);
    b.file.insert(b.file.end(), data + begin, data + end);
    // The band's restart markers count from its own start.
    for (std::size_t i = first; i + 1 < last; ++i)
        b.file[cuts.scan + (cuts.restarts[i] - begin) + 1] = static_cast<unsigned char>(0xD0 + (i - first) % 8);
    b.file.push_back(0xFF);
    b.file.push_back(0xD9);
    return b;
}

// Decodes the band's rows into `image`; false on any error (the band is only a part of the
// file: the whole decode then says what is wrong).
bool DecodeBand(Band& b, unsigned char* pixels, std::size_t stride) {
    // The rows above the band's own are decoded only for the smoothing.
    for (int y = b.firstRow; y < b.keepFrom; ++y) {
        JSAMPROW row = b.spare.data();
        if (!ReadRows(b.d, &row, 1)) return false;
    }
    // Row n of the band's file is row firstRow + n of the picture.
    if (!ReadRowsUpTo(b.d, pixels + std::size_t(b.firstRow) * stride, stride, JDIMENSION(b.keepTo - b.firstRow)))
        return false;
    // The last band reads to the end of the file, and is checked to its end as a whole decode is.
    return b.d.cinfo.output_scanline < b.d.cinfo.output_height || FinishRows(b.d);
}

// How many threads work side by side: one for each processor, at most `most`.
int SideBySide(int most) { return std::clamp(int(std::thread::hardware_concurrency()), 1, most); }

// How many bands a file of `intervals` restart intervals is cut into: each band at least two
// intervals, so that its neighbours' rows it decodes are not most of its work.
std::size_t BandCount(std::size_t intervals, int most) {
    return std::min<std::size_t>(std::size_t(SideBySide(most)), intervals / 2);
}

// The file cut into bands of whole intervals, each decoding `below` intervals past its own:
// none when it cannot be cut, or is too small or too short for bands to pay. Everything the
// bands allocate is allocated here and before they run: a thread that allocates leaves a heap
// of its own behind.
std::vector<Band> CutBands(const Decoder& header, const unsigned char* data, std::size_t size, int most,
                           std::size_t below) {
    const long long pixels = static_cast<long long>(header.cinfo.image_width) * header.cinfo.image_height;
    if (pixels < kBandsFromPixels) return {};
    Cuts cuts;
    if (!FindCuts(header, data, size, cuts)) return {};
    const std::size_t intervals = cuts.restarts.size() + 1;
    const std::size_t count = BandCount(intervals, most);
    if (count < 2) return {};
    std::vector<Band> bands;
    bands.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        bands.push_back(CutBand(data, cuts, int(header.cinfo.image_height), intervals * i / count,
                                intervals * (i + 1) / count, below));
    return bands;
}

// Starts each band's decoder, then runs work(i) for every band side by side (the first on this
// thread) and lets the decoders go. True when every band started, `width` pixels wide, and its
// work succeeded.
template <class Work>
bool RunBands(std::vector<Band>& bands, int width, Work work) {
    for (Band& b : bands) {
        b.d = Decoder{};
        b.ok = ReadHeader(b.d, b.file.data(), b.file.size(), kMaxPicturePixels, 0, 0) && StartRows(b.d) &&
               int(b.d.cinfo.output_width) == width;
    }
    if (std::all_of(bands.begin(), bands.end(), [&](const Band& b) { return b.ok; })) {
        std::vector<std::thread> helpers;
        for (std::size_t i = 1; i < bands.size(); ++i) helpers.emplace_back([&, i] { bands[i].ok = work(i); });
        bands[0].ok = work(0);
        for (std::thread& t : helpers) t.join();
    }
    bool ok = true;
    for (Band& b : bands) {
        ok = ok && b.ok;
        if (b.d.created) jpeg_destroy_decompress(&b.d.cinfo);
    }
    return ok;
}

// The picture decoded in bands side by side, or a null picture when the file cannot be cut
// or a band fails.
QImage DecodeInBands(const Decoder& header, const unsigned char* data, std::size_t size) {
    std::vector<Band> bands = CutBands(header, data, size, kMaxBands, 1);
    if (bands.empty()) return {};
    const int width = int(header.cinfo.image_width);
    QImage image(width, int(header.cinfo.image_height), QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (Band& b : bands) b.spare.resize(std::size_t(width) * 4);
    // Taken once: QImage::bits() is not for several threads at once.
    unsigned char* const pixels = image.bits();
    const auto stride = std::size_t(image.bytesPerLine());
    return RunBands(bands, width, [&](std::size_t i) { return DecodeBand(bands[i], pixels, stride); }) ? image
                                                                                                       : QImage();
}

// One row of 32-bit pixels written into three bytes a pixel.
void PackRow(const QRgb* line, int width, uchar* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = uchar(qRed(line[x]));
        out[1] = uchar(qGreen(line[x]));
        out[2] = uchar(qBlue(line[x]));
    }
}

// Where output rows go: taken from the image once, since QImage's own accessors are not for
// several threads at once.
struct Rows {
    uchar* pixels;
    std::size_t stride;
    int width;
    bool packed;  // three bytes a pixel, else 32 bits
    explicit Rows(QImage& image)
        : pixels(image.bits()), stride(std::size_t(image.bytesPerLine())), width(image.width()),
          packed(image.format() == QImage::Format_RGB888) {}
    // The line MakeRow makes a row in before packing it: none when rows are written straight.
    std::vector<QRgb> Line() const { return std::vector<QRgb>(packed ? std::size_t(width) : 0); }
};

// Makes output row `y` from the source rows `row(i)` gives into `out`: straight, or through
// `line` when packed.
template <class Row>
void MakeRow(Stretcher& stretch, int y, Row row, std::vector<QRgb>& line, const Rows& out) {
    uchar* to = out.pixels + std::size_t(y) * out.stride;
    QRgb* made = out.packed ? line.data() : reinterpret_cast<QRgb*>(to);
    stretch.Make(y, row, made);
    if (out.packed) PackRow(made, out.width, to);
}

// Makes output rows [from, to) from the rows `d` decodes, the first of them row `firstRow` of
// the picture, holding the few each output row takes in `rows` (RowsAtOnce() source rows),
// each in the slot of its number modulo their count; `line` holds a row to be packed. Then
// reads on through row `readThrough`, so that no data is left unchecked; a file read to its
// end is checked to its end, as a whole decode does. False on a decode error.
bool MakeRows(Decoder& d, int firstRow, Stretcher& stretch, int from, int to, std::vector<QRgb>& rows,
              std::vector<QRgb>& line, const Rows& image, int readThrough) {
    const int width = int(d.cinfo.output_width), end = firstRow + int(d.cinfo.output_height);
    const std::size_t held = rows.size() / std::size_t(width);
    const auto slot = [&](int row) { return rows.data() + std::size_t(row) % held * std::size_t(width); };
    int next = firstRow;
    const auto readTo = [&](int last) {
        for (; next <= last && next < end; ++next) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(slot(next));
            if (!ReadRows(d, &row, 1)) return false;
        }
        return true;
    };
    for (int y = from; y < to; ++y) {
        if (!readTo(stretch.LastRow(y))) return false;
        MakeRow(stretch, y, slot, line, image);
    }
    return readTo(readThrough) && (next < end || FinishRows(d));
}

// The picture stretched to `target` (Format_RGB32 or Format_RGB888) as its bands decode, side
// by side: each band makes the output rows whose first source row is one of its own, from a
// few of its rows held at a time. A null picture when the file cannot be cut, a band fails, or
// an output row would take rows past those its band decodes exactly (a picture shrunk to a
// small fraction of its height).
QImage StretchInBands(const Decoder& header, const unsigned char* data, std::size_t size, QSize target,
                      QImage::Format format) {
    // Each band decodes two intervals below its own, so that the rows an output row takes past
    // the band's end are still exact.
    std::vector<Band> bands = CutBands(header, data, size, kMaxStretchBands, 2);
    if (bands.empty()) return {};
    const std::size_t count = bands.size();
    const int width = int(header.cinfo.image_width);
    const Stretcher whole(QSize(width, int(header.cinfo.image_height)), target);
    std::vector<int> outFrom(count + 1, target.height());  // output rows [outFrom[i], outFrom[i + 1]) are band i's
    for (std::size_t i = 0, y = 0; i < count; ++i) {
        for (; int(y) < target.height() && whole.FirstRow(int(y)) < bands[i].keepFrom; ++y) {}
        outFrom[i] = i == 0 ? 0 : int(y);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (outFrom[i] < outFrom[i + 1] && whole.LastRow(outFrom[i + 1] - 1) >= bands[i].exactTo) return {};
    QImage image(target, format);
    if (image.isNull()) return {};
    const std::size_t held = std::size_t(whole.RowsAtOnce());
    std::vector<Stretcher> stretchers(count, whole);
    std::vector<std::vector<QRgb>> rows(count, std::vector<QRgb>(held * std::size_t(width)));
    const Rows out(image);
    std::vector<std::vector<QRgb>> lines(count, out.Line());
    // Each band reads all its own rows, whichever the output takes; the last to the end of the file.
    return RunBands(bands, width, [&](std::size_t i) {
               return MakeRows(bands[i].d, bands[i].firstRow, stretchers[i], outFrom[i], outFrom[i + 1], rows[i],
                               lines[i], out, bands[i].keepTo - 1);
           })
               ? image
               : QImage();
}

}  // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size, QSize atLeast, long long maxPixels) {
    Decoder d{};
    if (!ReadHeader(d, data, size, maxPixels, atLeast.width(), atLeast.height())) Fail(d);
    QImage banded = DecodeInBands(d, data, size);
    if (banded.isNull()) return DecodeWhole(d);
    jpeg_destroy_decompress(&d.cinfo);
    return banded;
}

QImage DecodeJpegSized(const unsigned char* data, std::size_t size, QSize target, QSize* whole,
                       QImage::Format format) {
    Decoder d{};
    if (!ReadHeader(d, data, size, kMaxPicturePixels, 0, 0)) Fail(d);
    const QSize source(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height));
    if (whole) *whole = source;
    if (target.isEmpty()) {
        DecodeWhole(d);  // for its errors
        return {};
    }
    if (target == source) {
        const QImage image = DecodeWhole(d);
        return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
    }
    if (static_cast<long long>(target.width()) * target.height() > kMaxPicturePixels)
        FailWith(d, JERR_IMAGE_TOO_BIG, "Picture stretched to %d x %d pixels is larger than allowed", target.width(),
                 target.height());
    const QImage::Format made = format == QImage::Format_RGB888 ? format : QImage::Format_RGB32;
    QImage image = StretchInBands(d, data, size, target, made);
    if (image.isNull()) {
        image = QImage(target, made);
        if (image.isNull())
            FailWith(d, JERR_OUT_OF_MEMORY, "Not enough memory for a picture of %d x %d pixels", target.width(),
                     target.height());
        Stretcher stretch(source, target);
        std::vector<QRgb> rows(std::size_t(stretch.RowsAtOnce()) * std::size_t(source.width()));
        const Rows out(image);
        std::vector<QRgb> line = out.Line();
        if (!StartRows(d) || !MakeRows(d, 0, stretch, 0, target.height(), rows, line, out, source.height() - 1))
            Fail(d);
    }
    jpeg_destroy_decompress(&d.cinfo);
    return made == format ? image : image.convertToFormat(format);
}

QImage StretchSmoothly(const QImage& picture, QSize target, QImage::Format format) {
    if (picture.isNull() || target.isEmpty()) return {};
    // Rows are made as 32-bit pixels: written as they are, or packed into three bytes.
    if (format != QImage::Format_RGB32 && format != QImage::Format_RGB888)
        return StretchSmoothly(picture, target, QImage::Format_RGB32).convertToFormat(format);
    const QImage source = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QImage image(target, format);
    if (image.isNull()) return {};
    const QSize size = source.size();
    const auto row = [&](int i) { return reinterpret_cast<const QRgb*>(source.constScanLine(i)); };
    // Made here: a thread that allocates nothing leaves no heap of its own behind.
    const Stretcher whole(size, target);
    const int bands = SideBySide(kMaxStretchBands);
    std::vector<Stretcher> stretchers(std::size_t(bands), whole);
    const Rows out(image);
    std::vector<std::vector<QRgb>> lines(std::size_t(bands), out.Line());
    const auto stretchBand = [&](int b) {
        for (int y = target.height() * b / bands; y < target.height() * (b + 1) / bands; ++y)
            MakeRow(stretchers[std::size_t(b)], y, row, lines[std::size_t(b)], out);
    };
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b) helpers.emplace_back(stretchBand, b);
    stretchBand(0);
    for (std::thread& t : helpers) t.join();
    return image;
}

QImage DecodeJpeg(const unsigned char* data, std::size_t size) { return DecodeJpeg(data, size, QSize(), kMaxPicturePixels); }

QImage DecodeJpeg(const unsigned char* data, std::size_t size, QSize atLeast) {
    return DecodeJpeg(data, size, atLeast, kMaxPicturePixels);
}

}  // namespace platform
