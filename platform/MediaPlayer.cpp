#include "platform/MediaPlayer.h"

#include "platform/Forms.h"
#include "platform/MediaPlayerBackend.h"
#include "platform/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>

#include <algorithm>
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

QString& ModuleFolder() {
    static QString folder;
    return folder;
}

// The backend module's entry, loaded once for the process and never unloaded (the media stack
// keeps threads and state of its own); null with the reason when it cannot be loaded.
TMediaBackendFactory LoadBackend(QString* error) {
    static TMediaBackendFactory factory = nullptr;
    if (factory) return factory;
    const QString path = TMediaPlayer::ModulePath();
    const QString cannot = "Cannot load the media player's module \"" + QDir::toNativeSeparators(path) + "\": ";
    // Asked for a missing file, the loader would try other names and report the last one.
    if (!QFileInfo::exists(path)) {
        *error = cannot + QString::fromLocal8Bit(std::strerror(ENOENT));
        return nullptr;
    }
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        *error = cannot + module.errorString();
        return nullptr;
    }
    factory = reinterpret_cast<TMediaBackendFactory>(module.resolve(kMediaBackendEntry));
    if (!factory)
        *error = "The file \"" + QDir::toNativeSeparators(path) + "\" is not the media player's module: " +
                 module.errorString();
    return factory;
}

}  // namespace

TMediaPlayer::TMediaPlayer(TForm* owner) : QObject(owner) {}

TMediaPlayer::~TMediaPlayer() = default;

QString TMediaPlayer::ModulePath() {
    const QString folder = ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
    return QDir(folder).filePath(QStringLiteral(PIRATES_MEDIA_MODULE));
}

void TMediaPlayer::SetModuleFolder(const QString& folder) { ModuleFolder() = folder; }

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

    // The player itself (its backend and the audio device) starts at the first play: the
    // file is known sound now, and the program need not wait for the backend at start-up.
    source_ = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(native)).absoluteFilePath());
    player_.reset();
    ended_ = false;
    position_ = 0;
    open_ = true;
}

TMediaBackend* TMediaPlayer::Backend() {
    if (player_ || !open_) return player_.get();
    TMediaBackendFactory create = LoadBackend(&error_);
    if (!create) return nullptr;
    // Failures of the player come later and are only recorded: the music just does not play.
    TMediaBackend::Events events;
    events.failed = [this](const QString& text) { error_ = text; };
    events.ended = [this] { ended_ = true; };
    player_.reset(create(source_, events));
    if (position_ > 0) player_->SetPosition(position_);
    return player_.get();
}

void TMediaPlayer::Play() {
    if (!open_) {
        error_ = "The media player is not open.";
        return;
    }
    TMediaBackend* player = Backend();
    if (!player) return;
    // At the end of the piece, start it again from the beginning.
    if (ended_ || (player->Duration() > 0 && player->Position() >= player->Duration())) player->SetPosition(0);
    ended_ = false;
    player->Play();
}

void TMediaPlayer::Stop() {
    // Qt's stop rewinds; this stop keeps the position.
    if (player_) player_->Pause();
}

bool TMediaPlayer::Playing() const { return player_ && player_->Playing(); }

qint64 TMediaPlayer::Position() const { return player_ ? player_->Position() : position_; }
qint64 TMediaPlayer::Length() const { return player_ ? player_->Duration() : 0; }

void TMediaPlayer::SetPosition(qint64 ms) {
    if (!open_) return;
    ended_ = false;
    // Before the first play the player keeps it until it starts.
    if (player_)
        player_->SetPosition(ms);
    else
        position_ = std::max<qint64>(0, ms);
}

}  // namespace platform
