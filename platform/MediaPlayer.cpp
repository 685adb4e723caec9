#include "platform/MediaPlayer.h"

#include "platform/Forms.h"
#include "platform/Picture.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// An MP3 file starts with an ID3v2 tag or with the sync bits of an MPEG audio frame.
bool LooksLikeMp3(const unsigned char* head, std::size_t n) {
    if (n >= 3 && std::memcmp(head, "ID3", 3) == 0) return true;
    return n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

}  // namespace

TMediaPlayer::TMediaPlayer(TForm* owner) : QObject(owner) {}

TMediaPlayer::~TMediaPlayer() {
    if (player_) player_->stop();
}

void TMediaPlayer::Open() {
    const std::string native = NativePath(fileName_);
    auto fail = [this](const std::string& reason) {
        throw EMCIDeviceError("Cannot open the media file \"" + fileName_ + "\". " + reason);
    };
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(native.c_str(), "rb"));
    if (!file) fail(std::strerror(errno));
    unsigned char head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file.get());
    if (std::ferror(file.get())) fail(std::strerror(errno ? errno : EIO));
    if (!LooksLikeMp3(head, got)) fail(got == 0 ? "The file is empty." : "It is not an MP3 file.");

    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
    // Failures of the player come later and are only recorded: the music just does not play.
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { error_ = text; });
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia) ended_ = true;
    });
    player_->setSource(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(native)).absoluteFilePath()));
    open_ = true;
}

void TMediaPlayer::Play() {
    if (!player_) {
        error_ = "The media player is not open.";
        return;
    }
    // At the end of the piece, start it again from the beginning.
    if (ended_ || (player_->duration() > 0 && player_->position() >= player_->duration())) player_->setPosition(0);
    ended_ = false;
    player_->play();
}

void TMediaPlayer::Stop() {
    // Qt's stop rewinds; this stop keeps the position.
    if (player_) player_->pause();
}

bool TMediaPlayer::Playing() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

qint64 TMediaPlayer::Position() const { return player_ ? player_->position() : 0; }
qint64 TMediaPlayer::Length() const { return player_ ? player_->duration() : 0; }

void TMediaPlayer::SetPosition(qint64 ms) {
    if (!player_) return;
    ended_ = false;
    player_->setPosition(ms);
}

}  // namespace platform
