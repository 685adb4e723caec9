// draw_assets: draws every picture that tarvik and game show, and writes them into the
// assets folder given on the command line. Everything is drawn by the code below; the
// output is the same on every run (one seeded generator per picture, fixed fonts, fixed
// JPEG settings), so the committed files can be remade and compared at any time.
//
// Usage: draw_assets <assets folder>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// M_PI is not part of standard C++, so pi is written out here. Every angle in this code is in
// radians except where Qt takes degrees: rotate, drawArc and drawChord.
constexpr double kPi = 3.14159265358979323846;

// Every failed check ends here with exit status 1. Files already written by earlier saves stay on
// disk, and the report in main is printed only after every save has succeeded.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "draw_assets: %s\n", what.c_str());
    std::exit(1);
}

// ---------------------------------------------------------------------------------------
// Randomness. mt19937 gives the same sequence everywhere; the standard distributions do
// not, so we map its raw output ourselves.

class Rng {
public:
    // Each picture builds its own Rng from a fixed seed. Adding or removing draws in one picture
    // therefore leaves the sequences of all the others unchanged.
    explicit Rng(std::uint32_t seed) : gen_(seed) {}
    // Divides the raw 32-bit draw by 2^32, so the result lies in [0, 1). The largest draw,
    // 4294967295, gives just under 1. Every other method calls this once, so each consumes exactly
    // one number from the generator.
    double Uni() { return gen_() / 4294967296.0; }
    // Scales Uni() onto [lo, hi). For example, Range(-5, 95) with a draw of 0.5 gives 45.
    double Range(double lo, double hi) { return lo + (hi - lo) * Uni(); }
    // Truncates Uni() * n, so for a positive n the result is in 0..n-1. With n = 1680 the largest
    // possible draw gives 1679, so it can index a row or column directly.
    int Below(int n) { return static_cast<int>(Uni() * n); }
    // Symmetric about zero: Jitter(2) returns a value in [-2, 2). Callers add it to a position or
    // a channel.
    double Jitter(double amount) { return Range(-amount, amount); }

private:
    // The only state. Every result is a pure function of the seed and of how many draws came
    // before it.
    std::mt19937 gen_;
};

// ---------------------------------------------------------------------------------------
// Colours and small drawing helpers.

QColor Rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

int Clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// Linear blend of each channel, alpha included. t = 0 gives a and t = 1 gives b. For red 200
// toward 92 with t = 0.5: 200 + (92 - 200) * 0.5 = 146. A t outside 0..1 extrapolates, and
// Clamp255 keeps the result in range.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor(Clamp255(a.red() + (b.red() - a.red()) * t),
                  Clamp255(a.green() + (b.green() - a.green()) * t),
                  Clamp255(a.blue() + (b.blue() - a.blue()) * t),
                  Clamp255(a.alpha() + (b.alpha() - a.alpha()) * t));
}

// Takes the colour by value, so the caller's colour is not changed.
QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The first point starts the path and every later point adds a straight edge. closeSubpath joins
// the last point back to the first, so callers list each corner once. An empty list yields an
// empty path.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) path.moveTo(pt); else path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Solid pen with round joins. The cap defaults to round, and callers pass Qt::FlatCap where a line
// must end exactly at its endpoints, such as teeth, yards and the bowsprit.
QPen Pen(const QColor& c, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
    return QPen(QBrush(c), width, Qt::SolidLine, cap, Qt::RoundJoin);
}

QLinearGradient Vertical(double y0, double y1, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(0, y0, 0, y1);
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

// Like Vertical but along any segment from a to b. Colour is constant on lines perpendicular to
// a-b.
QLinearGradient Along(QPointF a, QPointF b, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(a, b);
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

// Stop 0 is at the centre c and stop 1 at radius r. Beyond r the last colour pads, so stops ending
// in alpha 0 fade to nothing.
QRadialGradient Radial(QPointF c, double r, std::initializer_list<std::pair<double, QColor>> stops) {
    QRadialGradient g(c, r);
    for (const auto& [at, col] : stops) g.setColorAt(at, col);
    return g;
}

// A picture is drawn at `ss` times its size and then scaled down by area averaging: the
// thin lines of the small pieces come out smoother than with the painter's own edges.
QImage Render(int w, int h, int ss, const QColor& ground, const std::function<void(QPainter&)>& draw) {
    // Example: a 95 x 95 piece with ss = 4 is painted on a 380 x 380 canvas filled with the ground
    // colour, which may be transparent.
    QImage img(w * ss, h * ss, QImage::Format_ARGB32_Premultiplied);
    img.fill(ground);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // After this scale the drawing code works in output-pixel units, whatever ss is.
        p.scale(ss, ss);
        // The painter lives in this inner block so it has finished with the image before the image
        // is scaled.
        draw(p);
    }
    // Smooth scaling averages each ss x ss block into one pixel. With ss = 1 the canvas is
    // returned as drawn.
    if (ss > 1) img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

// Pictures whose ground colour is keyed out by the window get hard silhouettes: a soft
// edge would leave a ring of half-ground pixels that the key does not remove.
QImage FlattenHard(const QImage& art, const QColor& ground, int threshold = 128) {
    // Converting to non-premultiplied ARGB32 first means a pixel forced opaque keeps its full
    // colour, not the darkened premultiplied value.
    QImage src = art.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Below the threshold a pixel becomes exactly the ground colour; at or above it, the
            // pixel keeps its colour with alpha forced to 255. No half-ground pixels remain. With
            // the default 128, a pixel of alpha 127 becomes ground and one of alpha 128 stays.
            o[x] = qAlpha(in[x]) < threshold ? ground.rgb() : (in[x] | 0xFF000000u);
        }
    }
    return out;
}

// Blends the art's soft edges into the given ground, so edge pixels become mixtures of art and
// ground rather than exact copies of either.
QImage OnGround(const QImage& art, const QColor& ground) {
    QImage out(art.size(), QImage::Format_RGB32);
    out.fill(ground);
    QPainter p(&out);
    p.drawImage(0, 0, art);
    return out;
}

// ---------------------------------------------------------------------------------------
// Fonts: the exact files, so that a machine with other fonts draws the same letters.

struct Fonts {
    // Family names as registered by QFontDatabase. LoadFonts fills them, and they are read by
    // MakeFont's callers.
    QString serif, script;
};
// Empty until LoadFonts runs in main. Every text-drawing function reads it, so LoadFonts must come
// before any picture with words.
Fonts gFonts;

// Registers one font file with the application font database and returns its first family name. A
// file that cannot be loaded, or that names no family, stops the run.
QString AddFont(const char* file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    if (id < 0) Fail(std::string("cannot load the font ") + file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) Fail(std::string("no family in the font ") + file);
    return families.first();
}

void LoadFonts() {
    // All four serif files are registered so the bold and italic flags in MakeFont find the
    // matching faces. serif keeps the family returned for the last file.
    for (const char* f : {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
                          "DejaVuSerif-BoldItalic.ttf"})
        gFonts.serif = AddFont((std::string("/usr/share/fonts/truetype/dejavu/") + f).c_str());
    // A chancery hand with Cyrillic letters, for the words that are meant to look written.
    gFonts.script = AddFont("/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf");
}

// The pixel size is rounded to a whole pixel. Hinting is turned off and font merging disabled, so
// a glyph missing from the chosen file is not borrowed from another installed font.
QFont MakeFont(const QString& family, double pixelSize, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

// A text as a path, centred on `centre` (the path lets us fill it with gradients and
// give it outlines).
QPainterPath TextPath(const QString& text, const QFont& font, QPointF centre) {
    // addText puts the baseline at y = 0. The path is then moved so the centre of its bounding box
    // lands on centre. For a box centred at (40, -7) and centre (66, 13), the shift is (26, 20).
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    path.translate(centre - b.center());
    return path;
}

// ---------------------------------------------------------------------------------------
// File writers.

void WriteFile(const QString& path, const std::vector<unsigned char>& bytes) {
    // Truncates any existing file. A failed open or a short write stops the run.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + path.toStdString());
    if (f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        Fail("cannot write " + path.toStdString());
}

// Writes the low 16 bits least-significant byte first, the byte order BMP headers use.
void Put16(std::vector<unsigned char>& v, unsigned x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
// Low half first, so 54 becomes the bytes 36 00 00 00.
void Put32(std::vector<unsigned char>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// A 24-bit device-independent bitmap, bottom-up, rows padded to four bytes.
std::vector<unsigned char> EncodeBmp(const QImage& image) {
    // Converting to RGB32 drops alpha. Any see-through pixel must already have been flattened onto
    // a ground colour.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // Each row is 3 bytes per pixel, rounded up to a multiple of four. For w = 33: 99 + 3 = 102,
    // and 102 & ~3 = 100, so each row gets one pad byte.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> v;
    v.reserve(54 + static_cast<size_t>(stride) * h);
    v.push_back('B');
    v.push_back('M');
    // Total file size: the 14-byte file header plus the 40-byte info header (54 in all), then the
    // pixel rows.
    Put32(v, 54 + stride * h);
    Put32(v, 0);
    // Offset of the pixel data, right after the two headers.
    Put32(v, 54);
    // The info header size, 40. The positive height written two fields later marks the rows as
    // stored bottom-up.
    Put32(v, 40);
    Put32(v, w);
    Put32(v, h);
    // One plane and 24 bits per pixel.
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);  // BI_RGB
    Put32(v, stride * h);
    Put32(v, 3780);  // 96 dpi
    Put32(v, 3780);
    Put32(v, 0);
    Put32(v, 0);
    // Rows go out from the last image row to the first, each pixel as blue, green, red, each row
    // padded with zeros to the stride.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            v.push_back(qBlue(row[x]));
            v.push_back(qGreen(row[x]));
            v.push_back(qRed(row[x]));
        }
        for (int pad = w * 3; pad < stride; ++pad) v.push_back(0);
    }
    return v;
}

// JPEG with fixed settings: quality 92, the accurate integer DCT, full-resolution colour
// (small pictures with thin coloured lines lose too much with halved chroma) unless asked.
std::vector<unsigned char> EncodeJpeg(const QImage& image, bool halfChroma) {
    // RGB888 gives three bytes per pixel in the order libjpeg expects for JCS_RGB. Rows are passed
    // one at a time, so Qt's row padding never reaches the encoder.
    const QImage img = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);  // the default error exit ends the program: fail loudly
    jpeg_create_compress(&c);
    // jpeg_mem_dest allocates and grows this buffer itself. size holds the byte count once
    // compression finishes.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(img.width());
    c.image_height = static_cast<JDIMENSION>(img.height());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the input description must be set before this
    // call.
    jpeg_set_defaults(&c);
    // TRUE restricts the quantisation tables to baseline values, so any baseline decoder can read
    // the file.
    jpeg_set_quality(&c, 92, TRUE);
    c.dct_method = JDCT_ISLOW;
    // Setting every component to 1 x 1 sampling keeps colour at full resolution. With halfChroma,
    // libjpeg's default sampling is left as it is.
    if (!halfChroma) {
        for (int i = 0; i < c.num_components; ++i) {
            c.comp_info[i].h_samp_factor = 1;
            c.comp_info[i].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&c, TRUE);
    // next_scanline advances by one for each row written, so the loop feeds rows top to bottom
    // until the image height is reached.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // The bytes are copied out before the compressor is destroyed and the libjpeg-allocated buffer
    // is released with free.
    std::vector<unsigned char> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

// Decodes the way the programs do: libjpeg, accurate integer DCT, RGB scanlines.
QImage DecodeJpeg(const std::vector<unsigned char>& bytes) {
    // Used only to check what a reader of the file will see. The same default error exit applies,
    // so a broken stream ends the run.
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    // The output colour space and DCT method must be chosen after the header is read and before
    // decompression starts.
    d.out_color_space = JCS_RGB;
    d.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&d);
    // Sized from the decoder's output dimensions. SaveJpeg compares these with the source image.
    QImage img(static_cast<int>(d.output_width), static_cast<int>(d.output_height), QImage::Format_RGB888);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = img.scanLine(static_cast<int>(d.output_scanline));
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return img;
}

// ---------------------------------------------------------------------------------------
// Checks on what a window will really see.

struct Forbidden {
    // Compared on red, green and blue only; FindColour ignores alpha.
    QRgb colour;
    // Names the colour in failure messages and is joined into lists by Names.
    const char* why;
};

// The board keys out $00123456 (red 0x56, green 0x34, blue 0x12); the grid window lime.
const Forbidden kBoardKey{qRgb(0x56, 0x34, 0x12), "the board's see-through colour"};
// Pure lime. The grid window treats it as see-through, so no picture of tarvik may hold it.
const Forbidden kLime{qRgb(0, 255, 0), "lime, the grid window's see-through colour"};
const Forbidden kTopBarKey{qRgb(0x54, 0x76, 0x98), "the top bar's see-through colour"};
const Forbidden kMenuKey{qRgb(0xFF, 0x99, 0x33), "the main menu's see-through colour"};

// Returns every pixel of area whose RGB equals colour exactly, ignoring alpha. The area is first
// cut to the image, so an area wholly outside it returns no points.
std::vector<QPoint> FindColour(const QImage& image, QRgb colour, const QRect& area) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> hits;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if ((row[x] & 0xFFFFFFu) == (colour & 0xFFFFFFu)) hits.emplace_back(x, y);
    }
    return hits;
}

// Moves every pixel of `source` that lies near `colour` a little away from it, so that
// the encoder no longer lands on it.
void Nudge(QImage& source, QRgb colour, int radius) {
    // A pixel moves only when it is within radius on all three channels. Each channel then steps
    // radius + 2 away from the colour, upward when equal or above. For the board key (86, 52, 18),
    // radius 2 and a pixel (87, 52, 17): it becomes (91, 56, 13).
    source = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int dr = qRed(row[x]) - qRed(colour), dg = qGreen(row[x]) - qGreen(colour),
                      db = qBlue(row[x]) - qBlue(colour);
            if (std::abs(dr) <= radius && std::abs(dg) <= radius && std::abs(db) <= radius) {
                // The step of radius + 2 puts the moved channel outside the checked box. Clamping
                // at 0 or 255 can keep it short, for example a channel at 254 that should move up.
                auto away = [radius](int v, int d) { return Clamp255(v + (d >= 0 ? radius + 2 : -(radius + 2))); };
                row[x] = qRgb(away(qRed(row[x]), dr), away(qGreen(row[x]), dg), away(qBlue(row[x]), db));
            }
        }
    }
}

// Colours that may not appear anywhere in a picture file, checked on what a decoder gives.
struct Rules {
    // An empty list, the default, means nothing is checked.
    std::vector<Forbidden> nowhere;
};

// Absolute path of the assets folder, set once in main before any save.
QString gRoot;
// One line per written file, appended by the Save functions and printed at the end of main.
std::vector<std::string> gReport;

// Creates any missing parent folders, so rel may name subfolders such as game/ or tarvik/src/.
QString OutPath(const QString& rel) {
    const QString path = gRoot + "/" + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// The forbidden colours that a picture holds, named.
std::vector<Forbidden> Offending(const QImage& decoded, const Rules& rules) {
    // Scans the whole decoded picture once per rule and keeps each forbidden colour that occurs at
    // least once.
    std::vector<Forbidden> found;
    for (const Forbidden& f : rules.nowhere)
        if (!FindColour(decoded, f.colour, decoded.rect()).empty()) found.push_back(f);
    return found;
}

std::string Names(const std::vector<Forbidden>& colours) {
    std::string names;
    // Joins the why texts with ", " for failure messages. The first entry gets no leading
    // separator.
    for (const Forbidden& f : colours) names += (names.empty() ? "" : ", ") + std::string(f.why);
    return names;
}

// Encodes, decodes, and checks the decoded pixels rather than the source, because JPEG rounding
// can create a forbidden colour the source never had. With the default empty rules the first
// encoding is written at once.
void SaveJpeg(const QString& rel, QImage image, const Rules& rules = {}, bool halfChroma = false) {
    const QString path = OutPath(rel);
    std::vector<Forbidden> bad;
    // Up to twelve encodings. After a failed check every offending colour is nudged out of the
    // source with a wider radius, then the picture is encoded again.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const std::vector<unsigned char> bytes = EncodeJpeg(image, halfChroma);
        const QImage decoded = DecodeJpeg(bytes);
        // The check would be meaningless if the decoder produced a different size than the source.
        if (decoded.size() != image.size()) Fail("decoded size differs for " + rel.toStdString());
        bad = Offending(decoded, rules);
        if (bad.empty()) {
            WriteFile(path, bytes);
            gReport.push_back(rel.toStdString() + "  " + std::to_string(image.width()) + " x " +
                              std::to_string(image.height()) + " JPEG, " + std::to_string(bytes.size()) +
                              " bytes, checked after decoding" +
                              (attempt ? " (nudged " + std::to_string(attempt) + "x)" : ""));
            return;
        }
        // The radius grows 2, 4, 6 and so on up to 24 as attempts fail, pushing ever more pixels
        // away from each forbidden colour.
        for (const Forbidden& f : bad) Nudge(image, f.colour, 2 + 2 * attempt);
    }
    // Reached after twelve encodings still decode to a forbidden colour. bad holds the colours
    // from the last attempt.
    Fail("cannot keep " + Names(bad) + " out of " + rel.toStdString());
}

// A hover picture is see-through in the colour of its bottom-left pixel: that colour must
// not turn up inside the button it shows, or the button would get holes.
void SaveHover(const QString& rel, QImage image, const QRect& button) {
    // Same retry loop as SaveJpeg, but the forbidden colour is whatever the decoded bottom-left
    // pixel turns out to be. The key is therefore read again on every attempt.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const std::vector<unsigned char> bytes = EncodeJpeg(image, false);
        const QImage decoded = DecodeJpeg(bytes);
        // Bottom-left of the decoded image. In both calls in main this pixel lies outside the
        // button rectangle, so nudging inside the button does not move it.
        const QRgb key = decoded.pixel(0, decoded.height() - 1);
        if (FindColour(decoded, key, button).empty()) {
            WriteFile(OutPath(rel), bytes);
            gReport.push_back(rel.toStdString() + "  " + std::to_string(image.width()) + " x " +
                              std::to_string(image.height()) + " JPEG, " + std::to_string(bytes.size()) +
                              " bytes, key colour checked inside the button after decoding" +
                              (attempt ? " (nudged " + std::to_string(attempt) + "x)" : ""));
            return;
        }
        // Only the button's own pixels are nudged and pasted back, so the rest of the hover
        // picture stays identical to the map under it.
        QImage inner = image.copy(button);
        Nudge(inner, key, 2 + 2 * attempt);
        QPainter p(&image);
        p.drawImage(button.topLeft(), inner);
    }
    Fail("cannot keep the see-through colour out of the button in " + rel.toStdString());
}

