#pragma once
// The program's one random generator.
#include <vector>

namespace platform {

// Reseeds from a high-resolution clock, so two reseeds within one clock tick still differ.
void Randomize();

// A uniform integer from 0 to n - 1 (n > 0; otherwise a range error).
int Random(int n);

namespace testing {
// Queues draws that Random hands out before it uses the generator again; each must be
// below the n it is drawn with, or Random raises a range error. Randomize leaves the queue.
void FeedRandom(const std::vector<int>& draws);
void ClearRandomFeed();
int PendingRandomDraws();
}  // namespace testing

}  // namespace platform
