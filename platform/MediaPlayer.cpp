#include "platform/MediaPlayer.h"

#include "platform/Files.h"
#include "platform/Forms.h"
#include "platform/MediaPlayerBackend.h"
#include "platform/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// An MP3 file starts with an ID3v2 tag or with the sync bits of an MPEG audio frame.
bool LooksLikeMp3(const std::vector<unsigned char>& bytes) {
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// The whole file, or the reason it cannot be had; only a regular file is read.
bool ReadRegularFile(const std::string& path, std::vector<unsigned char>* bytes, std::string* reason) {
    RegularFile opened = OpenRegularFile(path);
    if (!opened.file) {
        *reason = opened.error;
        return false;
    }
    bytes->resize(static_cast<std::size_t>(opened.size));
    bytes->resize(std::fread(bytes->data(), 1, bytes->size(), opened.file.get()));
    if (std::ferror(opened.file.get())) {
        *reason = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

// An MP3 piece in memory, decoded by libmpg123 to 16-bit samples of one format throughout.
class TMp3 {
public:
    TMp3(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    ~TMp3() {
        if (handle_) mpg123_delete(handle_);
    }
    TMp3(const TMp3&) = delete;
    TMp3& operator=(const TMp3&) = delete;

    // Reads the piece's format and length and decodes its start; false when it does not decode.
    bool Open() {
        static std::once_flag init;
        std::call_once(init, [] { mpg123_init(); });
        handle_ = mpg123_new(nullptr, nullptr);
        if (!handle_) return false;
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Any rate and channel count the file has, always as 16-bit samples.
        const long* rates = nullptr;
        std::size_t count = 0;
        mpg123_rates(&rates, &count);
        mpg123_format_none(handle_);
        for (std::size_t i = 0; i < count; ++i)
            mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_replace_reader_handle(handle_, &TMp3::ReadBytes, &TMp3::SeekBytes, nullptr) != MPG123_OK ||
            mpg123_open_handle(handle_, this) != MPG123_OK)
            return false;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return false;
        // The first frame's format holds for the whole piece: a later frame is converted to it.
        mpg123_format_none(handle_);
        mpg123_format(handle_, rate, channels, MPG123_ENC_SIGNED_16);
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        if (mpg123_scan(handle_) != MPG123_OK) return false;
        frames_ = mpg123_length(handle_);
        std::vector<std::int16_t> start(4096 * static_cast<std::size_t>(channels_));
        if (frames_ <= 0 || Read(start.data(), 4096) == 0) return false;
        Seek(0);
        return true;
    }

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    std::int64_t Frames() const { return frames_; }

    // Decodes up to `frames` frames; fewer only at the end of the piece (or where it breaks off).
    int Read(std::int16_t* out, int frames) {
        const std::size_t want = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_) * 2;
        std::size_t got = 0;
        while (got < want) {
            std::size_t done = 0;
            const int status = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + got, want - got, &done);
            got += done;
            if (status == MPG123_NEW_FORMAT || (status == MPG123_OK && done > 0)) continue;
            if (status != MPG123_OK || done == 0) break;
        }
        return static_cast<int>(got / (static_cast<std::size_t>(channels_) * 2));
    }
    void Seek(std::int64_t frame) { mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET); }

private:
    static mpg123_ssize_t ReadBytes(void* me, void* buffer, std::size_t n) {
        auto* self = static_cast<TMp3*>(me);
        n = std::min(n, self->bytes_.size() - self->at_);
        std::memcpy(buffer, self->bytes_.data() + self->at_, n);
        self->at_ += n;
        return static_cast<mpg123_ssize_t>(n);
    }
    static off_t SeekBytes(void* me, off_t offset, int whence) {
        auto* self = static_cast<TMp3*>(me);
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(self->at_)
                                                                        : static_cast<off_t>(self->bytes_.size());
        const off_t to = base + offset;
        if (to < 0 || to > static_cast<off_t>(self->bytes_.size())) return -1;
        self->at_ = static_cast<std::size_t>(to);
        return to;
    }

    std::vector<unsigned char> bytes_;
    std::size_t at_ = 0;
    mpg123_handle* handle_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
};