// BMP is lossless, so the rules are checked once on the image itself and a hit fails at once
// instead of being nudged.
void SaveBmp(const QString& rel, const QImage& image, const Rules& rules = {}) {
    const std::vector<Forbidden> bad = Offending(image, rules);
    if (!bad.empty()) Fail(rel.toStdString() + " holds " + Names(bad));
    WriteFile(OutPath(rel), EncodeBmp(image));
    gReport.push_back(rel.toStdString() + "  " + std::to_string(image.width()) + " x " +
                      std::to_string(image.height()) + " BMP 24-bit");
}

// PNG keeps the alpha channel, so icons keep their transparent corners. PNG is lossless, so the
// quality argument affects only file size.
void SavePng(const QString& rel, const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (!img.save(OutPath(rel), "PNG", 0)) Fail("cannot write " + rel.toStdString());
    gReport.push_back(rel.toStdString() + "  " + std::to_string(img.width()) + " x " +
                      std::to_string(img.height()) + " PNG with alpha");
}

// ---------------------------------------------------------------------------------------
// Shared motifs. Unless said otherwise they draw into a 100 x 100 box.

// White skull over crossed bones, centred on `c`, `size` wide.
void SkullAndBones(QPainter& p, QPointF c, double size, const QColor& bone, const QColor& dark) {
    // Drawn in a 100-unit box centred on the origin, then translated to c and scaled so 100 units
    // become size. For size 13, the scale is 0.13.
    p.save();
    p.translate(c);
    p.scale(size / 100.0, size / 100.0);
    // Two bones mirrored across the vertical axis. For side = 1, one runs from (-38, -30) to (38,
    // 36), and side = -1 flips the x coordinates.
    for (int side : {-1, 1}) {
        const QPointF a(-38.0 * side, -30), b(38.0 * side, 36);
        p.setPen(Pen(bone, 11));
        p.drawLine(a, b);
        p.setPen(Qt::NoPen);
        p.setBrush(bone);
        // Unit vector along the bone and its normal. Each end gets two knobs 6 units either side
        // of the shaft.
        const QPointF dir = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-dir.y(), dir.x());
        for (QPointF end : {a, b}) {
            p.drawEllipse(end + n * 6.0, 7.5, 7.5);
            p.drawEllipse(end - n * 6.0, 7.5, 7.5);
        }
    }
    // Cranium and jaw.
    p.setPen(Pen(dark, 2.0));
    p.setBrush(bone);
    QPainterPath skull;
    skull.addEllipse(QPointF(0, -10), 27, 25);
    skull.addRoundedRect(QRectF(-16, 2, 32, 20), 6, 6);
    // simplified() merges the cranium ellipse and the jaw rectangle into one outline, so the dark
    // pen traces the outside of the skull and not the seam where they overlap.
    p.drawPath(skull.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawEllipse(QPointF(-11, -8), 8, 9);
    p.drawEllipse(QPointF(11, -8), 8, 9);
    p.drawPath(Polygon({{0, 0}, {-4.5, 8}, {4.5, 8}}));
    p.setPen(Pen(dark, 2.2, Qt::FlatCap));
    // Four teeth lines across the jaw, drawn over the fill with flat caps so they stop at y = 13
    // and 21.
    for (double x : {-9.0, -3.0, 3.0, 9.0}) p.drawLine(QPointF(x, 13), QPointF(x, 21));
    p.restore();
}

// The sea around the board's pieces.
struct SeaStyle {
    // top and bottom make the vertical ground gradient. light and dark colour each ripple's crest
    // and its shadow.
    QColor top, bottom, light, dark;
    // Number of ripples drawn. Each ripple takes six draws from the Rng, so changing this shifts
    // every later draw.
    int ripples;
};

// Base sea for the board's pieces. Most pictures copy it and change only top and bottom.
const SeaStyle kBoardSea{Rgb(58, 138, 176), Rgb(22, 78, 128), Rgb(170, 220, 240), Rgb(14, 52, 96), 34};

void Sea(QPainter& p, double w, double h, Rng& rng, const SeaStyle& s) {
    // Fills the whole w x h box first, so anything drawn earlier in it is covered.
    p.fillRect(QRectF(0, 0, w, h), Vertical(0, h, {{0, s.top}, {1, s.bottom}}));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < s.ripples; ++i) {
        // x may start 5 units left of the box, so ripples can enter from the edge. Ripple length
        // is 5 to 16 percent of the width.
        const double x = rng.Range(-5, w), y = rng.Range(0, h), len = rng.Range(0.05, 0.16) * w;
        const double lift = len * rng.Range(0.12, 0.26);
        QPainterPath wave;
        wave.moveTo(x, y);
        wave.cubicTo(x + len * 0.3, y - lift, x + len * 0.6, y - lift, x + len, y + lift * 0.3);
        p.setPen(Pen(WithAlpha(s.dark, 70), w * 0.02));
        // A dark copy shifted down by 1.7 percent of the width sits under each ripple as its
        // shadow, then the light stroke goes on top.
        p.drawPath(wave.translated(0, w * 0.017));
        p.setPen(Pen(WithAlpha(s.light, Clamp255(rng.Range(70, 140))), w * rng.Range(0.009, 0.015)));
        p.drawPath(wave);
    }
}

// A ship seen from the side, sailing to the right. 100 x 100 box, waterline near y = 76.
struct ShipStyle {
    // hullTop and hullBottom shade the hull from top to bottom. stripe is the wale, port the gun
    // ports, sail and sailShade the canvas, and wood the masts, yards and bowsprit.
    QColor hullTop, hullBottom, stripe, port, sail, sailShade, wood;
    // 3 and 2 pick fixed mast layouts in Ship; any other value draws a single mast.
    int masts = 3;
    // Chooses how Flag draws the cloth at the main masthead.
    enum class Flag { Skull, Ensign, Pennant } flag = Flag::Skull;
    // Gun ports spread across the wale. Values below 2 leave the spacing divisor at 1.
    int ports = 7;
    // Cloth size in box units. The Pennant style ignores these and uses 16 x 6.
    double flagW = 19, flagH = 13;
    // When set, every sail but the top one on each mast gets a torn, toothed foot.
    bool tattered = false;
    // When set, a darker patch is sewn on sails where (mast + tier) % 3 == 1.
    bool patches = false;
    QColor foam = Rgb(240, 248, 250);
    QColor pennant = Rgb(40, 90, 200);
};

// Outline of one square sail: the head is straight at y0, the sides bow outward by bulge, and the
// foot at y1 curves down by bulge. A tattered foot replaces the curve with five random teeth.
QPainterPath SailPath(double x, double y0, double y1, double wTop, double wBottom, double bulge,
                      bool tattered, Rng& rng) {
    QPainterPath s;
    s.moveTo(x - wTop / 2, y0);
    s.lineTo(x + wTop / 2, y0);
    s.quadTo(x + wBottom / 2 + bulge * 0.6, (y0 + y1) / 2, x + wBottom / 2, y1);
    // Teeth run from right to left across the foot. Each sets a peak up to 5 units higher and a
    // notch about level with y1, taking two Rng draws per tooth.
    if (tattered) {
        const int teeth = 5;
        for (int i = 1; i <= teeth; ++i) {
            const double t = static_cast<double>(i) / teeth;
            const double xx = x + wBottom / 2 - wBottom * t;
            s.lineTo(xx + wBottom / teeth * 0.5, y1 - rng.Range(1.5, 5.0));
            s.lineTo(xx, y1 + rng.Range(-0.5, 1.5));
        }
    } else {
        s.quadTo(x, y1 + bulge, x - wBottom / 2, y1);
    }
    // The left side is drawn with a smaller bulge (0.3 against 0.6 on the right), so the sail
    // looks filled from one side.
    s.quadTo(x - wBottom / 2 - bulge * 0.3, (y0 + y1) / 2, x - wTop / 2, y0);
    s.closeSubpath();
    return s;
}

// at is the top-left corner of the cloth, which hangs to the right of it. The wave offsets every
// point by the same sine of its position along the width.
void Flag(QPainter& p, QPointF at, double w, double h, const ShipStyle& st) {
    // A waving cloth: top and bottom edges follow one sine.
    auto wave = [&](double t) { return std::sin(t * kPi * 1.6) * h * 0.12; };
    QPainterPath cloth;
    const int n = 16;
    cloth.moveTo(at);
    // Top edge from the hoist to the fly, then the bottom edge back again in 16 steps each, so the
    // bottom follows the same wave shifted down by h.
    for (int i = 1; i <= n; ++i) cloth.lineTo(at.x() + w * i / n, at.y() + wave(double(i) / n));
    for (int i = n; i >= 0; --i) cloth.lineTo(at.x() + w * i / n, at.y() + h + wave(double(i) / n));
    cloth.closeSubpath();
    p.save();
    switch (st.flag) {
    case ShipStyle::Flag::Skull:
        p.setPen(Pen(Rgb(20, 20, 20), 0.6));
        p.setBrush(Rgb(12, 12, 14));
        p.drawPath(cloth);
        // The skull's centre follows the cloth's wave at mid-width, and its size is 95 percent of
        // the cloth height.
        SkullAndBones(p, QPointF(at.x() + w * 0.5, at.y() + h * 0.5 + wave(0.5)), h * 0.95,
                      Rgb(250, 250, 245), Rgb(12, 12, 14));
        break;
    case ShipStyle::Flag::Ensign: {
        // White cloth with a blue saltire: the navy's ensign.
        p.setPen(Pen(Rgb(120, 130, 150), 0.5));
        p.setBrush(Rgb(250, 250, 252));
        p.drawPath(cloth);
        // Clipping to the cloth keeps the wide saltire strokes from spilling past the waving
        // edges.
        p.setClipPath(cloth);
        p.setPen(Pen(Rgb(30, 70, 170), h * 0.2, Qt::FlatCap));
        const QPointF tl = at, tr(at.x() + w, at.y() + wave(1)), bl(at.x(), at.y() + h),
                      br(at.x() + w, at.y() + h + wave(1));
        p.drawLine(tl, br);
        p.drawLine(bl, tr);
        break;
    }
    case ShipStyle::Flag::Pennant:
        p.setPen(Qt::NoPen);
        p.setBrush(st.pennant);
        // A plain triangle with its point at mid-height. It does not follow the wave.
        p.drawPath(Polygon({at, {at.x() + w, at.y() + h * 0.5}, {at.x(), at.y() + h}}));
        break;
    }
    p.restore();
}

// Draws in the 100-unit box with the bow at the right. Masts and sails come first, then the flag,
// hull and foam, so each later layer covers the earlier one's overlap.
void Ship(QPainter& p, const ShipStyle& st, Rng& rng) {
    // Masts and their sails first: the hull covers their feet.
    std::vector<double> mastX, mastTop;
    // Index 1 of the three-mast layout, or the single mast, is the main mast: highest top and
    // carries the flag.
    if (st.masts == 3) {
        mastX = {32, 53, 73};
        mastTop = {14, 5, 16};
    } else if (st.masts == 2) {
        mastX = {40, 66};
        mastTop = {8, 14};
    } else {
        mastX = {52};
        mastTop = {8};
    }
    // Jib from the foremast to the bowsprit.
    p.setPen(Pen(WithAlpha(st.sailShade.darker(130), 200), 0.5));
    p.setBrush(Along({84, 30}, {96, 46}, {{0, st.sail}, {1, st.sailShade}}));
    // mastX.back() is the mast nearest the bow, since the layouts are listed from stern to bow.
    p.drawPath(Polygon({{mastX.back() + 1.5, mastTop.back() + 6}, {97, 44}, {mastX.back() + 3, 50}}));
    p.setPen(Pen(st.wood, 1.6, Qt::FlatCap));
    p.drawLine(QPointF(86, 55), QPointF(99, 43));  // bowsprit

    for (size_t m = 0; m < mastX.size(); ++m) {
        const double x = mastX[m], top = mastTop[m];
        p.setPen(Pen(st.wood.darker(120), 1.8, Qt::FlatCap));
        // The main mast's line starts 5 units above its top, leaving room for the flag's staff.
        p.drawLine(QPointF(x, top - (m == 1 || mastX.size() == 1 ? 5 : 0)), QPointF(x, 60));
        // Three square sails, widest at the bottom.
        const double span = 54 - (top + 3);
        const double tier = span / 3.0;
        const double widths[3] = {13, 17, 20};
        for (int t = 0; t < 3; ++t) {
            const double y0 = top + 3 + tier * t, y1 = y0 + tier - 1.2;
            // Fewer masts get 15 percent wider sails. The foot is 12 percent wider than the head.
            const double wt = widths[t] * (st.masts == 3 ? 1.0 : 1.15), wb = wt * 1.12;
            // The top tier (t = 0) keeps a whole foot even on a tattered ship.
            QPainterPath sail = SailPath(x, y0, y1, wt, wb, 3.0, st.tattered && t != 0, rng);
            p.setPen(Pen(st.sailShade.darker(125), 0.55));
            p.setBrush(Along({x - wb / 2, 0}, {x + wb / 2, 0},
                             {{0, st.sailShade}, {0.45, st.sail}, {1, st.sailShade}}));
            p.drawPath(sail);
            if (st.patches && ((m + t) % 3 == 1)) {
                p.setPen(Pen(st.sailShade.darker(150), 0.4));
                p.setBrush(st.sailShade.darker(112));
                p.drawRect(QRectF(x - wt * 0.3 + t, y0 + tier * 0.3, wt * 0.28, tier * 0.35));
            }
            p.setPen(Pen(st.wood.darker(120), 1.1));
            p.drawLine(QPointF(x - wt / 2 - 1, y0), QPointF(x + wt / 2 + 1, y0));  // yard
        }
        // Pennants on the masts that do not carry the flag.
        if (!(m == 1 || mastX.size() == 1) && st.flag == ShipStyle::Flag::Ensign) {
            p.setPen(Qt::NoPen);
            p.setBrush(Rgb(200, 40, 40));
            p.drawPath(Polygon({{x, top - 1}, {x + 10, top + 0.5}, {x, top + 2}}));
        }
    }
    // The flag at the main masthead.
    {
        // The same index the mast loop treats as the main mast.
        const size_t m = mastX.size() == 1 ? 0 : 1;
        const double fh = st.flag == ShipStyle::Flag::Pennant ? 6 : st.flagH;
        const double fw = st.flag == ShipStyle::Flag::Pennant ? 16 : st.flagW;
        Flag(p, QPointF(mastX[m] + 0.8, mastTop[m] - 5), fw, fh, st);
    }

    // Hull.
    QPainterPath hull;
    // The hull outline runs from the raised stern deck at the left, along the rail, up to the bow,
    // then round the keel back to the stern.
    hull.moveTo(6, 50);
    hull.lineTo(23, 50);
    hull.lineTo(25, 57);
    hull.lineTo(74, 57);
    hull.quadTo(85, 56, 92, 49);
    hull.lineTo(89, 59);
    hull.quadTo(84, 73, 72, 78);
    hull.lineTo(24, 78);
    hull.quadTo(10, 76, 8, 64);
    hull.closeSubpath();
    p.setPen(Pen(st.hullBottom.darker(140), 0.9));
    p.setBrush(Vertical(48, 78, {{0, st.hullTop}, {1, st.hullBottom}}));
    p.drawPath(hull);
    p.save();
    // The planks, wale, ports and windows are all clipped to the hull shape, so their straight
    // strokes can run past it.
    p.setClipPath(hull);
    // Planks.
    p.setPen(Pen(WithAlpha(st.hullBottom.darker(150), 120), 0.5));
    // Each plank line drops one unit from left to right, following the hull's slight tilt.
    for (double y = 67; y < 78; y += 3) p.drawLine(QPointF(5, y), QPointF(95, y - 1));
    // Wale with the gun ports.
    p.setPen(Qt::NoPen);
    p.setBrush(st.stripe);
    QPainterPath band;
    band.moveTo(4, 60);
    band.lineTo(88, 60);
    band.quadTo(91, 58, 93, 55);
    band.lineTo(92, 59);
    band.quadTo(90, 64, 86, 65);
    band.lineTo(4, 65);
    band.closeSubpath();
    p.drawPath(band);
    p.setBrush(st.port);
    for (int i = 0; i < st.ports; ++i) {
        // Ports are spread over 52 units starting at x = 28 and centred on each slot by the -1.8.
        // With 7 ports the spacing is 8.67, from 26.2 to 78.2. max(1, ...) keeps the divisor
        // non-zero for a single port.
        const double x = 28 + i * (52.0 / std::max(1, st.ports - 1)) - 1.8;
        p.drawRect(QRectF(x, 60.8, 3.6, 3.4));
    }
    // Rail highlight.
    p.setPen(Pen(WithAlpha(st.hullTop.lighter(160), 200), 0.8));
    p.drawLine(QPointF(25, 57.6), QPointF(74, 57.6));
    p.drawLine(QPointF(6, 50.6), QPointF(23, 50.6));
    // Stern windows.
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(255, 214, 110));
    for (int i = 0; i < 2; ++i) p.drawRect(QRectF(10 + i * 5, 53, 3, 2.5));
    p.restore();

    // Foam along the waterline and at the bow.
    p.setBrush(Qt::NoBrush);
    // Nine foam arcs 10 units apart along the waterline, each moved randomly by up to 2 across and
    // 1.2 up or down. That is two draws per arc.
    for (int i = 0; i < 9; ++i) {
        const double x = 6 + i * 10 + rng.Jitter(2), y = 77 + rng.Jitter(1.2);
        QPainterPath f;
        f.moveTo(x, y);
        f.quadTo(x + 6, y - 3.5, x + 12, y);
        p.setPen(Pen(WithAlpha(st.foam, 220), 1.6));
        p.drawPath(f);
    }
    p.setPen(Pen(WithAlpha(st.foam, 230), 1.8));
    QPainterPath bow;
    bow.moveTo(84, 76);
    bow.quadTo(90, 70, 96, 73);
    p.drawPath(bow);
}

// ---------------------------------------------------------------------------------------
// tarvik: the board's pieces (src/).

