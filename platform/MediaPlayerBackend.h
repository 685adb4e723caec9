#pragma once
// What the media player asks of its sound output. The output (over SDL2's audio, and the sound
// server or driver behind it) is a module of its own, loaded by the player's sound thread at the
// first play, so that a program with music does not load the audio libraries at start-up and
// never waits for them on its own thread; this header is all the two share.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class TAudioOutput {
public:
    // Plays at once. The making, pausing and destroying of an output may wait on the sound
    // system (a device to open, a server to answer): only the player's sound thread does them.
    virtual ~TAudioOutput() = default;
    // Paused, the device stays open and takes no samples.
    virtual void Pause(bool paused) = 0;
};

// 16-bit signed samples of the machine's byte order, channels interleaved.
struct TAudioFormat {
    int rate = 0;      // frames per second
    int channels = 0;  // 1 or 2
};

// Called on the output's own thread for the next `frames` frames; it writes every one of them.
using TAudioFill = std::function<void(std::int16_t* samples, int frames)>;

// The module's one entry point: an output playing what `fill` gives, owned by the caller, or
// null with the reason in `error` (no sound device, no server).
using TAudioOutputFactory = TAudioOutput* (*)(const TAudioFormat& format, const TAudioFill& fill, std::string* error);
inline constexpr char kAudioOutputEntry[] = "pirates_audio_output";

}  // namespace platform
