// Checked arithmetic and indexes, and the program's random generator.
#include "platform/Checked.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

using namespace platform;

// The limits are pinned exactly: INT_MIN + 1 minus 1 lands on INT_MIN without throwing, and one
// more step throws EIntOverflow; 65536 * 65536 is 2^32, past INT_MAX for a 32-bit int.
TEST(CheckedArithmetic, OverflowRaisesInsteadOfWrapping) {
    EXPECT_EQ(CheckedAdd(2, 3), 5);
    EXPECT_EQ(CheckedSub(INT_MIN + 1, 1), INT_MIN);
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), EIntOverflow);
    EXPECT_THROW(CheckedMul(65536, 65536), EIntOverflow);
    // The cast to std::uint8_t accepts 255, its largest value, and rejects 256 and -1 with
    // ERangeError instead of truncating them.
    EXPECT_EQ(CheckedCast<std::uint8_t>(255), 255);
    EXPECT_THROW(CheckedCast<std::uint8_t>(256), ERangeError);
    EXPECT_THROW(CheckedCast<std::uint8_t>(-1), ERangeError);
}

TEST(CheckedArithmetic, ArraysCheckBothBounds) {
    // The bounds are inclusive, 1 to 3, so indexes 0 and 4 each fall one step outside. a[2], never
    // written, reads 0, so elements start zeroed.
    CheckedArray<int, 1, 3> a;
    a[1] = 4;
    a[3] = 6;
    EXPECT_EQ(a[1] + a[3], 10);
    EXPECT_EQ(a[2], 0);
    EXPECT_THROW(a[0], ERangeError);
    EXPECT_THROW(a[4], ERangeError);
}

TEST(RandomGenerator, DrawsStayInRangeAndReseedsWithinOneTickDiffer) {
    Randomize();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // With 2000 uniform draws, all seven values 0 to 6 should turn up.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_THROW(Random(0), ERangeError);

    std::set<std::vector<int>> sequences;
    // Fifty reseeds in quick succession must give fifty distinct eight-draw sequences, so the seed
    // has to differ even within one clock tick.
    for (int k = 0; k < 50; ++k) {
        Randomize();
        std::vector<int> s;
        for (int i = 0; i < 8; ++i) s.push_back(Random(1000000));
        sequences.insert(s);
    }
    EXPECT_EQ(sequences.size(), 50u) << "two reseeds in a row gave the same draws";
}

TEST(RandomGenerator, TestsCanFeedDraws) {
    platform::testing::FeedRandom({3, 0, 5});
    Randomize();  // leaves the queue
    // Fed values come back as they are. The fed 5 is outside Random(5)'s range of 0 to 4, so it
    // throws rather than being reduced; it is still used up, which leaves the queue empty.
    EXPECT_EQ(Random(4), 3);
    EXPECT_EQ(Random(2), 0);
    EXPECT_THROW(Random(5), ERangeError) << "a fed draw outside the range";
    EXPECT_EQ(platform::testing::PendingRandomDraws(), 0);
}