void WaveCrest(QPainter& p, double x, double y, double len, const QColor& c, double width) {
    // One arc rising 0.3 * len above the baseline and back down. The brush is cleared so only the
    // stroke shows.
    QPainterPath f;
    f.moveTo(x, y);
    f.quadTo(x + len / 2, y - len * 0.3, x + len, y);
    p.setPen(Pen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(f);
}

// Seed 101 belongs to this picture alone. The 100-unit scene is scaled by 0.95 to fill the 95 x 95
// output.
QImage FinishPicture() {
    Rng rng(101);
    return Render(95, 95, 4, Qt::black, [&](QPainter& p) {
        p.scale(0.95, 0.95);
        SeaStyle sea = kBoardSea;
        sea.top = Rgb(70, 170, 190);
        sea.bottom = Rgb(30, 110, 150);
        Sea(p, 100, 100, rng, sea);
        // Golden rings on the water round the buoy: the treasure is here.
        p.setBrush(Qt::NoBrush);
        // Drawn from the largest ring to the smallest, with alpha rising 70, 120, 170, so the ring
        // nearest the buoy is strongest.
        for (int i = 3; i >= 1; --i) {
            p.setPen(Pen(Rgb(255, 215, 80, 70 + 50 * (3 - i)), 2.2));
            p.drawEllipse(QPointF(40, 84), 12.0 + 10 * i, 4.0 + 3.2 * i);
        }
        // Buoy.
        p.setPen(Pen(Rgb(90, 20, 20), 0.8));
        p.setBrush(Radial({36, 78}, 14, {{0, Rgb(255, 110, 90)}, {1, Rgb(190, 30, 30)}}));
        QPainterPath buoy;
        buoy.moveTo(28, 82);
        buoy.quadTo(40, 66, 52, 82);
        buoy.quadTo(40, 90, 28, 82);
        p.drawPath(buoy);
        p.setPen(Pen(Rgb(245, 245, 245), 2.6, Qt::FlatCap));
        p.drawLine(QPointF(33, 76.5), QPointF(47, 76.5));
        // Pole.
        p.setPen(Pen(Rgb(70, 60, 55), 2.6));
        p.drawLine(QPointF(40, 76), QPointF(40, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(255, 210, 60));
        p.drawEllipse(QPointF(40, 6), 3, 3);
        // Chequered flag on a waving cloth: squares mapped through a sine.
        const int cols = 6, rows = 4;
        const double fx = 41, fy = 9, fw = 53, fh = 34;
        // Maps flag coordinates (u along, v down, both 0..1) to the picture. The wave grows with
        // u, so the cloth is still at the pole and ripples most at the fly. The whole cloth also
        // lifts by 3 units toward the fly.
        auto at = [&](double u, double v) {
            const double wave = std::sin(u * kPi * 1.7) * 4.0 * u;
            return QPointF(fx + u * fw, fy + v * fh + wave - u * 3.0);
        };
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const double u0 = double(c) / cols, u1 = double(c + 1) / cols;
                const double v0 = double(r) / rows, v1 = double(r + 1) / rows;
                QPainterPath sq;
                sq.moveTo(at(u0, v0));
                // Each square's top, right and bottom edges are cut into four segments so they
                // follow the wave. The left edge needs no steps, since the wave depends on u only
                // and that edge is straight.
                for (int k = 1; k <= 4; ++k) sq.lineTo(at(u0 + (u1 - u0) * k / 4, v0));
                for (int k = 0; k <= 4; ++k) sq.lineTo(at(u1, v0 + (v1 - v0) * k / 4));
                for (int k = 4; k >= 0; --k) sq.lineTo(at(u0 + (u1 - u0) * k / 4, v1));
                sq.closeSubpath();
                const bool dark = (r + c) % 2 == 0;
                // Brightness follows the cosine of the same wave phase, from 0.7 to 1.0, shading
                // the folds.
                const double shade = 0.85 + 0.15 * std::cos(u0 * kPi * 1.7);
                p.setPen(Qt::NoPen);
                p.setBrush(dark ? Rgb(Clamp255(20 * shade), Clamp255(20 * shade), Clamp255(24 * shade))
                                : Rgb(Clamp255(250 * shade), Clamp255(250 * shade), Clamp255(250 * shade)));
                p.drawPath(sq);
            }
        }
        QPainterPath outline;
        outline.moveTo(at(0, 0));
        // The outline traces the top edge in 24 steps, the fly in 8 and the bottom edge in 24. Its
        // left side is the straight closing edge along the pole.
        for (int k = 1; k <= 24; ++k) outline.lineTo(at(k / 24.0, 0));
        for (int k = 1; k <= 8; ++k) outline.lineTo(at(1, k / 8.0));
        for (int k = 23; k >= 0; --k) outline.lineTo(at(k / 24.0, 1));
        outline.closeSubpath();
        p.setPen(Pen(Rgb(40, 40, 40), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
        // A few sparkles.
        p.setPen(Pen(Rgb(255, 240, 160), 1.0));
        for (QPointF s : {QPointF(70, 70), QPointF(16, 64), QPointF(80, 88)}) {
            p.drawLine(s - QPointF(3, 0), s + QPointF(3, 0));
            p.drawLine(s - QPointF(0, 3), s + QPointF(0, 3));
        }
    });
}

// Seed 102. A three-masted ship under the Ensign flag on a darker copy of the board sea.
QImage EnemyPicture() {
    Rng rng(102);
    return Render(95, 95, 4, Qt::black, [&](QPainter& p) {
        p.scale(0.95, 0.95);
        SeaStyle sea = kBoardSea;
        sea.top = Rgb(48, 112, 160);
        sea.bottom = Rgb(18, 58, 110);
        Sea(p, 100, 100, rng, sea);
        ShipStyle st;
        st.hullTop = Rgb(38, 56, 104);
        st.hullBottom = Rgb(14, 22, 52);
        st.stripe = Rgb(222, 184, 70);
        st.port = Rgb(18, 18, 24);
        st.sail = Rgb(252, 252, 250);
        st.sailShade = Rgb(196, 204, 214);
        st.wood = Rgb(92, 70, 50);
        st.flag = ShipStyle::Flag::Ensign;
        st.ports = 7;
        // Moves the ship 8 units down, so its waterline near y = 76 sits lower in the picture.
        p.translate(0, 8);
        Ship(p, st, rng);
    });
}

// Seed 103. A pirate ship with a larger Skull flag, five ports and patched sails.
QImage PirateShipPicture() {
    Rng rng(103);
    return Render(95, 95, 4, Qt::black, [&](QPainter& p) {
        p.scale(0.95, 0.95);
        SeaStyle sea = kBoardSea;
        sea.top = Rgb(60, 150, 170);
        sea.bottom = Rgb(24, 90, 120);
        Sea(p, 100, 100, rng, sea);
        ShipStyle st;
        st.hullTop = Rgb(132, 84, 44);
        st.hullBottom = Rgb(64, 36, 20);
        st.stripe = Rgb(40, 26, 18);
        st.port = Rgb(10, 8, 8);
        st.sail = Rgb(236, 226, 200);
        st.sailShade = Rgb(176, 160, 130);
        st.wood = Rgb(80, 54, 34);
        st.flag = ShipStyle::Flag::Skull;
        st.ports = 5;
        st.patches = true;
        st.flagW = 25;
        st.flagH = 17;
        p.translate(0, 10);
        Ship(p, st, rng);
    });
}

// Islands: each one draws only itself and its surf, so the game's map can lay them on
// its own sea cells.
void Surf(QPainter& p, double cx, double cy, double rx, double ry, Rng& rng) {
    // A pale translucent halo a little larger than the island's ellipse, then 14 white arcs just
    // outside it. Each arc covers 0.32 of the 0.449 radians between arc starts, leaving small
    // gaps.
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(150, 215, 225, 120));
    p.drawEllipse(QPointF(cx, cy), rx + 5, ry + 3.5);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 14; ++i) {
        // Each arc's start is nudged by up to 0.1 radians. That is one Rng draw per arc.
        const double a0 = i * 2 * kPi / 14 + rng.Jitter(0.1);
        const double a1 = a0 + 0.32;
        QPainterPath arc;
        const int n = 6;
        for (int k = 0; k <= n; ++k) {
            const double a = a0 + (a1 - a0) * k / n;
            const QPointF pt(cx + (rx + 3) * std::cos(a), cy + (ry + 2) * std::sin(a));
            if (k == 0) arc.moveTo(pt); else arc.lineTo(pt);
        }
        p.setPen(Pen(Rgb(250, 252, 252, 220), 1.6));
        p.drawPath(arc);
    }
}

// foot and top are in the caller's coordinates, and size scales the trunk width, ring length and
// fronds. The trunk is a stroke outline around a quadratic curve, filled with a gradient and drawn
// with its own edge pen.
void Palm(QPainter& p, QPointF foot, QPointF top, double size, Rng& rng) {
    // Trunk: a tapered curve with rings.
    const QPointF mid = (foot + top) / 2 + QPointF((top.x() - foot.x()) * -0.35, 0);
    QPainterPath trunk;
    trunk.moveTo(foot);
    trunk.quadTo(mid, top);
    QPainterPathStroker stroker;
    stroker.setWidth(size * 0.09);
    stroker.setCapStyle(Qt::RoundCap);
    p.setPen(Pen(Rgb(70, 45, 25), 0.6));
    p.setBrush(Along(foot, top, {{0, Rgb(150, 104, 60)}, {1, Rgb(120, 84, 50)}}));
    p.drawPath(stroker.createStroke(trunk));
    p.setPen(Pen(Rgb(95, 62, 34), 0.7));
    // Seven rings at eighths along the trunk. angleAtPercent is in degrees, counter-clockwise with
    // y pointing down, so (sin, cos) is perpendicular to the trunk there.
    for (int i = 1; i < 8; ++i) {
        const QPointF pt = trunk.pointAtPercent(i / 8.0);
        const double ang = trunk.angleAtPercent(i / 8.0) * kPi / 180.0;
        const QPointF n(std::sin(ang), std::cos(ang));
        p.drawLine(pt - n * size * 0.045, pt + n * size * 0.045);
    }
    // Fronds.
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        // Seven angles spread from -pi (left) through -pi/2 (up) to 0 (right), each jittered by up
        // to 0.12. Tips are then pushed down by 0.35 of their length, so the fronds droop.
        const double a = -kPi + i * kPi / (fronds - 1) + rng.Jitter(0.12);
        const double len = size * rng.Range(0.26, 0.34);
        const QPointF tip = top + QPointF(std::cos(a) * len, std::sin(a) * len * 0.6 + len * 0.35);
        const QPointF ctrl = top + QPointF(std::cos(a) * len * 0.6, std::sin(a) * len * 0.6 - len * 0.15);
        // Sideways offset of 16 percent of the frond's length. The two quadratic halves bow out by
        // n and by -0.4 n, giving each frond a lopsided leaf.
        const QPointF n = QPointF(-(tip - top).y(), (tip - top).x()) * (0.16);
        QPainterPath leaf;
        leaf.moveTo(top);
        leaf.quadTo(ctrl + n, tip);
        leaf.quadTo(ctrl - n * 0.4, top);
        p.setPen(Pen(Rgb(20, 80, 30), 0.5));
        p.setBrush(Along(top, tip, {{0, Rgb(40, 130, 45)}, {1, Rgb(120, 190, 60)}}));
        p.drawPath(leaf);
        p.setPen(Pen(Rgb(25, 90, 30), 0.5));
        QPainterPath rib;
        rib.moveTo(top);
        rib.quadTo(ctrl, tip);
        p.drawPath(rib);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(110, 70, 30));
    for (int i = 0; i < 3; ++i) p.drawEllipse(top + QPointF(-2.2 + i * 2.2, 2.5 + (i % 2)), 1.8, 1.8);
}

// Two palms of different size lean in opposite directions over a sand ellipse. They take their Rng
// draws after Surf's.
void PalmIsland(QPainter& p, Rng& rng) {
    Surf(p, 50, 72, 38, 14, rng);
    p.setPen(Pen(Rgb(190, 160, 100), 0.7));
    p.setBrush(Radial({45, 66}, 40, {{0, Rgb(250, 232, 168)}, {1, Rgb(214, 182, 112)}}));
    p.drawEllipse(QPointF(50, 71), 37, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(110, 170, 70));
    p.drawEllipse(QPointF(52, 68), 18, 6);
    p.setBrush(Rgb(80, 140, 50));
    p.drawEllipse(QPointF(46, 69), 9, 3.5);
    Palm(p, {46, 70}, {33, 26}, 80, rng);
    Palm(p, {56, 70}, {68, 36}, 66, rng);
    // A little chest in the sand.
    p.setPen(Pen(Rgb(70, 40, 20), 0.6));
    p.setBrush(Rgb(160, 100, 40));
    p.drawRect(QRectF(70, 70, 8, 5));
    p.setBrush(Rgb(230, 190, 60));
    p.drawRect(QRectF(73, 71.5, 2, 2));
}

// The gradient runs corner to corner across the polygon's bounding box, so each rock is lit from
// its upper left whatever its shape.
void Rock(QPainter& p, std::initializer_list<QPointF> outline, const QColor& base) {
    QPainterPath path = Polygon(outline);
    const QRectF b = path.boundingRect();
    p.setPen(Pen(base.darker(170), 0.8));
    p.setBrush(Along(QPointF(b.left(), b.top()), QPointF(b.right(), b.bottom()),
                     {{0, base.lighter(150)}, {0.5, base}, {1, base.darker(160)}}));
    p.drawPath(path);
}

// Four overlapping rocks, drawn back to front, over surf. The cracks and highlights are fixed
// lines; only the surf and the breakers use the Rng.
void RockyIsland(QPainter& p, Rng& rng) {
    Surf(p, 50, 76, 40, 11, rng);
    const QColor grey = Rgb(128, 126, 130);
    Rock(p, {{14, 80}, {20, 58}, {28, 52}, {34, 60}, {38, 80}}, grey.darker(110));
    Rock(p, {{28, 80}, {36, 42}, {46, 18}, {54, 24}, {60, 40}, {66, 52}, {70, 80}}, grey);
    Rock(p, {{58, 80}, {64, 56}, {74, 46}, {82, 58}, {88, 80}}, grey.darker(115));
    Rock(p, {{40, 82}, {44, 66}, {52, 62}, {58, 70}, {60, 82}}, grey.lighter(110));
    // Cracks and ledges.
    p.setPen(Pen(Rgb(60, 58, 64), 0.8));
    p.drawLine(QPointF(46, 22), QPointF(42, 40));
    p.drawLine(QPointF(42, 40), QPointF(47, 52));
    p.drawLine(QPointF(56, 34), QPointF(60, 50));
    p.drawLine(QPointF(74, 50), QPointF(72, 64));
    p.setPen(Pen(Rgb(220, 220, 225, 200), 0.8));
    p.drawLine(QPointF(45, 20), QPointF(38, 40));
    p.drawLine(QPointF(73, 48), QPointF(66, 58));
    // Moss.
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(90, 130, 70, 200));
    p.drawEllipse(QPointF(33, 60), 4, 2);
    p.drawEllipse(QPointF(62, 48), 3.5, 1.8);
    // Breakers at the foot.
    for (int i = 0; i < 10; ++i)
        WaveCrest(p, 12 + i * 7.5 + rng.Jitter(1.5), 82 + rng.Jitter(1.5), 8, Rgb(255, 255, 255, 230), 1.8);
    // A gull.
    p.setPen(Pen(Rgb(245, 245, 245), 1.4));
    QPainterPath gull;
    gull.moveTo(74, 18);
    gull.quadTo(78, 13, 81, 18);
    gull.quadTo(84, 13, 88, 17);
    p.drawPath(gull);
}

void Volcano(QPainter& p, Rng& rng) {
    Surf(p, 50, 80, 42, 9, rng);
    // Smoke first, behind the cone.
    p.setPen(Qt::NoPen);
    // Nine puffs from the crater up and to the left, growing from radius 6 to 13. Each takes one
    // Rng draw for its sideways jitter.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const QPointF c(50 - 22 * t + rng.Jitter(2), 22 - 20 * t);
        const double r = 6 + 7 * t;
        p.setBrush(Radial(c, r, {{0, Rgb(120, 116, 116, 220)}, {1, Rgb(90, 86, 86, 0)}}));
        p.drawEllipse(c, r, r * 0.85);
    }
    QPainterPath cone;
    cone.moveTo(6, 82);
    cone.quadTo(28, 66, 38, 30);
    cone.quadTo(50, 25, 62, 30);
    cone.quadTo(72, 66, 94, 82);
    cone.closeSubpath();
    p.setPen(Pen(Rgb(40, 30, 28), 0.8));
    p.setBrush(Along({20, 30}, {85, 82}, {{0, Rgb(140, 112, 96)}, {0.5, Rgb(98, 78, 70)}, {1, Rgb(52, 42, 40)}}));
    p.drawPath(cone);
    // Green foot.
    p.save();
    // The green foot and the lava streams are clipped to the cone, so their ellipses and strokes
    // show only on the mountain.
    p.setClipPath(cone);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(72, 130, 58));
    p.drawEllipse(QPointF(50, 88), 48, 14);
    p.setBrush(Rgb(96, 156, 70));
    p.drawEllipse(QPointF(36, 88), 28, 11);
    // Lava streams.
    for (const auto& stream : {std::vector<QPointF>{{46, 30}, {42, 42}, {44, 52}, {38, 64}},
                               std::vector<QPointF>{{56, 30}, {60, 40}, {58, 50}, {64, 62}}}) {
        QPainterPath lava;
        lava.moveTo(stream[0]);
        lava.cubicTo(stream[1], stream[2], stream[3]);
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(Rgb(255, 90, 20, 160), 4.0));
        p.drawPath(lava);
        p.setPen(Pen(Rgb(255, 200, 60), 1.6));
        p.drawPath(lava);
    }
    p.restore();
    // Crater glow.
    p.setPen(Qt::NoPen);
    p.setBrush(Radial({50, 29}, 14, {{0, Rgb(255, 240, 120, 255)}, {0.4, Rgb(255, 120, 30, 200)}, {1, Rgb(255, 60, 0, 0)}}));
    p.drawEllipse(QPointF(50, 29), 14, 8);
    p.setBrush(Rgb(255, 150, 40));
    p.drawEllipse(QPointF(50, 29), 11, 2.8);
    // Sparks.
    p.setBrush(Rgb(255, 200, 80));
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(50 + rng.Jitter(9), 22 - rng.Range(0, 10)), 1.0, 1.0);
}

