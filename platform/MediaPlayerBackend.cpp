// The media player's backend over Qt Multimedia, built as a module that the player loads at
// its first play (MediaPlayerBackend.h).
#include "platform/MediaPlayerBackend.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace platform {
namespace {

class TQtMediaBackend final : public TMediaBackend {
public:
    TQtMediaBackend(const QUrl& source, const Events& events) {
        player_.setAudioOutput(&output_);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [failed = events.failed](QMediaPlayer::Error, const QString& text) {
                             if (failed) failed(text);
                         });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [ended = events.ended](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::EndOfMedia && ended) ended();
                         });
        player_.setSource(source);
    }
    ~TQtMediaBackend() override { player_.stop(); }

    void Play() override { player_.play(); }
    void Pause() override { player_.pause(); }
    bool Playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    qint64 Position() const override { return player_.position(); }
    qint64 Duration() const override { return player_.duration(); }
    void SetPosition(qint64 ms) override { player_.setPosition(ms); }

private:
    // The output outlives the player that plays into it.
    QAudioOutput output_;
    QMediaPlayer player_;
};

}  // namespace
}  // namespace platform

extern "C" Q_DECL_EXPORT platform::TMediaBackend* pirates_media_backend(const QUrl& source,
                                                                        const platform::TMediaBackend::Events& events) {
    return new platform::TQtMediaBackend(source, events);
}
