#pragma once
// The media player: opens a music file by name, plays it without waiting, stops it and
// tells its position and length. An invisible component of a window. Qt Multimedia plays the
// music from a module loaded at the first play (MediaPlayerBackend.h), next to the program.
#include "platform/Errors.h"
#include "platform/Types.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <string>

namespace platform {

class TForm;
class TMediaBackend;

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

    // Opens the file. A missing, unreadable or non-MP3 file raises EMCIDeviceError at once,
    // so a program learns it here and not later from the player. The player's backend starts
    // at the first Play.
    void Open();
    bool IsOpen() const { return open_; }
    // Starts playing from the current position, from the start once the piece has ended;
    // returns at once. A failure is only recorded (Error()), a module that cannot be loaded too.
    void Play();
    // Stops where it is: a later Play goes on from there.
    void Stop();

    bool Playing() const;
    qint64 Position() const;  // milliseconds
    qint64 Length() const;    // milliseconds; 0 until the player has read it (after the first Play)
    void SetPosition(qint64 ms);
    // The last failure of the player, empty when none.
    QString Error() const { return error_; }

    // Where the player looks for its backend module: next to the program, or in the folder
    // set here (a test's stand-in for an installation).
    static QString ModulePath();
    static void SetModuleFolder(const QString& folder);

private:
    TMediaBackend* Backend();  // started on first use once open; null when not open or not loaded

    std::string fileName_;
    QUrl source_;
    qint64 position_ = 0;  // kept until the player starts
    bool open_ = false;
    bool ended_ = false;
    QString error_;
    std::unique_ptr<TMediaBackend> player_;
};

}  // namespace platform