// The shallows are drawn before the surf and the sand bank after it, so the bank covers the inner
// part of the surf.
void SandbankWreck(QPainter& p, Rng& rng) {
    // Shallows, then the long low bank.
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(120, 210, 210, 170));
    p.drawEllipse(QPointF(50, 74), 48, 15);
    Surf(p, 50, 74, 44, 10, rng);
    p.setPen(Pen(Rgb(200, 178, 120), 0.7));
    p.setBrush(Vertical(64, 84, {{0, Rgb(250, 236, 186)}, {1, Rgb(218, 192, 132)}}));
    p.drawEllipse(QPointF(50, 74), 43, 9);
    // The wreck: a broken hull lying on its side, ribs showing.
    QPainterPath hull;
    hull.moveTo(22, 72);
    hull.quadTo(30, 80, 52, 78);
    hull.lineTo(70, 74);
    hull.lineTo(66, 62);
    hull.lineTo(60, 66);
    hull.lineTo(54, 58);
    hull.lineTo(48, 64);
    hull.lineTo(40, 60);
    hull.lineTo(34, 66);
    hull.quadTo(26, 66, 22, 72);
    hull.closeSubpath();
    p.setPen(Pen(Rgb(50, 30, 18), 0.8));
    p.setBrush(Vertical(58, 80, {{0, Rgb(130, 88, 50)}, {1, Rgb(78, 50, 30)}}));
    p.drawPath(hull);
    p.setPen(Pen(Rgb(60, 38, 22), 0.5));
    // Planks slope down by 4 units from right to left, following the wreck's tilt. They are not
    // clipped, so they may cross the hull's ragged upper edge.
    for (double y = 66; y < 80; y += 2.8) p.drawLine(QPointF(24, y + 4), QPointF(70, y));
    // Ribs.
    p.setPen(Pen(Rgb(96, 66, 40), 1.8));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QPainterPath rib;
        const double x = 42 + i * 6;
        rib.moveTo(x, 66);
        rib.quadTo(x - 2, 56, x + 3, 50 + i);
        p.drawPath(rib);
    }
    // Broken mast leaning out, with a torn sail.
    p.setPen(Pen(Rgb(88, 62, 40), 2.2));
    p.drawLine(QPointF(40, 66), QPointF(24, 24));
    p.setPen(Pen(Rgb(88, 62, 40), 1.4));
    p.drawLine(QPointF(30, 40), QPointF(16, 46));
    p.setPen(Pen(Rgb(170, 160, 140), 0.5));
    p.setBrush(Rgb(228, 220, 200));
    p.drawPath(Polygon({{27, 32}, {36, 52}, {30, 50}, {33, 58}, {26, 52}, {24, 56}, {22, 40}}));
    // Seaweed and a starfish.
    p.setPen(Pen(Rgb(60, 120, 60), 1.0));
    p.drawLine(QPointF(74, 74), QPointF(78, 70));
    p.drawLine(QPointF(76, 75), QPointF(81, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(240, 120, 60));
    QPainterPath star;
    // Ten points alternating radius 3.4 and 1.4, starting straight up, make a five-armed star.
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? 1.4 : 3.4;
        const QPointF pt(84 + r * std::cos(a), 77 + r * std::sin(a));
        if (i == 0) star.moveTo(pt); else star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
}

// A dark mound cut into a beach ellipse, then 46 random crowns clipped to the mound, then two
// palms and a parrot on top.
void JungleIsland(QPainter& p, Rng& rng) {
    Surf(p, 50, 78, 44, 12, rng);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(236, 214, 150));
    p.drawEllipse(QPointF(50, 78), 44, 11);
    QPainterPath mound;
    mound.moveTo(8, 80);
    mound.cubicTo(10, 40, 40, 18, 56, 20);
    mound.cubicTo(80, 22, 94, 50, 92, 80);
    mound.closeSubpath();
    p.setPen(Pen(Rgb(20, 60, 20), 0.8));
    p.setBrush(Rgb(34, 92, 36));
    p.drawPath(mound);
    // Tree crowns, darker below, lit from the upper left.
    p.save();
    p.setClipPath(mound);
    for (int i = 0; i < 46; ++i) {
        const double x = rng.Range(8, 92), y = rng.Range(18, 82), r = rng.Range(5, 10);
        // lift is 1 at the mound's top (y = 18) and 0 at y = 82. At y = 50 it is 0.5, giving a
        // base green of 125 before jitter, so crowns lighten toward the top.
        const double lift = 1.0 - (y - 18) / 64.0;
        const QColor c = Rgb(Clamp255(30 + 40 * lift + rng.Jitter(10)), Clamp255(90 + 70 * lift + rng.Jitter(15)),
                             Clamp255(30 + 20 * lift + rng.Jitter(8)));
        p.setPen(Pen(c.darker(150), 0.5));
        p.setBrush(Radial(QPointF(x - r * 0.35, y - r * 0.35), r * 1.2, {{0, c.lighter(135)}, {1, c.darker(115)}}));
        p.drawEllipse(QPointF(x, y), r, r * 0.85);
    }
    p.restore();
    // Palms above the canopy and a bright parrot.
    Palm(p, {24, 50}, {18, 26}, 44, rng);
    Palm(p, {74, 44}, {82, 22}, 46, rng);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(230, 40, 40));
    p.drawEllipse(QPointF(58, 40), 2.2, 3.2);
    p.setBrush(Rgb(250, 210, 40));
    p.drawEllipse(QPointF(58.6, 37.6), 1.1, 1.1);
}

void LighthouseIslet(QPainter& p, Rng& rng) {
    // Beams behind everything.
    p.setPen(Qt::NoPen);
    // Two fading triangles from the lantern at (50, 16), one reaching each edge of the box, drawn
    // before the surf, rock and tower.
    p.setBrush(Along({50, 16}, {0, 8}, {{0, Rgb(255, 245, 170, 210)}, {1, Rgb(255, 245, 170, 0)}}));
    p.drawPath(Polygon({{50, 16}, {0, 0}, {0, 22}}));
    p.setBrush(Along({50, 16}, {100, 8}, {{0, Rgb(255, 245, 170, 210)}, {1, Rgb(255, 245, 170, 0)}}));
    p.drawPath(Polygon({{50, 16}, {100, 2}, {100, 26}}));
    Surf(p, 50, 80, 34, 9, rng);
    // Rock.
    Rock(p, {{18, 84}, {22, 72}, {32, 64}, {46, 60}, {62, 62}, {74, 68}, {82, 84}}, Rgb(112, 100, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(90, 140, 70, 220));
    p.drawEllipse(QPointF(30, 68), 6, 2.5);
    p.drawEllipse(QPointF(70, 70), 5, 2.2);
    // Tower, red and white bands.
    QPainterPath tower = Polygon({{41, 68}, {59, 68}, {55, 22}, {45, 22}});
    p.save();
    p.setClipPath(tower);
    for (int i = 0; i < 5; ++i) {
        p.fillRect(QRectF(30, 22 + i * 9.2, 40, 9.2), i % 2 ? Rgb(245, 245, 240) : Rgb(210, 40, 40));
    }
    p.fillRect(QRectF(50, 20, 12, 50), Rgb(0, 0, 0, 45));  // shade on the right
    p.restore();
    p.setPen(Pen(Rgb(80, 30, 30), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tower);
    // Door.
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(60, 40, 30));
    p.drawRoundedRect(QRectF(48, 60, 4, 8), 2, 2);
    // Gallery, lantern, roof.
    p.setBrush(Rgb(40, 40, 46));
    p.drawRect(QRectF(42, 20, 16, 3));
    p.setBrush(Radial({50, 16}, 9, {{0, Rgb(255, 255, 220)}, {1, Rgb(255, 210, 60)}}));
    p.drawRect(QRectF(45.5, 12, 9, 8));
    p.setPen(Pen(Rgb(40, 40, 46), 0.8));
    p.drawLine(QPointF(50, 12), QPointF(50, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(180, 30, 30));
    p.drawPath(Polygon({{43.5, 12.5}, {50, 5}, {56.5, 12.5}}));
    p.setBrush(Rgb(40, 40, 46));
    p.drawEllipse(QPointF(50, 5), 1.3, 1.3);
    for (int i = 0; i < 8; ++i)
        WaveCrest(p, 16 + i * 9 + rng.Jitter(1.5), 86 + rng.Jitter(1.2), 8, Rgb(255, 255, 255, 230), 1.6);
}

using IslandArt = void (*)(QPainter&, Rng&);
// Shared by the board's island pictures (index n - 1) and the game map (index i % 6).
const IslandArt kIslands[6] = {PalmIsland, RockyIsland, Volcano, SandbankWreck, JungleIsland, LighthouseIslet};

// n must be 1..6, since it indexes kIslands directly. The seed 200 + n gives each island its own
// sequence, shared by the sea and the island.
QImage IslandPicture(int n) {
    Rng rng(200 + n);
    return Render(94, 94, 4, Qt::black, [&](QPainter& p) {
        p.scale(0.94, 0.94);
        Sea(p, 100, 100, rng, kBoardSea);
        kIslands[n - 1](p, rng);
    });
}

// ---------------------------------------------------------------------------------------
// tarvik: the windows' pictures.

// White with red lines 3 px wide every 97 px: the cells of the board beneath. The lines
// stop at the last one, so the two columns at the right and the bottom row stay white; the
// window keys out the bottom-left pixel's colour, which must therefore be the white.
QImage GridPicture() {
    // lastX = 972 and lastY = 681 are the last pixels of the last lines. Lines cover every x with
    // x % 97 in 0..2, so each cell leaves 94 white pixels between lines.
    QImage img(975, 683, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb red = qRgb(237, 27, 36);
    const int lastX = 97 * 10 + 2, lastY = 97 * 7 + 2;
    for (int y = 0; y <= lastY; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        // x and y stop at lastX and lastY. Columns 973 and 974 and row 682 stay white, which makes
        // the bottom-left pixel (0, 682) white.
        const bool onRow = y % 97 <= 2;
        for (int x = 0; x <= lastX; ++x) {
            const bool onCol = x % 97 <= 2;
            if (onRow || onCol) row[x] = red;
        }
    }
    // Guards the rule in the comment above: the window's key colour must come out white.
    if (img.pixel(0, img.height() - 1) != qRgb(255, 255, 255)) Fail("the grid's bottom-left pixel is not white");
    return img;
}

// A figure of the shipwrecked crew: a body, a head and limbs, all in our own shapes.
struct Limb {
    QPointF from, to;
};

// Limb ends and hip and shoulder are absolute picture coordinates. s scales only line widths and
// head size. The draw order is legs, body, arms, head, so the head covers the shoulder.
void Sailor(QPainter& p, QPointF hip, QPointF shoulder, std::vector<Limb> arms, std::vector<Limb> legs,
            const QColor& shirt, double s) {
    const QColor skin = Rgb(206, 146, 104), skinDark = Rgb(150, 96, 66), trousers = Rgb(54, 46, 52);
    // Each limb is a darker wide stroke under a narrower one, leaving an outline about one pixel
    // wide at s = 1.
    for (const Limb& l : legs) {
        p.setPen(Pen(trousers.darker(130), 8.5 * s));
        p.drawLine(l.from, l.to);
        p.setPen(Pen(trousers, 6.5 * s));
        p.drawLine(l.from, l.to);
    }
    p.setPen(Pen(shirt.darker(160), 17 * s));
    p.drawLine(hip, shoulder);
    p.setPen(Pen(shirt, 14.5 * s));
    p.drawLine(hip, shoulder);
    p.setPen(Pen(shirt.lighter(125), 4 * s));
    const QPointF d = shoulder - hip;
    // Unit normal to the body. The light stripe is set 3.5 * s to one side and trimmed at both
    // ends to read as a fold in the shirt.
    const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
    p.drawLine(hip + n * 3.5 * s + d * 0.15, shoulder + n * 3.5 * s - d * 0.1);
    for (const Limb& l : arms) {
        p.setPen(Pen(shirt.darker(150), 7.5 * s));
        p.drawLine(l.from, l.to);
        p.setPen(Pen(shirt, 5.5 * s));
        // The sleeve covers the upper half of an arm and bare skin the lower half, over the dark
        // outline stroke.
        p.drawLine(l.from, (l.from + l.to) / 2);
        p.setPen(Pen(skin, 5.5 * s));
        p.drawLine((l.from + l.to) / 2, l.to);
    }
    // The head sits 10 * s beyond the shoulder, along the hip-to-shoulder direction, so it follows
    // the body's lean.
    const QPointF head = shoulder + d / std::hypot(d.x(), d.y()) * 10 * s;
    p.setPen(Pen(skinDark, 1.2 * s));
    p.setBrush(Radial(head - QPointF(2 * s, 2 * s), 9 * s, {{0, skin.lighter(115)}, {1, skin.darker(110)}}));
    p.drawEllipse(head, 7.2 * s, 7.8 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(40, 28, 22));
    // drawChord takes angles in sixteenths of a degree. 0 to 180 * 16 is the upper half of a box
    // over the head, which gives the hair.
    p.drawChord(QRectF(head.x() - 7.4 * s, head.y() - 8 * s, 14.8 * s, 12 * s), 0, 180 * 16);
}

// Angle of the brush strokes: the sky and the sea lie flat, the great wave's face rises,
// its back falls away.
double StrokeAngle(int x, int y, const QImage& waveMask, Rng& rng) {
    // The mask from BackgroundPainting is white inside the wave and black elsewhere. Angles are in
    // radians with y pointing down, so a negative angle rises to the right.
    const bool inWave = qGray(waveMask.pixel(x, y)) > 128;
    if (inWave) {
        // Past x = 1330, the top of the crest line, strokes fall away at about 0.45 radians.
        if (x > 1330) return 0.45 + rng.Jitter(0.25);
        // On the face the strokes steepen with height: -0.55 at y >= 900, -1.15 at y <= 400. At y
        // = 650: (900 - 650) / 500 = 0.5, giving -0.85.
        const double rise = -0.55 - 0.6 * std::clamp((900.0 - y) / 500.0, 0.0, 1.0);
        return rise + rng.Jitter(0.25);
    }
    // y = 610 is the painting's horizon. The sky gets a slight tilt and the sea lies flat, both
    // with jitter.
    if (y < 610) return -0.04 + rng.Jitter(0.14);
    return rng.Jitter(0.1);
}

// Paints over a picture with short strokes, each in the colour found under it: what was
// drawn with clean edges comes out looking painted by hand.
void Brush(QImage& img, Rng& rng, int count, double lenLo, double lenHi, double wLo, double wHi, int alpha,
           const std::function<double(int, int)>& angleAt) {
    // Colours are sampled from a copy taken before any stroke, so strokes pick up the underlying
    // picture and not each other.
    const QImage base = img.copy();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < count; ++i) {
        // Each stroke takes x and y from rng, then whatever angleAt draws, then length, three
        // colour jitters and width. This fixed order is what makes the result repeat from run to
        // run.
        const int x = rng.Below(img.width()), y = rng.Below(img.height());
        const QColor c = base.pixelColor(x, y);
        const double a = angleAt(x, y);
        const double len = rng.Range(lenLo, lenHi);
        const QPointF d(std::cos(a) * len / 2, std::sin(a) * len / 2);
        // Up to nine levels of jitter per channel keeps neighbouring strokes slightly different
        // without leaving the sampled colour.
        const int j = 9;
        const QColor stroke = Rgb(Clamp255(c.red() + rng.Jitter(j)), Clamp255(c.green() + rng.Jitter(j)),
                                  Clamp255(c.blue() + rng.Jitter(j)), alpha);
        p.setPen(Pen(stroke, rng.Range(wLo, wHi)));
        p.drawLine(QPointF(x, y) - d, QPointF(x, y) + d);
    }
}

// Layers in order: sky, sun glow, clouds, rays, sun disc, sea, sun road, swells, the great wave,
// foam, a broad brush pass, the wreck and crew, then a fine brush pass. Seed 301 is shared by all
// of them, so their order fixes every random draw.
QImage BackgroundPainting() {
    const int W = 1680, H = 1050;
    const double horizon = 610;
    Rng rng(301);
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);

    // The same outline fills the wave and builds the mask that StrokeAngle reads.
    QPainterPath wave;
    wave.moveTo(640, 930);
    wave.cubicTo(880, 900, 1060, 720, 1110, 540);
    wave.cubicTo(1135, 440, 1100, 380, 1040, 362);
    wave.cubicTo(990, 348, 975, 300, 1030, 276);
    wave.cubicTo(1110, 238, 1240, 226, 1330, 262);
    wave.cubicTo(1450, 312, 1560, 420, 1680, 470);
    wave.lineTo(1680, 1050);
    wave.lineTo(640, 1050);
    wave.closeSubpath();
    // Painted with a fresh painter, without antialiasing, so the mask is only black and white and
    // the test at 128 in StrokeAngle is exact.
    QImage waveMask(W, H, QImage::Format_RGB32);
    waveMask.fill(Qt::black);
    {
        QPainter m(&waveMask);
        m.fillPath(wave, Qt::white);
    }

    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        // Sky, from a burnt orange aloft to a pale yellow glare at the horizon.
        p.fillRect(QRectF(0, 0, W, horizon + 20),
                   Vertical(0, horizon, {{0, Rgb(128, 42, 26)}, {0.22, Rgb(192, 80, 34)}, {0.5, Rgb(236, 142, 50)},
                                         {0.8, Rgb(252, 198, 96)}, {1, Rgb(255, 226, 146)}}));
        const QPointF sun(560, 500);
        p.setBrush(Radial(sun, 620, {{0, Rgb(255, 250, 214, 240)}, {0.22, Rgb(255, 230, 140, 170)},
                                     {0.6, Rgb(255, 190, 90, 60)}, {1, Rgb(255, 170, 60, 0)}}));
        p.drawEllipse(sun, 620, 620);
        // Storm clouds: clusters of soft blobs, dark away from the sun, lit at the edges.
        for (int cl = 0; cl < 18; ++cl) {
            // Each of the 18 clouds is a cluster of 36 blobs spread widely across and 0.22 as much
            // vertically, so clusters come out wide and flat.
            const double cx = rng.Range(-120, W + 120), cy = rng.Range(10, 420), spread = rng.Range(140, 340);
            // Distance from the sun, with the vertical gap weighted 1.6 and divided by 900. At 0
            // the cloud takes the warm colour, at 1 or more the dark red one.
            const double dist = std::hypot(cx - sun.x(), (cy - sun.y()) * 1.6) / 900.0;
            const QColor dark = Mix(Rgb(200, 110, 60), Rgb(92, 30, 26), std::clamp(dist, 0.0, 1.0));
            for (int b = 0; b < 36; ++b) {
                const double bx = cx + rng.Jitter(spread), by = cy + rng.Jitter(spread * 0.22);
                const double r = rng.Range(30, 90);
                p.setBrush(Radial(QPointF(bx, by), r * 1.6, {{0, WithAlpha(dark, 70)}, {1, WithAlpha(dark, 0)}}));
                p.drawEllipse(QPointF(bx, by), r * 1.6, r * 0.7);
                if (rng.Uni() < 0.35) {
                    // Unit vector toward the sun. max(1, ...) keeps the division finite for a blob
                    // centred on the sun. The lit patch is set 0.7 r toward the sun.
                    const QPointF toSun = (sun - QPointF(bx, by)) / std::max(1.0, std::hypot(sun.x() - bx, sun.y() - by));
                    const QPointF lit = QPointF(bx, by) + toSun * r * 0.7;
                    p.setBrush(Radial(lit, r, {{0, Rgb(255, 206, 120, 60)}, {1, Rgb(255, 206, 120, 0)}}));
                    p.drawEllipse(lit, r * 1.2, r * 0.45);
                }
            }
        }
        // Shafts of light through the clouds.
        for (int i = 0; i < 6; ++i) {
            // Six thin wedges fan out between about -2.7 and -0.8 radians, the upper left to upper
            // right of the sun. They are 1400 long, enough to reach past the edges.
            const double a = -2.7 + i * 0.38 + rng.Jitter(0.1), spread = rng.Range(0.02, 0.06);
            QPainterPath ray = Polygon({sun, sun + QPointF(std::cos(a - spread), std::sin(a - spread)) * 1400,
                                        sun + QPointF(std::cos(a + spread), std::sin(a + spread)) * 1400});
            p.setBrush(Radial(sun, 900, {{0, Rgb(255, 240, 170, 34)}, {1, Rgb(255, 240, 170, 0)}}));
            p.drawPath(ray);
        }
        p.setBrush(Radial(sun, 60, {{0, Rgb(255, 253, 235, 230)}, {0.7, Rgb(255, 246, 200, 160)}, {1, Rgb(255, 240, 180, 0)}}));
        p.drawEllipse(sun, 60, 60);

        // Sea: glare at the horizon, deep green in front.
        p.fillRect(QRectF(0, horizon, W, H - horizon),
                   Vertical(horizon, H, {{0, Rgb(190, 170, 96)}, {0.18, Rgb(96, 124, 80)}, {0.5, Rgb(36, 88, 68)},
                                         {1, Rgb(12, 48, 44)}}));
        // The sun's road on the water.
        for (int i = 0; i < 900; ++i) {
            // Raising Uni() to the power 1.6 packs the glints toward the horizon. The spread
            // across x and the length grow toward the viewer.
            const double y = horizon + std::pow(rng.Uni(), 1.6) * (H - horizon);
            const double spread = 40 + (y - horizon) * 0.5;
            const double x = sun.x() + rng.Jitter(spread) * rng.Uni();
            const double len = rng.Range(10, 40) * (1 + (y - horizon) / 300);
            // Alpha falls from 200 at the horizon. The divisor is 40 larger than the sea's height,
            // so the bottom rows keep about 17 and do not vanish.
            const int a = Clamp255(200 * (1 - (y - horizon) / (H - horizon + 40)));
            p.setPen(Pen(Rgb(255, 236, 160, a), rng.Range(1.5, 4)));
            p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
        }
        // Swells: lit crests over dark troughs, growing towards us.
        for (double y = horizon + 6; y < H + 40;) {
            // depth runs from 0 at the horizon to 1 at the bottom. At the top, amp is 3 and rows 5
            // apart; at the bottom, amp is 33 and rows 31 apart. Rows continue 40 below the
            // picture so the nearest swells reach the edge.
            const double depth = (y - horizon) / (H - horizon);
            const double amp = 3 + 30 * depth * depth, step = 5 + 26 * depth;
            for (double x = rng.Range(-200, 0); x < W; x += rng.Range(80, 200) * (0.4 + depth)) {
                const double len = rng.Range(90, 260) * (0.35 + depth);
                QPainterPath crest;
                crest.moveTo(x, y);
                crest.cubicTo(x + len * 0.3, y - amp, x + len * 0.55, y - amp, x + len, y + amp * 0.2);
                QPainterPath body = crest;
                body.lineTo(x + len, y + amp * 1.4);
                body.quadTo(x + len * 0.5, y + amp * 0.6, x, y + amp * 1.2);
                body.closeSubpath();
                p.setPen(Qt::NoPen);
                p.setBrush(WithAlpha(Mix(Rgb(40, 96, 72), Rgb(8, 36, 34), depth), 150));
                p.drawPath(body);
                p.setBrush(Qt::NoBrush);
                const QColor lit = Mix(Rgb(210, 200, 120), Rgb(90, 150, 110), depth);
                p.setPen(Pen(WithAlpha(lit, 170), 1.5 + 3.5 * depth));
                p.drawPath(crest);
            }
            y += step;
        }

        // The great wave: dark at its foot, glassy green where the light comes through.
        p.setPen(Qt::NoPen);
        // The face's gradient runs from the dark foot at (820, 980) up to the crest at (1180,
        // 300).
        p.setBrush(Along({820, 980}, {1180, 300}, {{0, Rgb(10, 54, 46)}, {0.45, Rgb(26, 110, 84)},
                                                   {0.8, Rgb(70, 170, 116)}, {1, Rgb(150, 210, 130)}}));
        p.drawPath(wave);
        p.save();
        p.setClipPath(wave);
        p.setBrush(Radial({1190, 400}, 260, {{0, Rgb(210, 236, 150, 190)}, {0.5, Rgb(140, 210, 130, 90)}, {1, Rgb(100, 190, 120, 0)}}));
        p.drawEllipse(QPointF(1190, 400), 300, 220);
        // Shadow under the curling lip.
        QPainterPath lipShadow;
        lipShadow.moveTo(1030, 290);
        lipShadow.cubicTo(1000, 320, 1010, 350, 1060, 370);
        lipShadow.cubicTo(1120, 400, 1130, 470, 1105, 560);
        lipShadow.lineTo(1160, 520);
        lipShadow.cubicTo(1180, 420, 1120, 300, 1030, 290);
        p.setBrush(Rgb(6, 40, 36, 150));
        p.drawPath(lipShadow);
        // The back of the wave in shade.
        p.setBrush(Along({1250, 0}, {1680, 0}, {{0, Rgb(20, 80, 64, 0)}, {1, Rgb(8, 40, 36, 190)}}));
        p.drawRect(QRectF(1250, 200, 430, 900));
        // Glassy bands that follow the rising face.
        for (int i = 0; i < 26; ++i) {
            // Each band is a copy of the face's curve shifted by dx and dy, with the upper points
            // moving less, so the bands fan out toward the foot. Every fifth band is dark.
            const double dx = rng.Range(-40, 420), dy = rng.Range(-20, 60);
            QPainterPath band;
            band.moveTo(700 + dx, 940 + dy);
            band.cubicTo(900 + dx, 900 + dy, 1060 + dx * 0.7, 720 + dy, 1100 + dx * 0.5, 540 + dy * 0.5);
            const bool light = i % 5 != 0;
            p.setBrush(Qt::NoBrush);
            p.setPen(Pen(light ? Rgb(150, 220, 170, Clamp255(rng.Range(25, 60))) : Rgb(6, 40, 34, Clamp255(rng.Range(20, 40))),
                         rng.Range(6, 22)));
            p.drawPath(band);
        }
        // Streaks of foam running down the face.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 70; ++i) {
            const double t = rng.Uni();
            const double x0 = 760 + 420 * t + rng.Jitter(30), y0 = 900 - 560 * t + rng.Jitter(40);
            QPainterPath streak;
            streak.moveTo(x0, y0);
            streak.cubicTo(x0 + rng.Range(10, 40), y0 + rng.Range(20, 60), x0 + rng.Range(-10, 30),
                           y0 + rng.Range(60, 120), x0 + rng.Range(-30, 10), y0 + rng.Range(100, 180));
            p.setPen(Pen(Rgb(200, 236, 210, Clamp255(rng.Range(30, 90))), rng.Range(1.5, 4)));
            p.drawPath(streak);
        }
        p.restore();
        // Foam along the crest and the lip, blown back in spray.
        QPainterPath crestLine;
        // The wave's upper edge repeated from (1040, 362), so the foam follows the lip and crest
        // exactly.
        crestLine.moveTo(1040, 362);
        crestLine.cubicTo(990, 348, 975, 300, 1030, 276);
        crestLine.cubicTo(1110, 238, 1240, 226, 1330, 262);
        crestLine.cubicTo(1450, 312, 1560, 420, 1680, 470);
        for (int i = 0; i < 1400; ++i) {
            const double t = rng.Uni();
            const QPointF pt = crestLine.pointAtPercent(t);
            // Foam blobs shrink along the crest from 1.2 to 0.6 times their base size, so the
            // curling lip foams most.
            const double r = rng.Range(2, 9) * (1.2 - t * 0.6);
            const QPointF off(rng.Jitter(14), rng.Range(-8, 16));
            p.setPen(Qt::NoPen);
            p.setBrush(Rgb(250, 248, 230, Clamp255(rng.Range(60, 200))));
            p.drawEllipse(pt + off, r * 1.6, r);
        }
        for (int i = 0; i < 700; ++i) {
            const double t = rng.Uni() * 0.7;
            // Spray is limited to the first 70 percent of the crest and thrown up to 220 left and
            // 120 up from it.
            const QPointF pt = crestLine.pointAtPercent(t) + QPointF(rng.Range(-220, 40), rng.Range(-120, 10));
            p.setBrush(Rgb(255, 250, 230, Clamp255(rng.Range(30, 120))));
            p.drawEllipse(pt, rng.Range(1, 4), rng.Range(1, 3));
        }
        // Churned water at the foot of the wave.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 700; ++i) {
            const double x = rng.Range(640, 1680), y = rng.Range(880, 1050) - (x - 640) * 0.08;
            const double len = rng.Range(4, 26);
            p.setPen(Pen(Rgb(210, 236, 214, Clamp255(rng.Range(30, 120))), rng.Range(1.5, 4)));
            p.drawLine(QPointF(x, y), QPointF(x + len, y + rng.Jitter(2)));
        }
    }
    // Broad strokes over sky, sea and wave.
    auto angle = [&](int x, int y) { return StrokeAngle(x, y, waveMask, rng); };
    // The broad pass runs before the wreck and crew are drawn, so the figures keep clean edges
    // until the fine pass over everything.
    Brush(img, rng, 110000, 10, 26, 2.5, 5.5, 120, angle);

    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The broken mast with its spar, lower left.
        QPainterPath mast = Polygon({{40, 948}, {660, 838}, {668, 862}, {48, 984}});
        p.setPen(Pen(Rgb(40, 26, 18), 3));
        p.setBrush(Along({300, 880}, {310, 930}, {{0, Rgb(160, 112, 64)}, {0.4, Rgb(110, 72, 42)}, {1, Rgb(52, 34, 24)}}));
        p.drawPath(mast);
        p.setPen(Pen(Rgb(60, 40, 26), 1.5));
        for (int i = 0; i < 12; ++i) {
            const double t = rng.Uni();
            const QPointF a(48 + 600 * t, 955 - 107 * t), b = a + QPointF(rng.Range(30, 80), -rng.Range(5, 14));
            p.drawLine(a, b);
        }
        // Splintered end.
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(170, 126, 76));
        p.drawPath(Polygon({{660, 838}, {690, 836}, {672, 846}, {698, 852}, {668, 862}}));
        // Spar across it, and the ropes.
        p.setPen(Pen(Rgb(50, 32, 20), 14));
        p.drawLine(QPointF(232, 1010), QPointF(330, 800));
        p.setPen(Pen(Rgb(120, 82, 48), 9));
        p.drawLine(QPointF(232, 1010), QPointF(330, 800));
        p.setPen(Pen(Rgb(200, 180, 140), 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath rope;
        rope.moveTo(330, 800);
        rope.cubicTo(380, 840, 420, 900, 470, 890);
        p.drawPath(rope);
        // A torn sail trailing in the water.
        p.setPen(Pen(Rgb(150, 140, 120), 1.5));
        p.setBrush(Along({480, 860}, {560, 960}, {{0, Rgb(226, 216, 190)}, {1, Rgb(140, 140, 120, 120)}}));
        QPainterPath sail;
        sail.moveTo(470, 868);
        sail.cubicTo(520, 880, 560, 900, 600, 960);
        sail.lineTo(560, 970);
        sail.lineTo(548, 948);
        sail.lineTo(520, 962);
        sail.cubicTo(500, 930, 480, 900, 452, 890);
        sail.closeSubpath();
        p.drawPath(sail);

        // The crew clinging to it.
        Sailor(p, {236, 900}, {176, 912}, {{{180, 908}, {150, 936}}, {{182, 915}, {206, 940}}},
               {{{236, 900}, {272, 892}}, {{272, 892}, {300, 900}}}, Rgb(196, 60, 44), 1.3);
        // Sailors' coordinates are absolute and placed along the mast. The scale argument only
        // thickens lines and enlarges heads.
        Sailor(p, {340, 882}, {352, 838}, {{{350, 846}, {318, 870}}, {{354, 846}, {382, 842}}},
               {{{340, 882}, {312, 900}}, {{340, 882}, {370, 896}}}, Rgb(220, 214, 196), 1.3);
        Sailor(p, {426, 860}, {432, 806}, {{{434, 812}, {470, 752}}, {{428, 814}, {404, 852}}},
               {{{426, 860}, {404, 884}}, {{426, 860}, {456, 874}}}, Rgb(64, 84, 130), 1.35);
        // The red cloth he waves.
        p.setPen(Pen(Rgb(90, 20, 16), 1.2));
        p.setBrush(Rgb(200, 36, 30));
        QPainterPath cloth;
        cloth.moveTo(470, 752);
        cloth.cubicTo(450, 730, 430, 748, 402, 726);
        cloth.cubicTo(410, 750, 430, 770, 460, 768);
        cloth.closeSubpath();
        p.drawPath(cloth);
        Sailor(p, {600, 880}, {590, 842}, {{{594, 846}, {622, 836}}, {{588, 848}, {560, 852}}}, {},
               Rgb(150, 130, 96), 1.25);
        Sailor(p, {110, 978}, {96, 944}, {{{100, 948}, {128, 926}}, {{94, 950}, {70, 936}}}, {},
               Rgb(230, 226, 210), 1.25);
        // The two in the water are in it up to the chest.
        p.setPen(Qt::NoPen);
        // Translucent patches of sea colour drawn over the lower bodies of the two sailors without
        // legs, hiding them to the chest.
        for (QPointF c : {QPointF(600, 884), QPointF(108, 982)}) {
            p.setBrush(Radial(c, 40, {{0, Rgb(24, 80, 64, 235)}, {0.7, Rgb(24, 80, 64, 200)}, {1, Rgb(24, 80, 64, 0)}}));
            p.drawEllipse(c, 40, 16);
        }

        // Water breaking over them.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 420; ++i) {
            const double x = rng.Range(20, 720), y = rng.Range(880, 1050) - (x - 20) * 0.12 + 40;
            const double len = rng.Range(4, 22);
            p.setPen(Pen(Rgb(226, 240, 226, Clamp255(rng.Range(30, 130))), rng.Range(1.5, 3.5)));
            p.drawLine(QPointF(x, y), QPointF(x + len, y + rng.Jitter(2.5)));
        }
        for (int i = 0; i < 18; ++i) {
            const double x = rng.Range(0, 760), y = rng.Range(980, 1050);
            QPainterPath crest;
            const double len = rng.Range(60, 140);
            crest.moveTo(x, y);
            crest.cubicTo(x + len * 0.3, y - len * 0.12, x + len * 0.6, y - len * 0.1, x + len, y + 4);
            p.setPen(Pen(Rgb(220, 240, 226, Clamp255(rng.Range(60, 130))), rng.Range(1.5, 3.5)));
            p.drawPath(crest);
        }
    }
    // Fine strokes over everything to tie the figures into the painting.
    Brush(img, rng, 70000, 4, 9, 1.2, 2.4, 70, angle);
    // Dropping alpha here is safe because the canvas was filled opaque black and every layer was
    // painted over it.
    return img.convertToFormat(QImage::Format_RGB32);
}

