/*
 * Feeds all random values from one Mersenne Twister guarded by a mutex. Next draws 32 raw bits;
 * integer ranges go through Below, which may draw more than once, while each float takes exactly
 * one draw. InitState restarts the sequence, so a replay needs the same calls in the same order.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

namespace engine {
namespace {

uint32_t TimeSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high half into the low one, so the cast does not simply discard it.
    return static_cast<uint32_t>(now ^ (now >> 32));
}

struct RandomState {
    std::mutex mutex;
    // Must stay ahead of engine: members are initialised in declaration order and engine reads
    // seed.
    uint32_t seed = TimeSeed();
    std::mt19937 engine{seed};
};

RandomState& State() {
    static RandomState state;
    return state;
}

uint32_t Next() {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<uint32_t>(s.engine());
}

// Uniform in [0, bound) for bound >= 1, without modulo bias (Lemire's method).
uint32_t Below(uint64_t bound) {
    if (bound > UINT32_MAX) return Next();  // a full 32-bit span: every output is in range
    const uint32_t b = static_cast<uint32_t>(bound);
    // The high half of the product is the result: for b = 6, a draw of 0x90000000 gives
    // 0x360000000, hence 3.
    uint64_t product = static_cast<uint64_t>(Next()) * b;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < b) {
        // This is 2^32 mod b, for example 4 when b is 6. Redrawing while low is under it leaves
        // every result equally many draws. It is always less than b, so the division is needed
        // only when low < b.
        const uint32_t threshold = static_cast<uint32_t>(-b) % b;
        while (low < threshold) {
            product = static_cast<uint64_t>(Next()) * b;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    s.seed = seed;
    s.engine.seed(seed);
}

uint32_t Random::Seed() {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    return s.seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance from INT_MIN to INT_MAX does not fit in an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    // Rounding could step just past an end. The bounds are sorted because std::clamp needs them in
    // order and callers may pass them reversed.
    return std::clamp(minInclusive + (maxInclusive - minInclusive) * t, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

// Dividing by 2^32 - 1 makes the largest draw exactly 1.
float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

}  // namespace engine
