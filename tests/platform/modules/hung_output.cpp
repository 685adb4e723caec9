// A stand-in for the sound output module whose sound system never answers: making an output
// waits for good, as a client of a stopped sound server would.
#include "platform/MediaPlayerBackend.h"

#include <future>

extern "C" __attribute__((visibility("default"))) platform::TAudioOutput* pirates_audio_output(
    const platform::TAudioFormat&, const platform::TAudioFill&, std::string*) {
    std::promise<void>().get_future().wait();
    return nullptr;
}
