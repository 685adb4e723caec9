// The media player's sound output over SDL2's audio (PulseAudio, PipeWire or ALSA, whichever the
// machine has), built as a module that the player's sound thread loads (MediaPlayerBackend.h).
#include "platform/MediaPlayerBackend.h"

#include <SDL.h>

#include <mutex>

namespace platform {
namespace {

// SDL's audio start-up, shut-down and device list are not made for several threads at once; the
// sound threads of several players (one closing while the next opens) take turns here.
std::mutex& SdlTurn() {
    static std::mutex turn;
    return turn;
}

class TSdlOutput final : public TAudioOutput {
public:
    TSdlOutput(const TAudioFill& fill, int channels) : fill_(fill), channels_(channels) {}
    ~TSdlOutput() override {
        std::lock_guard<std::mutex> turn(SdlTurn());
        if (device_) SDL_CloseAudioDevice(device_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last output gone, SDL lets go of all it holds (its hints too) until the next play.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    bool Start(const TAudioFormat& format, std::string* error) {
        std::lock_guard<std::mutex> turn(SdlTurn());
        // The program's own handling of SIGINT and SIGTERM stays: SDL would turn them into events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        started_ = true;
        SDL_AudioSpec want{};
        want.freq = format.rate;
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(format.channels);
        want.samples = 1024;  // about 23 ms at 44.1 kHz: a stop is heard at once
        want.callback = &TSdlOutput::Fill;
        want.userdata = this;
        // No changes allowed: SDL converts to what the device takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) {
            *error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Pause(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

private:
    static void Fill(void* me, Uint8* stream, int bytes) {
        auto* self = static_cast<TSdlOutput*>(me);
        const int frames = bytes / (static_cast<int>(sizeof(std::int16_t)) * self->channels_);
        self->fill_(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    TAudioFill fill_;
    int channels_;
    bool started_ = false;  // SDL's audio is started (counted: one start per output)
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace
}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::TAudioOutput* pirates_audio_output(
    const platform::TAudioFormat& format, const platform::TAudioFill& fill, std::string* error) {
    auto output = new platform::TSdlOutput(fill, format.channels);
    if (!output->Start(format, error)) {
        delete output;
        return nullptr;
    }
    return output;
}
