#include "platform/Resources.h"

#include "platform/Errors.h"
#include "platform/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <utility>
#include <vector>

namespace platform {

QImage LoadPictureResource(const QString& path, QSize atLeast) {
    const QString ext = QFileInfo(path).suffix().toLower();
    const bool jpeg = ext == "jpg" || ext == "jpeg";
    if (!jpeg && ext != "bmp")
        throw EInvalidGraphic("Unknown picture file extension (." + QFileInfo(path).suffix().toStdString() + ")");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError("Cannot open resource \"" + path.toStdString() + "\". " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    return jpeg ? DecodeJpeg(data, size, atLeast) : DecodeBitmap(data, size);
}

namespace {

// The size a PNG file's header gives, read without an image reader (which would look
// through the image format plugins first); invalid for anything else.
QSize PngSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(24);
    // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR") return {};
    const auto u32 = [&head](int at) {
        const auto* b = reinterpret_cast<const unsigned char*>(head.constData()) + at;
        return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    };
    const quint32 width = u32(16), height = u32(20);
    // The largest dimension the format allows is 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
    return QSize(int(width), int(height));
}

// An icon of several pictures, each decoded the first time a size near it is asked for: the
// window system asks for the sizes it shows (none on a screenless platform), and a copied
// icon shares what has been decoded.
class LazyIconEngine : public QIconEngine {
public:
    struct Size {
        QString path;
        QSize size;
        QPixmap decoded;
    };
    explicit LazyIconEngine(std::vector<Size> sizes) : sizes_(std::move(sizes)) {}

    QIconEngine* clone() const override { return new LazyIconEngine(*this); }
    QString key() const override { return QStringLiteral("platform.lazy"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> list;
        for (const Size& s : sizes_) list.append(s.size);
        return list;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const Size* s = Nearest(size);
        return s ? s->size.scaled(size, Qt::KeepAspectRatio).boundedTo(s->size) : QSize();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        Size* s = Nearest(size);
        if (!s) return {};
        if (s->decoded.isNull()) s->decoded = QPixmap::fromImage(QImageReader(s->path).read());
        if (s->decoded.isNull() || (s->size.width() <= size.width() && s->size.height() <= size.height()))
            return s->decoded;
        return s->decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        if (pm.isNull()) return;
        const QSize drawn = pm.size().scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - drawn.width()) / 2,
                                                          (rect.height() - drawn.height()) / 2),
                                  drawn),
                            pm);
    }

private:
    // The smallest picture that covers `size`, else the largest.
    Size* Nearest(const QSize& size) {
        Size* best = nullptr;
        for (Size& s : sizes_) {
            const bool covers = s.size.width() >= size.width() && s.size.height() >= size.height();
            const bool bestCovers = best && best->size.width() >= size.width() && best->size.height() >= size.height();
            if (!best || (covers && (!bestCovers || s.size.width() < best->size.width())) ||
                (!covers && !bestCovers && s.size.width() > best->size.width()))
                best = &s;
        }
        return best;
    }

    std::vector<Size> sizes_;
};

}  // namespace

QIcon LoadIconResource(const QStringList& paths) {
    std::vector<LazyIconEngine::Size> sizes;
    for (const QString& path : paths) {
        // Only the header is read now.
        QSize size = PngSize(path);
        if (!size.isValid()) {
            QImageReader reader(path);
            size = reader.size();
            if (!size.isValid()) throw EFOpenError("Cannot open resource \"" + path.toStdString() + "\". " +
                                                   reader.errorString().toStdString());
        }
        sizes.push_back({path, size, {}});
    }
    return QIcon(new LazyIconEngine(std::move(sizes)));
}

}  // namespace platform