// The application icon: a ship with white sails, a brown hull and a black flag.
QImage TarvikIcon(int size) {
    // Drawn in a 100-unit box at eight times the icon size. The seed depends on size, so each size
    // has its own sequence for the sail curves.
    Rng rng(400 + size);
    QImage img = Render(size, size, 8, Qt::transparent, [&](QPainter& p) {
        p.scale(size / 100.0, size / 100.0);
        // 100 / size * 0.9 box units is 0.9 output pixels. For size 16 that is 5.625 units. For
        // size 64 it gives 1.406, and the floor of 1.6 units (about 1 pixel) applies.
        const double line = std::max(1.6, 100.0 / size * 0.9);
        const QColor ink = Rgb(30, 22, 18);
        // Sea.
        p.setPen(Pen(Rgb(16, 60, 110), line));
        p.setBrush(Vertical(80, 98, {{0, Rgb(60, 150, 210)}, {1, Rgb(26, 90, 160)}}));
        // The sea's path is built here but drawn last, after the hull, so its wavy top covers the
        // hull's lower part.
        QPainterPath sea;
        sea.moveTo(2, 86);
        sea.quadTo(16, 78, 30, 86);
        sea.quadTo(44, 94, 58, 86);
        sea.quadTo(72, 78, 86, 86);
        sea.quadTo(93, 90, 98, 86);
        sea.lineTo(98, 98);
        sea.lineTo(2, 98);
        sea.closeSubpath();
        // Sails.
        p.setPen(Pen(ink, line));
        p.setBrush(Along({20, 0}, {76, 0}, {{0, Rgb(214, 218, 226)}, {0.5, Rgb(255, 255, 255)}, {1, Rgb(206, 210, 220)}}));
        p.drawPath(Polygon({{46, 12}, {94, 60}, {50, 60}}));
        p.drawLine(QPointF(44, 80), QPointF(44, 8));
        // With tattered false, SailPath takes no Rng draws, so rng here only satisfies the
        // signature.
        p.drawPath(SailPath(44, 14, 34, 38, 42, 5, false, rng));
        p.drawPath(SailPath(44, 37, 60, 48, 54, 6, false, rng));
        // Black flag with a white skull.
        p.setBrush(Rgb(10, 10, 10));
        QPainterPath flag;
        flag.moveTo(44, 2);
        flag.quadTo(56, -1, 72, 3);
        flag.lineTo(72, 16);
        flag.quadTo(56, 12, 44, 15);
        flag.closeSubpath();
        p.setPen(Pen(ink, line * 0.6));
        p.drawPath(flag);
        // Below 32 pixels a plain white oval stands in for the skull, which would blur at that
        // size.
        if (size >= 32) {
            SkullAndBones(p, QPointF(58, 8.5), 13, Rgb(255, 255, 255), Rgb(10, 10, 10));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(58, 8.5), 4.5, 4);
        }
        // Hull.
        QPainterPath hull;
        hull.moveTo(4, 62);
        hull.lineTo(96, 62);
        hull.quadTo(90, 84, 76, 88);
        hull.lineTo(24, 88);
        hull.quadTo(10, 84, 4, 62);
        hull.closeSubpath();
        p.setPen(Pen(ink, line));
        p.setBrush(Vertical(62, 88, {{0, Rgb(168, 104, 52)}, {1, Rgb(96, 56, 26)}}));
        p.drawPath(hull);
        p.setPen(Pen(Rgb(230, 190, 90), line * 0.8, Qt::FlatCap));
        p.drawLine(QPointF(10, 70), QPointF(90, 70));
        p.setPen(Pen(Rgb(16, 60, 110), line));
        p.setBrush(Vertical(80, 98, {{0, Rgb(60, 150, 210)}, {1, Rgb(26, 90, 160)}}));
        p.drawPath(sea);
    });
    return img;
}

