#pragma once
// The process-wide random source. Seeded from the time at start-up unless InitState
// (the --seed flag, tests) fixes the seed; a given seed replays the same sequence on
// every platform, since the ranges do not rely on the standard distributions.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t Seed();  // the seed in use, for logs and bug reports

    // Integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    static float value();

    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            if (j != i - 1) std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace engine
