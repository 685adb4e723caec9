// Feeds arbitrary bytes to both picture decoders. Each must either give a well-formed picture
// or raise the platform's error: no crash, no leak, no other exception.
#include "fuzz/PictureInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzzinput::DecodeBoth(data, size).empty()) __builtin_trap();
    return 0;
}
