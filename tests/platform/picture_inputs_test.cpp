// The fuzzer's committed inputs, replayed in every test run: the corpus it starts from and
// every input that once broke a decoder (fuzz/regressions/picture).
#include "fuzz/PictureInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

TEST(PictureInputs, EveryCommittedFuzzInputDecodesOrFailsCleanly) {
    int inputs = 0;
    for (const char* dir : {"fuzz/corpus/picture", "fuzz/regressions/picture"}) {
        const fs::path folder = fs::path(PIRATES_SOURCE_DIR) / dir;
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(fuzzinput::DecodeBoth(bytes.data(), bytes.size()), "") << entry.path();
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "the committed corpus is missing";
}