QString& ModuleFolder() {
    static QString folder;
    return folder;
}

// The output module's entry, loaded once for the process and never unloaded (the sound
// libraries keep threads and state of their own); null with the reason when it cannot be loaded.
// Called on the sound threads only.
TAudioOutputFactory LoadOutput(const QString& path, std::string* error) {
    // Never destroyed: a sound thread that a sound system keeps waiting may outlive the program's
    // static objects.
    static auto* loading = new std::mutex;
    static auto* loaded = new std::map<QString, TAudioOutputFactory>;
    std::lock_guard<std::mutex> lock(*loading);
    if (TAudioOutputFactory factory = (*loaded)[path]) return factory;
    const QString cannot = "Cannot load the media player's module \"" + QDir::toNativeSeparators(path) + "\": ";
    // Asked for a missing file, the loader would try other names and report the last one.
    if (!QFileInfo::exists(path)) {
        *error = (cannot + QString::fromLocal8Bit(std::strerror(ENOENT))).toStdString();
        return nullptr;
    }
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        *error = (cannot + module.errorString()).toStdString();
        return nullptr;
    }
    const auto factory = reinterpret_cast<TAudioOutputFactory>(module.resolve(kAudioOutputEntry));
    (*loaded)[path] = factory;
    if (!factory)
        *error = ("The file \"" + QDir::toNativeSeparators(path) + "\" is not the media player's module: " +
                  module.errorString())
                     .toStdString();
    return factory;
}

}  // namespace

// One open piece and its playing. The player's thread asks; the sound thread opens and closes
// the output as asked; the output's own thread takes the samples. They share only the atomics
// below and, for the sound thread's orders, a mutex that nobody holds while calling the sound
// system, so the player's thread never waits on it.
class TPlayback : public std::enable_shared_from_this<TPlayback> {
public:
    explicit TPlayback(std::unique_ptr<TMp3> piece) : piece_(std::move(piece)) {}

    std::int64_t Length() const { return piece_->Frames(); }
    int Rate() const { return piece_->Rate(); }

    void Play(const QString& modulePath) {
        if (ended_ || Position() >= Length()) seekTo_ = 0;
        ended_ = false;
        playing_ = true;
        if (!started_) {
            started_ = true;
            std::thread([self = shared_from_this(), path = modulePath] { self->Run(path); }).detach();
        }
        Wake();
    }
    void Stop() {
        playing_ = false;
        Wake();
    }
    void Seek(std::int64_t frame) {
        seekTo_ = std::clamp<std::int64_t>(frame, 0, Length());
        ended_ = false;
    }
    bool Playing() const { return playing_; }
    std::int64_t Position() const {
        // The output takes a seek by setting the position first, then clearing the request.
        const std::int64_t seek = seekTo_;
        return seek >= 0 ? seek : played_.load();
    }
    std::string Error() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return error_;
    }

    // The player is going: the sound thread closes the output and ends. The program waits for
    // that, since the sound libraries tear down their own state at exit and crash if a thread
    // still uses it (PulseAudio did in 5 of 4,774 runs that did not wait); a close drains what
    // the server holds, up to 2 s of a null sink. A sound system that does not answer costs
    // 3 s at most, and then the thread is left to it.
    void Finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        quit_ = true;
        orders_.notify_all();
        if (started_) orders_.wait_for(lock, std::chrono::seconds(3), [this] { return finished_; });
    }

