#pragma once
// Pictures built into the program (Qt resources, paths starting with ":/"): the pictures a
// window's layout stores, decoded by the layer's own decoders like any picture file.
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <thread>

namespace platform {

// Reads a built-in picture; its extension (.jpg, .jpeg, .bmp, any case) picks the decoder.
// Raises EFOpenError naming a resource that is not there, EJPEG or EInvalidGraphic.
QImage LoadPictureResource(const QString& path);

// The bytes of a built-in file, without a copy where it is stored uncompressed (they stay
// valid as long as the resources stay registered). Raises EFOpenError naming a resource that
// is not there.
QByteArray ResourceBytes(const QString& path);

// An icon from built-in pictures of several sizes (any format Qt reads, e.g. PNG with alpha);
// a size is decoded only when it is first asked for.
// Raises EFOpenError naming the first one that is not there or does not decode.
QIcon LoadIconResource(const QStringList& paths);

// Built-in pictures decoded one after another on a worker thread from the moment this is
// made, so that their decoding overlaps what the program does meanwhile (the application
// object, the fonts, the windows up to their first paint).
class PicturesAhead {
public:
    explicit PicturesAhead(const QStringList& paths);
    // Waits for the worker.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The picture of `path` as LoadPictureResource gives it, waiting for it if need be, or
    // the error that LoadPictureResource raises for it. The picture is handed over, not kept;
    // a path not given (or taken before) is decoded here and now.
    QImage Take(const QString& path);

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;  // the worker's too: it ends before this goes
    std::thread worker_;
};

}  // namespace platform
