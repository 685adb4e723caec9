#pragma once
// The media player: opens an MP3 file by name, plays it without waiting, stops it and tells its
// position and length. An invisible component of a window. libmpg123 decodes the piece; the
// samples go out through a sound output module (MediaPlayerBackend.h) that a thread of the
// player's own loads, opens and closes, so that the program's thread never waits on sound.
#include "platform/Errors.h"
#include "platform/Types.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace platform {

class TForm;
class TPlayback;

// The player could not open its file: the message names the file and the reason.
class EMCIDeviceError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

class TMediaPlayer : public QObject, public TObject {
    Q_OBJECT

public:
    explicit TMediaPlayer(TForm* owner);
    ~TMediaPlayer() override;

    // The file, as the program writes it ("src\\bgMusic.mp3"), relative to the current directory.
    void SetFileName(const std::string& name) { fileName_ = name; }
    const std::string& FileName() const { return fileName_; }

    // Reads the file and checks that it decodes. A missing, unreadable, non-MP3 or undecodable
    // file, or one that is not a regular file, raises EMCIDeviceError at once, naming the file.
    // The sound device is opened at the first Play, never here, and closed when the player goes.
    void Open();
    bool IsOpen() const { return playback_ != nullptr; }
    // Starts playing from the current position, from the start once the piece has ended;
    // returns at once. A failure (no module, no sound device) is only recorded in Error(), and
    // the player stops playing.
    void Play();
    // Stops where it is: a later Play goes on from there. The sound device stays open, paused.
    void Stop();

    bool Playing() const;
    qint64 Position() const;  // milliseconds
    qint64 Length() const;    // milliseconds, known from Open
    void SetPosition(qint64 ms);
    // The last failure of the player, empty when none.
    QString Error() const;

    // Where the player looks for its sound output module: next to the program, or in the folder
    // set here (a test's stand-in for an installation).
    static QString ModulePath();
    static void SetModuleFolder(const QString& folder);

private:
    std::string fileName_;
    QString notOpen_;  // the failure of a Play before any Open
    // The open piece and its playing, shared with the player's sound thread, which may outlive
    // the player for as long as the sound system keeps it waiting.
    std::shared_ptr<TPlayback> playback_;
};

}  // namespace platform