private:
    void Wake() {
        { std::lock_guard<std::mutex> lock(mutex_); }
        orders_.notify_all();
    }

    // The sound thread: the output is opened at the first play and stays open, paused while the
    // piece does not play, until the player goes.
    void Run(const QString& modulePath) {
        std::unique_ptr<TAudioOutput> output;
        bool outputPlays = false;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                orders_.wait(lock, [&] { return quit_ || playing_ != outputPlays; });
                if (quit_) break;
            }
            const bool play = playing_;
            if (play && !output) {
                std::string error;
                TAudioOutputFactory create = LoadOutput(modulePath, &error);
                const TAudioFormat format{piece_->Rate(), piece_->Channels()};
                if (create)
                    output.reset(create(format, [this](std::int16_t* samples, int frames) { Fill(samples, frames); },
                                        &error));
                if (!output) {
                    // No sound: the piece does not play, and the program goes on.
                    std::lock_guard<std::mutex> lock(mutex_);
                    error_ = error;
                    playing_ = false;
                    continue;
                }
            }
            outputPlays = play;
            if (output) output->Pause(!play);
        }
        output.reset();
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        orders_.notify_all();
    }

    // The output's thread, for its next samples.
    void Fill(std::int16_t* samples, int frames) {
        const std::size_t size = static_cast<std::size_t>(frames) * static_cast<std::size_t>(piece_->Channels());
        if (!playing_) {
            std::fill_n(samples, size, 0);
            return;
        }
        std::int64_t seek = seekTo_;
        if (seek >= 0) {
            piece_->Seek(seek);
            played_ = seek;
            seekTo_.compare_exchange_strong(seek, -1);
        }
        const int got = piece_->Read(samples, frames);
        played_ += got;
        if (got < frames) {
            std::fill(samples + static_cast<std::size_t>(got) * static_cast<std::size_t>(piece_->Channels()),
                      samples + size, 0);
            // The piece has played to its end, once.
            played_ = Length();
            ended_ = true;
            playing_ = false;
            Wake();
        }
    }

    const std::unique_ptr<TMp3> piece_;  // the output's thread's alone once the sound thread runs
    std::atomic<bool> playing_{false};
    std::atomic<bool> ended_{false};
    std::atomic<std::int64_t> played_{0};   // frames given to the output
    std::atomic<std::int64_t> seekTo_{-1};  // a position asked for and not yet taken, or -1
    bool started_ = false;                  // the player's thread's

    mutable std::mutex mutex_;
    std::condition_variable orders_;
    bool quit_ = false;
    bool finished_ = false;
    std::string error_;
};

TMediaPlayer::TMediaPlayer(TForm* owner) : QObject(owner) {}

TMediaPlayer::~TMediaPlayer() {
    if (playback_) playback_->Finish();
}

QString TMediaPlayer::ModulePath() {
    const QString folder = ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
    return QDir(folder).filePath(QStringLiteral(PIRATES_MEDIA_MODULE));
}

void TMediaPlayer::SetModuleFolder(const QString& folder) { ModuleFolder() = folder; }

void TMediaPlayer::Open() {
    auto fail = [this](const std::string& reason) {
        throw EMCIDeviceError("Cannot open the media file \"" + fileName_ + "\". " + reason);
    };
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadRegularFile(NativePath(fileName_), &bytes, &reason)) fail(reason);
    if (bytes.empty()) fail("The file is empty.");
    if (!LooksLikeMp3(bytes)) fail("It is not an MP3 file.");
    auto piece = std::make_unique<TMp3>(std::move(bytes));
    if (!piece->Open()) fail("It cannot be decoded as MP3.");

    if (playback_) playback_->Finish();
    playback_ = std::make_shared<TPlayback>(std::move(piece));
}

void TMediaPlayer::Play() {
    if (!playback_) {
        notOpen_ = "The media player is not open.";
        return;
    }
    playback_->Play(ModulePath());
}

void TMediaPlayer::Stop() {
    if (playback_) playback_->Stop();
}

bool TMediaPlayer::Playing() const { return playback_ && playback_->Playing(); }

qint64 TMediaPlayer::Position() const {
    return playback_ ? playback_->Position() * 1000 / playback_->Rate() : 0;
}

qint64 TMediaPlayer::Length() const { return playback_ ? playback_->Length() * 1000 / playback_->Rate() : 0; }

void TMediaPlayer::SetPosition(qint64 ms) {
    if (playback_) playback_->Seek(ms * playback_->Rate() / 1000);
}

QString TMediaPlayer::Error() const {
    return playback_ ? QString::fromStdString(playback_->Error()) : notOpen_;
}

}  // namespace platform