// The main menu's frame: a torn sheet of parchment rolled at top and bottom, with a wax
// seal. Its white (inside and outside) is keyed out by the menu.
QImage MenuFrame() {
    // The sheet and the torn hole are built before rendering. The ragged edges and the stains draw
    // from the same Rng, in that order.
    const int W = 218, H = 268;
    Rng rng(501);
    // Splits a to b into steps equal parts and pushes each inner point along the segment's normal
    // by up to depth. The end points stay put, so joined segments meet exactly.
    auto ragged = [&](QPointF a, QPointF b, int steps, double depth) {
        std::vector<QPointF> pts;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const QPointF d = b - a;
            const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
            const double off = (i == 0 || i == steps) ? 0 : rng.Jitter(depth);
            pts.push_back(a + d * t + n * off);
        }
        return pts;
    };
    // Outer edge of the sheet and the torn window inside it.
    QPainterPath sheet;
    {
        // Left edge running down and right edge running up, so the sheet's outline is traced once
        // around.
        std::vector<QPointF> left = ragged({17, 24}, {13, 246}, 30, 3.2);
        std::vector<QPointF> right = ragged({203, 246}, {205, 24}, 30, 3.2);
        sheet.moveTo(left.front());
        for (const QPointF& pt : left) sheet.lineTo(pt);
        for (const QPointF& pt : right) sheet.lineTo(pt);
        sheet.closeSubpath();
    }
    QPainterPath hole;
    {
        std::vector<QPointF> pts;
        // Four ragged sides of the hole. Each side's last point equals the next side's first and
        // is dropped, giving 22 + 26 + 22 + 26 = 96 points closed back to the start.
        for (const auto& seg : {ragged({30, 40}, {188, 40}, 22, 2.4), ragged({188, 40}, {189, 228}, 26, 2.4),
                                ragged({189, 228}, {29, 228}, 22, 2.4), ragged({29, 228}, {30, 40}, 26, 2.4)})
            pts.insert(pts.end(), seg.begin(), seg.end() - 1);
        hole.moveTo(pts.front());
        for (const QPointF& pt : pts) hole.lineTo(pt);
        hole.closeSubpath();
    }
    QImage art = Render(W, H, 1, Qt::transparent, [&](QPainter& p) {
        // The sheet minus the hole leaves a frame with a torn inner window. Stains and scorching
        // are clipped to it.
        const QPainterPath frame = sheet.subtracted(hole);
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(232, 208, 160));
        p.drawPath(frame);
        p.save();
        p.setClipPath(frame);
        // Age stains and a scorched rim.
        for (int i = 0; i < 60; ++i) {
            const QPointF c(rng.Range(10, 210), rng.Range(20, 250));
            const double r = rng.Range(4, 16);
            p.setBrush(Radial(c, r, {{0, Rgb(176, 130, 80, 70)}, {1, Rgb(176, 130, 80, 0)}}));
            p.drawEllipse(c, r, r);
        }
        // A stroker outlines the edges at width 7 for the broad scorch, then at 2.4 for the darker
        // rim, on both the outer and inner tears.
        QPainterPathStroker edge;
        edge.setWidth(7);
        p.setBrush(Rgb(150, 96, 48, 110));
        p.drawPath(edge.createStroke(sheet));
        p.drawPath(edge.createStroke(hole));
        edge.setWidth(2.4);
        p.setBrush(Rgb(110, 66, 30, 200));
        p.drawPath(edge.createStroke(sheet));
        p.drawPath(edge.createStroke(hole));
        p.restore();
        // Rolls at top and bottom.
        for (double y : {8.0, 236.0}) {
            const QRectF roll(6, y, 206, 24);
            p.setPen(Pen(Rgb(104, 66, 32), 1.2));
            p.setBrush(Vertical(y, y + 24, {{0, Rgb(190, 150, 96)}, {0.3, Rgb(246, 226, 184)}, {0.6, Rgb(214, 180, 124)},
                                            {1, Rgb(140, 98, 54)}}));
            p.drawRoundedRect(roll, 11, 12);
            p.setBrush(Radial({8, y + 12}, 9, {{0, Rgb(250, 232, 196)}, {1, Rgb(160, 118, 70)}}));
            p.drawEllipse(QPointF(9, y + 12), 6, 11.5);
            p.setBrush(Radial({209, y + 12}, 9, {{0, Rgb(250, 232, 196)}, {1, Rgb(160, 118, 70)}}));
            p.drawEllipse(QPointF(209, y + 12), 6, 11.5);
            p.setPen(Pen(Rgb(120, 80, 40), 0.8));
            p.drawLine(QPointF(16, y + 17), QPointF(202, y + 17));
        }
        // Red wax seal with ribbons at the lower right.
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(150, 20, 24));
        p.drawPath(Polygon({{176, 224}, {170, 258}, {178, 252}, {182, 260}, {184, 226}}));
        p.drawPath(Polygon({{186, 224}, {194, 256}, {197, 248}, {204, 252}, {192, 222}}));
        QPainterPath seal;
        for (int i = 0; i <= 20; ++i) {
            const double a = i * 2 * kPi / 20;
            const double r = 17 + (i % 2 ? 1.8 : -0.6) + rng.Jitter(0.8);
            const QPointF pt(184 + r * std::cos(a), 216 + r * std::sin(a));
            if (i == 0) seal.moveTo(pt); else seal.lineTo(pt);
        }
        seal.closeSubpath();
        p.setPen(Pen(Rgb(96, 10, 14), 1.0));
        p.setBrush(Radial({179, 210}, 22, {{0, Rgb(226, 60, 52)}, {0.7, Rgb(176, 26, 28)}, {1, Rgb(120, 14, 18)}}));
        p.drawPath(seal);
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(Rgb(120, 14, 18), 1.6));
        p.drawEllipse(QPointF(184, 216), 11, 11);
        // An anchor pressed into the wax.
        p.setPen(Pen(Rgb(110, 12, 16), 2.0));
        p.drawLine(QPointF(184, 208), QPointF(184, 224));
        p.drawLine(QPointF(179, 211), QPointF(189, 211));
        QPainterPath arms;
        arms.moveTo(177, 218);
        arms.quadTo(179, 225, 184, 225);
        arms.quadTo(189, 225, 191, 218);
        p.drawPath(arms);
        p.setPen(Pen(Rgb(240, 120, 110, 160), 1.0));
        p.drawArc(QRectF(170, 202, 28, 28), 100 * 16, 70 * 16);
    });
    // Rendered at ss = 1 with a transparent ground, then flattened hard onto white, so the menu's
    // key removes everything outside the art with no soft ring.
    QImage out = FlattenHard(art, Qt::white);
    // Nothing of the frame itself may be pure white (it would be keyed out with the ground).
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(art.pixel(x, y)) >= 128 && (row[x] & 0xFFFFFF) == 0xFFFFFF) row[x] = qRgb(252, 250, 244);
    }
    return out;
}

// The top bar's pictures: 33 x 33 icons, the food words and the result word. Grounds are
// white or black as the bar expects, and keyed out there.
QImage Cog(const QColor& body, const QColor& ground, const QColor* shade) {
    // The shape is in a 33-unit box, rendered at four times size with a transparent ground, then
    // put on the given ground by the return line.
    QImage art = Render(33, 33, 4, Qt::transparent, [&](QPainter& p) {
        auto cogPath = [](QPointF c) {
            QPainterPath cog;
            const int teeth = 8;
            // 32 points, 11.25 degrees apart, offset by half a step. Indices with i % 4 of 0 or 1
            // sit at the outer radius 14.5 and the other two at 10.8, giving 8 flat-topped teeth.
            for (int i = 0; i < teeth * 4; ++i) {
                const double a = (i - 0.5) * 2 * kPi / (teeth * 4);
                const double r = (i % 4 == 0 || i % 4 == 1) ? 14.5 : 10.8;
                const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
                if (i == 0) cog.moveTo(pt); else cog.lineTo(pt);
            }
            cog.closeSubpath();
            QPainterPath holePath;
            holePath.addEllipse(c, 4.6, 4.6);
            return cog.subtracted(holePath);
        };
        const QPointF c(16.5, 16.5);
        // With a shade colour, a copy of the cog shifted 1.6 to the lower right goes underneath
        // and the body moves 0.6 up and left, as if raised off the bar.
        if (shade) {
            p.setPen(Qt::NoPen);
            p.setBrush(*shade);
            p.drawPath(cogPath(c + QPointF(1.6, 1.6)));
        }
        const QPointF cc = shade ? c - QPointF(0.6, 0.6) : c;
        p.setPen(Pen(body.darker(170), 1.0));
        p.setBrush(Radial(cc - QPointF(4, 4), 18, {{0, body.lighter(140)}, {0.6, body}, {1, body.darker(130)}}));
        p.drawPath(cogPath(cc));
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(body.darker(150), 1.0));
        p.drawEllipse(cc, 7.5, 7.5);
    });
    // On black the soft edges are blended into the ground; on any other ground the edges are cut
    // hard with FlattenHard.
    return ground == Qt::black ? OnGround(art, ground) : FlattenHard(art, ground);
}

// A dark wide stroke, the colour on top and a thin light highlight on one arm. The ground rule
// matches Cog's.
QImage Cross(const QColor& colour, const QColor& ground) {
    QImage art = Render(33, 33, 4, Qt::transparent, [&](QPainter& p) {
        p.setPen(Pen(colour.darker(160), 7.2));
        p.drawLine(QPointF(8, 8), QPointF(25, 25));
        p.drawLine(QPointF(25, 8), QPointF(8, 25));
        p.setPen(Pen(colour, 5.2));
        p.drawLine(QPointF(8, 8), QPointF(25, 25));
        p.drawLine(QPointF(25, 8), QPointF(8, 25));
        p.setPen(Pen(colour.lighter(150), 1.4));
        p.drawLine(QPointF(8.4, 7.2), QPointF(24, 23));
    });
    return ground == Qt::black ? OnGround(art, ground) : FlattenHard(art, ground);
}

// A rounded minimise bar. It is flattened hard for every ground, unlike Cog and Cross.
QImage Bar(const QColor& colour, const QColor& ground) {
    QImage art = Render(33, 33, 4, Qt::transparent, [&](QPainter& p) {
        p.setPen(Pen(colour.darker(160), 1.2));
        p.setBrush(Vertical(13, 20, {{0, colour.lighter(140)}, {0.5, colour}, {1, colour.darker(125)}}));
        p.drawRoundedRect(QRectF(5, 13.5, 23, 6), 2.5, 2.5);
    });
    return FlattenHard(art, ground);
}

// Pale top, a sharp dark band between 0.45 and 0.55, and a lighter bottom, so the letters read as
// polished metal. y0 and y1 should span the letters they fill.
QLinearGradient Gold(double y0, double y1) {
    return Vertical(y0, y1, {{0, Rgb(255, 240, 150)}, {0.45, Rgb(246, 196, 64)}, {0.55, Rgb(214, 150, 30)},
                             {1, Rgb(255, 214, 96)}});
}

// Rendered at ss = 1. The first line sits at the left with its baseline at y = 22, and each line
// gets a gradient spanning its own height.
QImage FoodWords() {
    QImage art = Render(98, 57, 1, Qt::transparent, [&](QPainter& p) {
        const QFont f = MakeFont(gFonts.serif, 20, true, false);
        QPainterPath top;
        top.addText(2, 22, f, QString::fromUtf8("Еды на:"));
        QPainterPath bottom;
        bottom.addText(0, 0, f, QString::fromUtf8("дней"));
        // Right-aligns the second line so its right edge lands at x = 96, with its baseline at y =
        // 48.
        bottom.translate(96 - bottom.boundingRect().right(), 48);
        p.setPen(Pen(Rgb(110, 70, 10), 0.8));
        p.setBrush(Gold(5, 24));
        p.drawPath(top);
        p.setBrush(Gold(32, 50));
        p.drawPath(bottom);
    });
    // Set on black with soft edges kept, in the same way Cog and Cross handle a black ground.
    return OnGround(art, Qt::black);
}

// The word is centred in its 132 x 26 box, and its gradient spans the word's own bounding box.
QImage ResultWord() {
    QImage art = Render(132, 26, 4, Qt::transparent, [&](QPainter& p) {
        const QFont f = MakeFont(gFonts.serif, 20, true, false);
        QPainterPath word = TextPath(QString::fromUtf8("Результат:"), f, QPointF(66, 13));
        p.setPen(Pen(Rgb(120, 76, 10), 1.0));
        p.setBrush(Gold(word.boundingRect().top(), word.boundingRect().bottom()));
        p.drawPath(word);
    });
    // Flattened hard onto white, so a white key leaves no soft ring round the letters.
    return FlattenHard(art, Qt::white);
}

// ---------------------------------------------------------------------------------------
// game: the main window's map with its side panel, the ships, the icon and the dialogs'
// pictures.

constexpr int kMapW = 1200, kMapH = 800;
// Cells are 98 pixels wide, placed every 99, so a 1-pixel gap is left between them for the red
// lines. The first cell's corner is (19, 4).
constexpr int kCell = 98, kPitch = 99, kLeft0 = 19, kTop0 = 4;

// For example, row 0, column 1 gives x = 19 + 99 = 118, covering 118..215. The line at column 117
// falls in the gap.
QRect CellRect(int row, int col) { return QRect(kLeft0 + kPitch * col, kTop0 + kPitch * row, kCell, kCell); }

// Where the rules put the islands and the bays (row, column).
const int kIslandCells[12][2] = {{0, 4}, {1, 1}, {1, 7}, {2, 8}, {3, 2}, {3, 4},
                                 {3, 6}, {4, 1}, {4, 7}, {5, 4}, {6, 2}, {6, 6}};
// These two cells are drawn by BayCell after the sea and the islands.
const int kBayCells[2][2] = {{0, 8}, {7, 8}};

// The side panel's boxes and buttons, placed under the window's labels and memos.
const QRect kStoryBox(945, 4, 247, 415);
// The rectangles below are in map-picture pixels. The hover rectangles are slightly larger than
// their buttons, so each picture has a margin of plain map round the button.
const QRect kRecordBox(942, 512, 250, 101);
const QRect kSettingsButton(944, 620, 241, 81);  // under lbl4
const QRect kExitButton(939, 712, 245, 73);      // under lbl3
const QPointF kFoodOvalCentre(1066, 466);
const QRect kExitHover(937, 707, 256, 87);      // img2 and its picture
const QRect kSettingsHover(940, 620, 246, 86);  // img3's picture, drawn from img3's corner

// A sunset seascape: a sailing ship on the evening sea, boats drawn up on the shore.
QImage Seascape(Rng& rng) {
    // Paints the sky, sun, clouds, sea, ship, shore and boats into a 1200 x 800 canvas, then runs
    // a brush pass over all of it with one flat angle rule.
    const double horizon = 430;
    QImage img(kMapW, kMapH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(0, 0, kMapW, horizon + 10),
                   Vertical(0, horizon, {{0, Rgb(46, 44, 100)}, {0.35, Rgb(140, 68, 104)}, {0.7, Rgb(234, 120, 72)},
                                         {1, Rgb(255, 204, 116)}}));
        // The sun's centre is on the horizon, so the lower half of its glow falls on the sea.
        const QPointF sun(330, horizon);
        p.setBrush(Radial(sun, 420, {{0, Rgb(255, 236, 170, 220)}, {0.3, Rgb(255, 180, 100, 110)}, {1, Rgb(255, 150, 80, 0)}}));
        p.drawEllipse(sun, 420, 420);
        p.setBrush(Rgb(255, 230, 160));
        p.drawEllipse(sun, 44, 44);
        // Long thin clouds lit from below.
        for (int i = 0; i < 26; ++i) {
            const double cx = rng.Range(-100, kMapW + 100), cy = rng.Range(30, horizon - 60);
            const double rx = rng.Range(70, 220), ry = rng.Range(5, 14);
            // Clouds nearer the horizon take more of the warm colour. cy / horizon runs from about
            // 0.07 to 0.86.
            const QColor c = Mix(Rgb(120, 60, 100), Rgb(230, 140, 110), cy / horizon);
            p.setBrush(WithAlpha(c, 150));
            p.drawEllipse(QPointF(cx, cy), rx, ry);
            p.setBrush(Rgb(255, 190, 120, 110));
            p.drawEllipse(QPointF(cx + rng.Jitter(20), cy + ry * 0.6), rx * 0.8, ry * 0.35);
        }
        // Sea.
        p.fillRect(QRectF(0, horizon, kMapW, kMapH - horizon),
                   Vertical(horizon, 680, {{0, Rgb(214, 132, 96)}, {0.3, Rgb(110, 74, 100)}, {1, Rgb(34, 44, 84)}}));
        for (int i = 0; i < 500; ++i) {
            // As in the background painting, the power of 1.5 packs the glints toward the horizon.
            // Their spread grows with distance below it.
            const double y = horizon + std::pow(rng.Uni(), 1.5) * 240;
            const double x = sun.x() + rng.Jitter(30 + (y - horizon) * 0.6) * rng.Uni();
            const double len = rng.Range(8, 30);
            p.setPen(Pen(Rgb(255, 220, 150, Clamp255(200 - (y - horizon) * 0.7)), rng.Range(1.2, 3)));
            p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
        }
        for (int i = 0; i < 260; ++i) {
            const double y = rng.Range(horizon + 4, 690), x = rng.Range(0, kMapW);
            const double len = rng.Range(10, 50) * (0.5 + (y - horizon) / 260);
            p.setPen(Pen(Rgb(240, 170, 130, 70), rng.Range(1, 2.5)));
            p.drawLine(QPointF(x, y), QPointF(x + len, y));
        }
        // The ship, its sails glowing in the low sun.
        {
            p.save();
            // Against the setting sun, in the one column of the map with no island near it.
            p.translate(292, 336);
            // The ShipStyle box's waterline near y = 76 lands at 336 + 76 * 1.25 = 431, right on
            // the horizon at 430.
            p.scale(1.25, 1.25);
            ShipStyle st;
            st.hullTop = Rgb(86, 52, 48);
            st.hullBottom = Rgb(34, 22, 28);
            st.stripe = Rgb(40, 26, 30);
            st.port = Rgb(20, 14, 18);
            st.sail = Rgb(250, 196, 136);
            st.sailShade = Rgb(170, 100, 90);
            st.wood = Rgb(60, 40, 36);
            st.flag = ShipStyle::Flag::Pennant;
            st.pennant = Rgb(170, 40, 40);
            st.foam = Rgb(255, 200, 150);
            // The ship has its own seed, so its foam does not depend on how many draws the clouds
            // and glints used.
            Rng shipRng(611);
            Ship(p, st, shipRng);
            p.restore();
        }
        // Shore with boats drawn up.
        QPainterPath shore;
        shore.moveTo(0, 640);
        shore.cubicTo(300, 610, 700, 700, 1200, 660);
        shore.lineTo(1200, 800);
        shore.lineTo(0, 800);
        shore.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Vertical(620, 800, {{0, Rgb(222, 160, 110)}, {1, Rgb(140, 90, 66)}}));
        p.drawPath(shore);
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(Rgb(255, 230, 200, 180), 3));
        QPainterPath waterline;
        waterline.moveTo(0, 640);
        waterline.cubicTo(300, 610, 700, 700, 1200, 660);
        p.drawPath(waterline);
        // Each boat is drawn around its centre with its own tilt in degrees and scale. save and
        // restore keep the transform from leaking into later drawing.
        auto boat = [&](QPointF c, double s, double tilt) {
            p.save();
            p.translate(c);
            p.rotate(tilt);
            p.scale(s, s);
            QPainterPath hull;
            hull.moveTo(-60, -8);
            hull.lineTo(60, -14);
            hull.quadTo(50, 12, 20, 14);
            hull.lineTo(-40, 14);
            hull.quadTo(-58, 8, -60, -8);
            hull.closeSubpath();
            p.setPen(Pen(Rgb(40, 24, 16), 2));
            p.setBrush(Vertical(-14, 14, {{0, Rgb(150, 90, 56)}, {1, Rgb(70, 40, 26)}}));
            p.drawPath(hull);
            p.setPen(Pen(Rgb(210, 170, 120), 2.5));
            p.drawLine(QPointF(-58, -8), QPointF(58, -14));
            p.setPen(Pen(Rgb(90, 60, 40), 3));
            p.drawLine(QPointF(-20, -20), QPointF(30, 4));
            p.drawLine(QPointF(10, -24), QPointF(-30, 2));
            p.restore();
        };
        boat({170, 712}, 1.0, 4);
        boat({470, 742}, 1.15, -3);
        boat({820, 722}, 0.95, 6);
        boat({1080, 740}, 0.9, -5);
        for (int i = 0; i < 14; ++i) {
            const QPointF c(rng.Range(0, kMapW), rng.Range(700, 800));
            p.setPen(Pen(Rgb(70, 50, 40), 1.2));
            p.setBrush(Rgb(120, 96, 84));
            p.drawEllipse(c, rng.Range(8, 20), rng.Range(5, 10));
        }
    }
    // The angle lambda draws from the same rng as Brush, interleaving one draw per stroke with
    // Brush's own.
    Brush(img, rng, 40000, 8, 18, 2, 4.5, 110, [&](int, int) { return rng.Jitter(0.12); });
    return img;
}

