#include "platform/Resources.h"

#include "platform/Errors.h"
#include "platform/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

QImage LoadPictureResource(const QString& path) {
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
    return jpeg ? DecodeJpeg(data, size) : DecodeBitmap(data, size);
}

QIcon LoadIconResource(const QStringList& paths) {
    QIcon icon;
    for (const QString& path : paths) {
        // Only the header is read now; a size is decoded when the window system asks for it.
        QImageReader reader(path);
        const QSize size = reader.size();
        if (!size.isValid()) throw EFOpenError("Cannot open resource \"" + path.toStdString() + "\". " +
                                               reader.errorString().toStdString());
        icon.addFile(path, size);
    }
    return icon;
}

}  // namespace platform
