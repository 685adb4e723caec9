#pragma once
// What the media player asks of its backend. The backend (over Qt Multimedia and the audio
// libraries behind it) is a module of its own, loaded at the first play, so that a program
// with music does not load the media stack at start-up; this header is all the two share.
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>

namespace platform {

class TMediaBackend {
public:
    // How the backend tells of what happens later, from the event loop.
    struct Events {
        std::function<void(const QString& error)> failed;
        std::function<void()> ended;  // the piece has played to its end
    };

    virtual ~TMediaBackend() = default;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual bool Playing() const = 0;
    virtual qint64 Position() const = 0;  // milliseconds
    virtual qint64 Duration() const = 0;  // milliseconds; 0 until known
    virtual void SetPosition(qint64 ms) = 0;
};

// The module's one entry point: a backend for the source, owned by the caller.
using TMediaBackendFactory = TMediaBackend* (*)(const QUrl& source, const TMediaBackend::Events& events);
inline constexpr char kMediaBackendEntry[] = "pirates_media_backend";

}  // namespace platform