// The fill is translucent (alpha 96 to 128), so the seascape shows through every cell. Light
// strips 4 pixels wide go along the top and left, dark ones along the bottom and right, forming a
// bevel.
void SeaCell(QPainter& p, const QRect& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Along(r.topLeft(), r.bottomRight(), {{0, Rgb(80, 160, 210, 96)}, {1, Rgb(20, 76, 140, 128)}}));
    p.drawRect(r);
    const double b = 4;
    const QRectF f(r);
    p.setBrush(Rgb(255, 255, 255, 110));
    p.drawPath(Polygon({f.topLeft(), f.topRight(), f.topRight() + QPointF(-b, b), f.topLeft() + QPointF(b, b)}));
    p.drawPath(Polygon({f.topLeft(), f.topLeft() + QPointF(b, b), f.bottomLeft() + QPointF(b, -b), f.bottomLeft()}));
    p.setBrush(Rgb(0, 16, 48, 130));
    p.drawPath(Polygon({f.bottomLeft(), f.bottomRight(), f.bottomRight() + QPointF(-b, -b), f.bottomLeft() + QPointF(b, -b)}));
    p.drawPath(Polygon({f.topRight(), f.bottomRight(), f.bottomRight() + QPointF(-b, -b), f.topRight() + QPointF(-b, b)}));
}

// Opaque black, so the seascape does not show. Only the top and left get a bevel, 3 pixels wide.
void BayCell(QPainter& p, const QRect& r) {
    const QRectF f(r);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(10, 10, 12));
    p.drawRect(f);
    p.setBrush(Rgb(90, 90, 96));
    p.drawPath(Polygon({f.topLeft(), f.topRight(), f.topRight() + QPointF(-3, 3), f.topLeft() + QPointF(3, 3)}));
    p.drawPath(Polygon({f.topLeft(), f.topLeft() + QPointF(3, 3), f.bottomLeft() + QPointF(3, -3), f.bottomLeft()}));
    SkullAndBones(p, f.center() + QPointF(0, 2), 74, Rgb(246, 246, 240), Rgb(10, 10, 12));
}

// The border is drawn 1.5 inside r, so the 3-pixel pen stays within it. A fine light line follows
// 5 pixels further in, its radius reduced by 3 to stay parallel.
void Panel(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom, int radius) {
    p.setPen(Pen(Rgb(58, 34, 16), 3));
    p.setBrush(Vertical(r.top(), r.bottom(), {{0, top}, {1, bottom}}));
    p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    p.setPen(Pen(Rgb(230, 190, 130, 120), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r).adjusted(5, 5, -5, -5), radius - 3, radius - 3);
}

// The shadow, when its alpha is above zero, is the same path shifted 1.5 right and down, drawn
// first.
void Words(QPainter& p, const QString& text, const QFont& font, QPointF centre, const QColor& colour,
           const QColor& shadow) {
    const QPainterPath path = TextPath(text, font, centre);
    p.setPen(Qt::NoPen);
    if (shadow.alpha() > 0) {
        p.setBrush(shadow);
        p.drawPath(path.translated(1.5, 1.5));
    }
    p.setBrush(colour);
    p.drawPath(path);
}

// Light parchment for the map picture, dark brown for the hover pictures. The word is centred 2
// pixels below the button's middle in the script face at 46 pixels.
void PictureButton(QPainter& p, const QRect& r, const QString& word, bool dark) {
    const QRectF f = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(Pen(dark ? Rgb(34, 18, 8) : Rgb(104, 64, 30), 3));
    p.setBrush(dark ? Vertical(r.top(), r.bottom(), {{0, Rgb(104, 64, 34)}, {1, Rgb(62, 36, 18)}})
                    : Vertical(r.top(), r.bottom(), {{0, Rgb(232, 196, 142)}, {1, Rgb(196, 150, 96)}}));
    p.drawRoundedRect(f, 16, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(dark ? Rgb(150, 100, 60, 150) : Rgb(255, 240, 210, 170), 1.5));
    p.drawRoundedRect(f.adjusted(4, 4, -4, -4), 12, 12);
    const QFont font = MakeFont(gFonts.script, 46, false, false);
    Words(p, word, font, f.center() + QPointF(0, 2), dark ? Rgb(250, 232, 196) : Rgb(58, 32, 12),
          dark ? Rgb(0, 0, 0, 120) : Rgb(255, 245, 220, 120));
}

// The map picture without its two buttons (the hover pictures are cut from it too).
QImage MapBase() {
    // Seed 701 drives the seascape. Each island on the map gets its own seed 720 + i, so its look
    // does not depend on the seascape.
    Rng rng(701);
    QImage img = Seascape(rng);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 9; ++col) SeaCell(p, CellRect(row, col));
    for (int i = 0; i < 12; ++i) {
        const QRect r = CellRect(kIslandCells[i][0], kIslandCells[i][1]);
        p.save();
        // Islands are clipped to their cell, then drawn in their 100-unit box scaled to the
        // 98-pixel cell.
        p.setClipRect(r);
        p.translate(r.topLeft());
        p.scale(kCell / 100.0, kCell / 100.0);
        Rng islandRng(720 + i);
        // The twelve cells repeat the six islands twice, in the order of kIslands.
        kIslands[i % 6](p, islandRng);
        p.restore();
    }
    for (const auto& bay : kBayCells) BayCell(p, CellRect(bay[0], bay[1]));
    // Thin red lines between the cells.
    p.setRenderHint(QPainter::Antialiasing, false);
    // With antialiasing off, a 1-pixel pen on whole coordinates colours exactly one pixel column
    // or row, the gap between cells.
    p.setPen(QPen(Rgb(200, 30, 30), 1));
    // Far edges of the grid: 19 + 99 * 9 - 1 = 909 and 4 + 99 * 8 - 1 = 795, the last gap columns
    // and rows.
    const int right = kLeft0 + kPitch * 9 - 1, bottom = kTop0 + kPitch * 8 - 1;
    // Line k sits at kLeft0 - 1 + 99k, from column 18 at the left edge through the gaps to 909.
    for (int col = 0; col <= 9; ++col) p.drawLine(kLeft0 - 1 + kPitch * col, kTop0 - 1, kLeft0 - 1 + kPitch * col, bottom);
    for (int row = 0; row <= 8; ++row) p.drawLine(kLeft0 - 1, kTop0 - 1 + kPitch * row, right, kTop0 - 1 + kPitch * row);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Side panel: the box behind the story and the controls, with its heading.
    Panel(p, kStoryBox, Rgb(176, 122, 70, 240), Rgb(140, 92, 50, 240), 14);
    Words(p, QString::fromUtf8("Как играть?"), MakeFont(gFonts.script, 31, false, false),
          QPointF(kStoryBox.center().x(), 25), Rgb(255, 238, 196), Rgb(40, 20, 6, 170));
    // The grey oval behind the food label, with its caption.
    p.setPen(Pen(Rgb(86, 86, 92), 2.5));
    p.setBrush(Radial(kFoodOvalCentre - QPointF(30, 20), 150, {{0, Rgb(226, 226, 230)}, {1, Rgb(150, 150, 158)}}));
    p.drawEllipse(kFoodOvalCentre, 116, 42);
    Words(p, QString::fromUtf8("Еды осталось:"), MakeFont(gFonts.script, 24, false, false),
          QPointF(kFoodOvalCentre.x(), 443), Rgb(40, 40, 48), Rgb(255, 255, 255, 120));
    // The record box: heading and the starts of its two lines.
    Panel(p, kRecordBox, Rgb(176, 122, 70, 240), Rgb(140, 92, 50, 240), 12);
    Words(p, QString::fromUtf8("Рекорд"), MakeFont(gFonts.script, 28, false, false),
          QPointF(kRecordBox.center().x(), 527), Rgb(255, 238, 196), Rgb(40, 20, 6, 170));
    const QFont lineFont = MakeFont(gFonts.serif, 15, true, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(44, 24, 8));
    QPainterPath nick;
    nick.addText(950, 563, lineFont, QString::fromUtf8("Ник:"));
    QPainterPath score;
    score.addText(950, 592, lineFont, QString::fromUtf8("Счёт:"));
    p.drawPath(nick);
    p.drawPath(score);
    p.setPen(QPen(QBrush(Rgb(70, 40, 16)), 1.2, Qt::DotLine));
    p.drawLine(QPointF(990, 568), QPointF(1184, 568));
    p.drawLine(QPointF(1007, 597), QPointF(1184, 597));
    // Converted to RGB32, since the seascape's canvas was filled opaque and everything is drawn
    // over it.
    return img.convertToFormat(QImage::Format_RGB32);
}

// Draws the buttons on a copy, so the base stays buttonless for the hover pictures.
QImage MapPicture(const QImage& base) {
    QImage img = base.copy();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    PictureButton(p, kSettingsButton, QString::fromUtf8("Настройки"), false);
    PictureButton(p, kExitButton, QString::fromUtf8("Выход"), false);
    return img;
}

// A hover picture: the map under it with the same button in dark brown. Its ground is the
// map itself, so whether or not a pixel is keyed out, the window shows the same thing.
QImage HoverPicture(const QImage& base, const QRect& picture, const QRect& button, const QString& word) {
    // Cuts the picture's rectangle out of the buttonless map. button is in map coordinates.
    QImage img = base.copy(picture);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Shifting the painter by the picture's corner lets PictureButton draw at the button's map
    // position into the cut-out.
    p.translate(-picture.topLeft());
    PictureButton(p, button, word, true);
    return img;
}

// The 100-unit sea and ship are scaled by 0.74 into the 74-pixel window at (12, 12), then a black
// frame is drawn over the edge.
QImage FramedPlayerShip() {
    Rng rng(801);
    return Render(98, 98, 4, Qt::black, [&](QPainter& p) {
        // Inside the frame: a three-masted ship on the sea.
        p.save();
        p.translate(12, 12);
        p.scale(0.74, 0.74);
        SeaStyle sea = kBoardSea;
        sea.ripples = 20;
        Sea(p, 100, 100, rng, sea);
        ShipStyle st;
        st.hullTop = Rgb(140, 88, 46);
        st.hullBottom = Rgb(70, 40, 22);
        st.stripe = Rgb(236, 196, 90);
        st.port = Rgb(20, 12, 8);
        st.sail = Rgb(252, 250, 244);
        st.sailShade = Rgb(196, 190, 176);
        st.wood = Rgb(86, 58, 36);
        st.flagW = 22;
        st.flagH = 15;
        st.ports = 6;
        p.translate(0, 9);
        Ship(p, st, rng);
        p.restore();
        // The frame of small skulls and crossbones.
        p.setPen(Qt::NoPen);
        QPainterPath frame;
        // Two rectangles under the default odd-even fill make a 12-pixel band with the middle left
        // open.
        frame.addRect(QRectF(0, 0, 98, 98));
        frame.addRect(QRectF(12, 12, 74, 74));
        p.setBrush(Rgb(16, 14, 16));
        p.drawPath(frame);
        p.setPen(Pen(Rgb(120, 110, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(11.5, 11.5, 75, 75));
        // Five skulls along each side at 6, 27.5, 49, 70.5 and 92. The corners appear in both a
        // row and a column.
        for (int i = 0; i < 5; ++i) {
            const double t = 6 + i * 21.5;
            for (QPointF c : {QPointF(t, 6), QPointF(t, 92), QPointF(6, t), QPointF(92, t)})
                SkullAndBones(p, c, 11, Rgb(250, 250, 246), Rgb(16, 14, 16));
        }
    });
}

// Seed 802. Clouds, lightning and rain are drawn before the sea band and the ship, and the high
// seas after, so they cover the ship's hull.
QImage StormShip() {
    Rng rng(802);
    return Render(95, 95, 4, Qt::black, [&](QPainter& p) {
        p.scale(0.95, 0.95);
        p.fillRect(QRectF(0, 0, 100, 100), Vertical(0, 100, {{0, Rgb(34, 38, 52)}, {0.55, Rgb(74, 80, 96)}, {1, Rgb(24, 40, 48)}}));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            const QPointF c(rng.Range(-10, 110), rng.Range(0, 34));
            const double r = rng.Range(10, 22);
            p.setBrush(Radial(c, r, {{0, Rgb(20, 22, 30, 200)}, {1, Rgb(20, 22, 30, 0)}}));
            p.drawEllipse(c, r * 1.4, r * 0.7);
        }
        // Lightning.
        p.setPen(Pen(Rgb(200, 210, 255, 110), 3.5));
        const QPolygonF bolt({{84, 0}, {78, 14}, {86, 16}, {74, 36}});
        p.drawPolyline(bolt);
        p.setPen(Pen(Rgb(250, 250, 255), 1.2));
        p.drawPolyline(bolt);
        // Rain.
        p.setPen(Pen(Rgb(170, 180, 200, 90), 0.6));
        for (int i = 0; i < 60; ++i) {
            const double x = rng.Range(-10, 100), y = rng.Range(0, 100);
            p.drawLine(QPointF(x, y), QPointF(x + 4, y + 10));
        }
        p.fillRect(QRectF(0, 70, 100, 30), Vertical(70, 100, {{0, Rgb(40, 62, 70)}, {1, Rgb(16, 30, 36)}}));
        ShipStyle st;
        st.hullTop = Rgb(54, 46, 50);
        st.hullBottom = Rgb(18, 14, 18);
        st.stripe = Rgb(30, 26, 30);
        st.port = Rgb(120, 40, 30);
        st.sail = Rgb(120, 122, 130);
        st.sailShade = Rgb(66, 68, 78);
        st.wood = Rgb(40, 32, 30);
        st.flag = ShipStyle::Flag::Pennant;
        st.pennant = Rgb(150, 20, 20);
        st.tattered = true;
        st.foam = Rgb(220, 230, 236);
        p.save();
        // Rotates the ship 7 degrees counter-clockwise about (50, 62), near its hull, then lowers
        // it by 4.
        p.translate(50, 62);
        p.rotate(-7);
        p.translate(-50, -62);
        p.translate(0, 4);
        Ship(p, st, rng);
        p.restore();
        // High seas in front.
        for (int i = 0; i < 7; ++i) {
            const double x = -8 + i * 16 + rng.Jitter(3), y = 84 + rng.Jitter(3);
            QPainterPath w;
            w.moveTo(x, 100);
            w.cubicTo(x + 4, y, x + 10, y - 6, x + 20, y + 2);
            w.lineTo(x + 22, 100);
            w.closeSubpath();
            p.setPen(Pen(Rgb(220, 230, 236, 200), 1.2));
            p.setBrush(Vertical(y - 6, 100, {{0, Rgb(50, 76, 84)}, {1, Rgb(16, 30, 36)}}));
            p.drawPath(w);
        }
    });
}

// Seed 803. The sky fills the upper 62 units, the sea is clipped to the lower 40, and a pale strip
// over 58..62 hides their seam.
QImage LightShip() {
    Rng rng(803);
    return Render(98, 98, 4, Qt::black, [&](QPainter& p) {
        p.scale(0.98, 0.98);
        p.fillRect(QRectF(0, 0, 100, 62), Vertical(0, 62, {{0, Rgb(120, 186, 236)}, {1, Rgb(214, 236, 250)}}));
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(255, 255, 255, 220));
        for (QPointF c : {QPointF(18, 16), QPointF(26, 13), QPointF(34, 17), QPointF(78, 26), QPointF(86, 23)})
            p.drawEllipse(c, 8, 5);
        p.save();
        // Sea draws over the full box, but only the part below y = 60 shows.
        p.setClipRect(QRectF(0, 60, 100, 40));
        SeaStyle sea{Rgb(90, 190, 214), Rgb(40, 140, 190), Rgb(220, 245, 250), Rgb(30, 110, 160), 18};
        Sea(p, 100, 100, rng, sea);
        p.restore();
        p.fillRect(QRectF(0, 58, 100, 4), Rgb(120, 200, 220));
        ShipStyle st;
        st.hullTop = Rgb(224, 184, 122);
        st.hullBottom = Rgb(170, 120, 64);
        st.stripe = Rgb(250, 248, 240);
        st.port = Rgb(60, 110, 170);
        st.sail = Rgb(255, 255, 255);
        st.sailShade = Rgb(214, 222, 232);
        st.wood = Rgb(150, 110, 70);
        st.masts = 2;
        st.ports = 5;
        st.flag = ShipStyle::Flag::Pennant;
        st.pennant = Rgb(40, 100, 220);
        p.translate(0, 12);
        Ship(p, st, rng);
    });
}

// The program's icon: a white skull and crossbones on black.
QImage GameIcon(int size) {
    // Drawn at eight times size on a transparent ground. The rounded square leaves transparent
    // corners in the PNG.
    return Render(size, size, 8, Qt::transparent, [&](QPainter& p) {
        p.scale(size / 100.0, size / 100.0);
        p.setPen(Pen(Rgb(70, 70, 74), 2));
        p.setBrush(Radial({40, 30}, 90, {{0, Rgb(40, 40, 44)}, {1, Rgb(4, 4, 6)}}));
        p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);
        SkullAndBones(p, QPointF(50, 52), 88, Rgb(250, 250, 246), Rgb(6, 6, 8));
    });
}

// The exit dialog's faces.
void FaceDisc(QPainter& p, QPointF c, double r) {
    // The light spot of the gradient is set up and to the left of centre, so each face looks lit
    // from the upper left.
    p.setPen(Pen(Rgb(196, 132, 16), 1.6));
    p.setBrush(Radial(c - QPointF(r * 0.35, r * 0.4), r * 1.5,
                      {{0, Rgb(255, 244, 150)}, {0.5, Rgb(255, 214, 60)}, {1, Rgb(236, 160, 20)}}));
    p.drawEllipse(c, r, r);
}

