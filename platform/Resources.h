#pragma once
// Pictures built into the program (Qt resources, paths starting with ":/"): the pictures a
// window's layout stores, decoded by the layer's own decoders like any picture file.
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// Reads a built-in picture; its extension (.jpg, .jpeg, .bmp, any case) picks the decoder.
// `atLeast`: as for DecodeJpeg; bitmaps always come whole. Raises EFOpenError naming a resource
// that is not there, EJPEG or EInvalidGraphic.
QImage LoadPictureResource(const QString& path, QSize atLeast = QSize());

// An icon from built-in pictures of several sizes (any format Qt reads, e.g. PNG with alpha);
// a size is decoded only when it is first asked for.
// Raises EFOpenError naming the first one that is not there or does not decode.
QIcon LoadIconResource(const QStringList& paths);

}  // namespace platform
