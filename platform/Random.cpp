#include "platform/Random.h"

#include "platform/Errors.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <random>

namespace platform {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

std::deque<int>& Feed() {
    static std::deque<int> feed;
    return feed;
}

}  // namespace

void Randomize() {
    // The clock alone can repeat within a tick; the counter and the device keep seeds apart.
    static std::atomic<unsigned long long> counter{0};
    static const unsigned salt = std::random_device{}();  // once: the device is slow to open
    const auto now = static_cast<unsigned long long>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32),
                      static_cast<unsigned>(counter.fetch_add(1)), salt};
    Generator().seed(seq);
}

int Random(int n) {
    if (n <= 0) throw ERangeError();
    auto& feed = Feed();
    if (!feed.empty()) {
        const int v = feed.front();
        feed.pop_front();
        if (v < 0 || v >= n) throw ERangeError();
        return v;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

namespace testing {
void FeedRandom(const std::vector<int>& draws) { Feed().insert(Feed().end(), draws.begin(), draws.end()); }
void ClearRandomFeed() { Feed().clear(); }
int PendingRandomDraws() { return static_cast<int>(Feed().size()); }
}  // namespace testing

}  // namespace platform