// frame runs 1..6. Only the puddle, brows, mouth and falling drops change with it.
QImage CryingFace(int frame) {
    return Render(91, 88, 4, Qt::white, [&](QPainter& p) {
        const QPointF c(45.5, 39);
        // The puddle grows frame by frame.
        const double pw = 10 + 6.5 * frame, ph = 2.6 + 0.55 * frame;
        // Puddle half-width grows by 6.5 per frame: 16.5 at frame 1, 49 at frame 6. Its height
        // grows by 0.55.
        p.setPen(Pen(Rgb(70, 130, 210), 0.8));
        p.setBrush(Radial({45.5, 82}, pw, {{0, Rgb(190, 226, 255)}, {1, Rgb(100, 164, 236)}}));
        p.drawEllipse(QPointF(45.5, 82.5), pw, ph);
        p.setPen(Pen(Rgb(255, 255, 255, 200), 0.8));
        p.drawLine(QPointF(45.5 - pw * 0.5, 81.5), QPointF(45.5 - pw * 0.1, 81.2));
        FaceDisc(p, c, 33);
        // Sad brows, inner ends raised.
        p.setPen(Pen(Rgb(120, 70, 10), 2.4));
        // Odd frames raise the inner brow ends by 0.6, alternating with the mouth's tremble.
        p.drawLine(QPointF(24, 22), QPointF(39, 16 + (frame % 2) * 0.6));
        p.drawLine(QPointF(67, 22), QPointF(52, 16 + (frame % 2) * 0.6));
        // Big wet eyes looking up.
        for (double ex : {35.0, 56.0}) {
            p.setPen(Pen(Rgb(90, 60, 20), 1.2));
            p.setBrush(Rgb(255, 255, 255));
            p.drawEllipse(QPointF(ex, 33), 8.5, 10.5);
            p.setPen(Qt::NoPen);
            p.setBrush(Radial({ex, 30}, 7, {{0, Rgb(110, 70, 40)}, {1, Rgb(40, 24, 14)}}));
            p.drawEllipse(QPointF(ex, 30.5), 6.2, 7);
            p.setBrush(Rgb(255, 255, 255));
            p.drawEllipse(QPointF(ex - 2.2, 27.5), 2.6, 2.6);
            p.drawEllipse(QPointF(ex + 2.4, 33), 1.2, 1.2);
            // Water welling along the lower lid.
            p.setBrush(Rgb(120, 190, 255, 200));
            QPainterPath well;
            well.moveTo(ex - 8.5, 35);
            well.quadTo(ex, 48, ex + 8.5, 35);
            well.quadTo(ex, 43, ex - 8.5, 35);
            p.drawPath(well);
        }
        // Trembling open mouth.
        const double t = (frame % 2) ? 0.8 : -0.8;
        // t flips between +0.8 and -0.8 with each frame, tilting the mouth corners one way and
        // then the other.
        QPainterPath mouth;
        mouth.moveTo(34, 62 + t);
        mouth.quadTo(45.5, 49, 57, 62 - t);
        mouth.quadTo(45.5, 57, 34, 62 + t);
        p.setPen(Pen(Rgb(100, 30, 20), 1.4));
        p.setBrush(Rgb(150, 40, 36));
        p.drawPath(mouth);
        // Streams of tears down the cheeks.
        for (int side : {-1, 1}) {
            const double x0 = 45.5 + side * 18.5;
            QPainterPath stream;
            stream.moveTo(x0, 40);
            stream.cubicTo(x0 + side * 2, 50, x0 + side * 4, 58, x0 + side * 5, 68);
            p.setBrush(Qt::NoBrush);
            p.setPen(Pen(Rgb(100, 170, 250, 210), 3.6));
            p.drawPath(stream);
            p.setPen(Pen(Rgb(220, 240, 255, 200), 1.0));
            p.drawPath(stream);
            // A drop falling from the chin of the stream towards the puddle.
            const double dy = 68 + std::fmod(frame * 5.0 + (side > 0 ? 7 : 0), 14.0);
            // The drop's y steps 5 per frame and wraps every 14 units, with the right-hand drop 7
            // behind. At frame 1 the left is at 73 and the right at 80; at frame 2 they are at 78
            // and 71.
            const QPointF d(x0 + side * 5.5, dy);
            QPainterPath drop;
            drop.moveTo(d + QPointF(0, -3.2));
            drop.quadTo(d + QPointF(2.4, 0.5), d + QPointF(0, 1.8));
            drop.quadTo(d + QPointF(-2.4, 0.5), d + QPointF(0, -3.2));
            p.setPen(Pen(Rgb(70, 130, 210), 0.6));
            p.setBrush(Rgb(140, 200, 255));
            p.drawPath(drop);
        }
    });
}

// frame must be 1..3, since it indexes the tilt and open arrays directly. w and h give each
// frame's picture its own size.
QImage LaughingFace(int w, int h, int frame) {
    return Render(w, h, 4, Qt::white, [&](QPainter& p) {
        // The face fills the smaller side less 3.5. For 84 x 78 that is 35.5, so s = 35.5 / 33 ≈
        // 1.08 scales features drawn for a radius of 33.
        const double r = std::min(w, h) / 2.0 - 3.5;
        const QPointF c(w / 2.0, h / 2.0 + 0.5);
        const double tilt[3] = {-7, 2, 8};
        const double open[3] = {0.85, 1.0, 1.12};
        p.translate(c);
        // The whole face rocks about its centre: -7, 2 and 8 degrees over the three frames.
        p.rotate(tilt[frame - 1]);
        p.translate(-c);
        FaceDisc(p, c, r);
        const double s = r / 33.0;
        // Eyes squeezed shut with laughter.
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(Rgb(70, 40, 10), 2.8 * s));
        for (int side : {-1, 1}) {
            QPainterPath eye;
            const QPointF e = c + QPointF(side * 12 * s, -9 * s);
            eye.moveTo(e + QPointF(-7 * s, 3 * s));
            eye.quadTo(e + QPointF(0, -7 * s), e + QPointF(7 * s, 3 * s));
            p.drawPath(eye);
            // Tears of joy.
            p.setPen(Qt::NoPen);
            p.setBrush(Rgb(120, 190, 255));
            const QPointF d = e + QPointF(side * 10 * s, 2 * s + frame * 1.2 * s);
            p.drawEllipse(d, 2.2 * s, 3.0 * s);
            p.setPen(Pen(Rgb(70, 40, 10), 2.8 * s));
            p.setBrush(Qt::NoBrush);
        }
        // Rosy cheeks.
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(250, 120, 90, 110));
        p.drawEllipse(c + QPointF(-21 * s, 6 * s), 6 * s, 4 * s);
        p.drawEllipse(c + QPointF(21 * s, 6 * s), 6 * s, 4 * s);
        // Wide open laughing mouth with teeth and tongue.
        const double o = open[frame - 1];
        // The bottom of the mouth reaches 28 * s * o below centre, so it opens wider from frame to
        // frame.
        QPainterPath mouth;
        mouth.moveTo(c + QPointF(-20 * s, 2 * s));
        mouth.quadTo(c + QPointF(0, 0), c + QPointF(20 * s, 2 * s));
        mouth.quadTo(c + QPointF(16 * s, 28 * s * o), c + QPointF(0, 28 * s * o));
        mouth.quadTo(c + QPointF(-16 * s, 28 * s * o), c + QPointF(-20 * s, 2 * s));
        mouth.closeSubpath();
        p.setPen(Pen(Rgb(100, 30, 20), 1.5));
        p.setBrush(Rgb(120, 24, 30));
        p.drawPath(mouth);
        // The teeth and tongue are clipped to the mouth. The mouth outline is stroked again
        // afterwards, over their edges.
        p.save();
        p.setClipPath(mouth);
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(255, 255, 250));
        p.drawRect(QRectF(c.x() - 22 * s, c.y() - 2 * s, 44 * s, 7.5 * s));
        p.setBrush(Rgb(240, 110, 120));
        p.drawEllipse(c + QPointF(0, 26 * s * o), 12 * s, 8 * s * o);
        p.restore();
        p.setPen(Pen(Rgb(100, 30, 20), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
    });
}

// Button glyphs: two 18 x 18 images side by side (normal, disabled) in the sixteen
// standard colours, on olive, which the button treats as see-through.
QRgb NearestStandardColour(QRgb c) {
    // The sixteen colours of the old standard palette. The nearest is found by squared distance in
    // RGB.
    static const QRgb palette[16] = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                     qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                     qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                     qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    QRgb best = palette[0];
    int bestD = 1 << 30;
    for (QRgb q : palette) {
        const int dr = qRed(c) - qRed(q), dg = qGreen(c) - qGreen(q), db = qBlue(c) - qBlue(q);
        const int d = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the earlier palette entry on a tie. Example: (200, 200, 200) is
        // 192 away from silver and 9075 from white, so it becomes silver.
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

// `shape` draws one image in a body colour and a highlight colour; the disabled image uses
// one colour for both.
QImage Glyph(const std::function<void(QPainter&, const QColor& body, const QColor& light)>& shape,
             const QColor& body, const QColor& light) {
    // The result is 36 x 18: the normal glyph in columns 0..17 and the disabled glyph from column
    // 18. Every pixel is then snapped to the sixteen colours.
    const QColor olive = Rgb(128, 128, 0);
    QImage img(36, 18, QImage::Format_RGB32);
    img.fill(olive);
    // Sixteen colours have no half tones: every pixel is either the shape's or the ground's.
    auto hard = [](QImage img) {
        // Pixels of alpha below 110 become fully transparent and the rest fully opaque, so no
        // mixed edge reaches the olive ground.
        img = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int a = qAlpha(row[x]);
                row[x] = a < 110 ? 0u : (row[x] | 0xFF000000u);
            }
        }
        return img;
    };
    // Rendered at ss = 1 with antialiasing off, so the shape lands on whole pixels unless shape
    // turns it back on.
    QImage normal = Render(18, 18, 1, Qt::transparent, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        shape(p, body, light);
    });
    normal = hard(normal);
    // The disabled image: a grey shape over its white offset copy.
    QImage white = Render(18, 18, 1, Qt::transparent, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        shape(p, Rgb(255, 255, 255), Rgb(255, 255, 255));
    });
    white = hard(white);
    QImage grey = Render(18, 18, 1, Qt::transparent, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        shape(p, Rgb(128, 128, 128), Rgb(128, 128, 128));
    });
    grey = hard(grey);
    {
        QPainter p(&img);
        p.drawImage(0, 0, normal);
        // The white copy sits one pixel right and one down inside the disabled half. The grey
        // shape then covers it, leaving a white edge at the lower right.
        p.drawImage(19, 1, white);
        p.drawImage(18, 0, grey);
    }
    // A coverage mask built from the same three draws, so the check below knows which pixels
    // belong to a shape.
    QImage drawn(36, 18, QImage::Format_ARGB32);  // where the shapes lie
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.drawImage(0, 0, normal);
        p.drawImage(19, 1, white);
        p.drawImage(18, 0, grey);
    }
    for (int y = 0; y < 18; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 36; ++x) {
            // Snapping happens before the check, so a shape colour that merely lies nearest to
            // olive is caught too.
            row[x] = NearestStandardColour(row[x]);
            // Olive inside a shape would be see-through: the shapes must not use it.
            if (qAlpha(drawn.pixel(x, y)) > 0 && (row[x] & 0xFFFFFF) == (olive.rgb() & 0xFFFFFF))
                Fail("a button glyph uses its see-through olive");
        }
    }
    return img;
}

// Red ring with a diagonal bar. The ring comes from two circles under the path's default odd-even
// fill, and simplified() turns the whole path into one outline before filling.
QImage NoGlyph() {
    return Glyph(
        [](QPainter& p, const QColor& body, const QColor&) {
            QPainterPath ring;
            ring.addEllipse(QPointF(8.5, 8.5), 7.6, 7.6);
            ring.addEllipse(QPointF(8.5, 8.5), 5.0, 5.0);
            ring.addPolygon(QPolygonF({{3.6, 5.2}, {5.2, 3.6}, {13.4, 11.8}, {11.8, 13.4}}));
            p.setPen(Qt::NoPen);
            p.setBrush(body);
            p.setRenderHint(QPainter::Antialiasing, true);  // coverage first, then hard colours
            p.drawPath(ring.simplified());
        },
        Rgb(255, 0, 0), Rgb(255, 0, 0));
}

// A thick dark-green tick with square caps and mitred joins, and a one-pixel lime highlight along
// its upper edge. The disabled half draws both in one colour.
QImage YesGlyph() {
    return Glyph(
        [](QPainter& p, const QColor& body, const QColor& light) {
            p.setPen(QPen(body, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolyline(QPolygonF({{3, 9}, {7, 13}, {15, 4}}));
            p.setPen(QPen(light, 1));
            p.drawLine(QPointF(3, 8), QPointF(7, 12));
            p.drawLine(QPointF(7, 12), QPointF(14, 4));
        },
        Rgb(0, 128, 0), Rgb(0, 255, 0));
}
}  // namespace

// Requires exactly one argument, the assets folder, which must already exist. Pictures are then
// drawn and saved in a fixed order, and the report is printed only if none fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets <assets folder>\n");
        return 2;
    }
    // The offscreen platform lets the tool run with no display. A platform already set in the
    // environment is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QFontDatabase and text painting need a QGuiApplication to exist, so it is created before
    // LoadFonts.
    QGuiApplication app(argc, argv);
    // Made absolute, so every OutPath is a full path whatever the working directory is.
    gRoot = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir(gRoot).exists()) Fail("no such folder: " + gRoot.toStdString());
    LoadFonts();

    // Every picture of tarvik stays clear of the board's and the grid window's see-through
    // colours; the top bar's and the menu's pictures also of their own window's.
    const Rules tarvikRules{{kBoardKey, kLime}};
    // tarvikRules applies to every board piece, both window pictures and, with more colours added,
    // the menu and top bar pictures.
    SaveJpeg("tarvik/src/Finish.jpg", FinishPicture(), tarvikRules);
    SaveJpeg("tarvik/src/enemy.jpg", EnemyPicture(), tarvikRules);
    SaveJpeg("tarvik/src/pir-ship.jpg", PirateShipPicture(), tarvikRules);
    for (int n = 1; n <= 6; ++n)
        SaveJpeg(QString("tarvik/src/%1.jpg").arg(n), IslandPicture(n), tarvikRules);
    SaveBmp("tarvik/grid.bmp", GridPicture(), tarvikRules);
    // The only picture saved with halved colour resolution. It is still checked against both
    // see-through colours after decoding.
    SaveJpeg("tarvik/background.jpg", BackgroundPainting(), tarvikRules, true);
    SavePng("tarvik/icon.png", TarvikIcon(64));
    // Icons of 64, 16, 32 and 48 pixels. Each size is drawn on its own, with its own line-width
    // floor and seed.
    for (int size : {16, 32, 48}) SavePng(QString("tarvik/icon-%1.png").arg(size), TarvikIcon(size));
    // The menu frame must also avoid the menu's own key colour, besides the board's and lime.
    SaveBmp("tarvik/menu-frame.bmp", MenuFrame(), {{kBoardKey, kLime, kMenuKey}});
    const Rules topBar{{kBoardKey, kLime, kTopBarKey}};
    // amber colours the settings cog when hovered. shadeGrey is its drop shadow, passed by address
    // since Cog treats a null pointer as no shadow.
    const QColor amber = Rgb(255, 190, 40), shadeGrey = Rgb(128, 128, 128);
    SaveBmp("tarvik/topbar-close.bmp", Cross(Rgb(240, 72, 28), Qt::white), topBar);
    SaveBmp("tarvik/topbar-close-hover.bmp", Cross(Rgb(40, 110, 235), Qt::black), topBar);
    SaveBmp("tarvik/topbar-minimise.bmp", Bar(Rgb(250, 150, 30), Qt::white), topBar);
    SaveBmp("tarvik/topbar-minimise-hover.bmp", Bar(Rgb(40, 110, 235), Qt::white), topBar);
    SaveBmp("tarvik/topbar-settings.bmp", Cog(Rgb(160, 162, 168), Qt::black, nullptr), topBar);
    SaveBmp("tarvik/topbar-settings-hover.bmp", Cog(amber, Qt::white, &shadeGrey), topBar);
    SaveBmp("tarvik/topbar-food.bmp", FoodWords(), topBar);
    SaveBmp("tarvik/topbar-result.bmp", ResultWord(), topBar);

    // Built once and shared by the map picture and both hover pictures, so the hovers match the
    // map pixel for pixel outside the buttons.
    const QImage mapBase = MapBase();
    SaveJpeg("game/map.jpg", MapPicture(mapBase));
    {
        // Buttons moved into each hover picture's own coordinates. For exit: (939, 712) - (937,
        // 707) = (2, 5), leaving column 0 and the bottom rows outside the button.
        const QRect exitButton = kExitButton.translated(-kExitHover.topLeft());
        const QRect settingsButton = kSettingsButton.translated(-kSettingsHover.topLeft());
        const QImage exitHover = HoverPicture(mapBase, kExitHover, kExitButton, QString::fromUtf8("Выход"));
        const QImage settingsHover =
            HoverPicture(mapBase, kSettingsHover, kSettingsButton, QString::fromUtf8("Настройки"));
        // Saved through SaveHover, whose check limits the key colour inside the button rather than
        // a fixed list of colours.
        SaveHover("game/exit-hover.jpg", exitHover, exitButton);
        SaveHover("game/settings-hover.jpg", settingsHover, settingsButton);
    }
    // The game's remaining pictures are saved with no rules, so each is written after a single
    // encoding.
    SaveJpeg("game/ship-player.jpg", FramedPlayerShip());
    SaveJpeg("game/ship-enemy1.jpg", StormShip());
    SaveJpeg("game/ship-enemy2.jpg", LightShip());
    // Five icon sizes, each rendered at eight times its size and saved with alpha.
    for (int size : {128, 96, 64, 48, 32}) SavePng(QString("game/icon-%1.png").arg(size), GameIcon(size));
    for (int frame = 1; frame <= 6; ++frame)
        SaveJpeg(QString("game/exit-yes-%1.jpg").arg(frame), CryingFace(frame));
    SaveJpeg("game/exit-no-1.jpg", LaughingFace(84, 78, 1));
    SaveJpeg("game/exit-no-2.jpg", LaughingFace(87, 82, 2));
    SaveJpeg("game/exit-no-3.jpg", LaughingFace(89, 81, 3));
    SaveBmp("game/glyph-no.bmp", NoGlyph());
    SaveBmp("game/glyph-yes.bmp", YesGlyph());

    // One line per file, in the order they were saved.
    for (const std::string& line : gReport) std::printf("%s\n", line.c_str());
    return 0;
}
