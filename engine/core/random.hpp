#pragma once
// Uniform random integers, seedable, so that a headless run repeats exactly.

#include <cstdint>
#include <random>

#include "engine/core/error.hpp"

namespace engine {

class Random {
public:
    // The seed of a run that sets none (the window, a single level).
    static constexpr std::uint64_t kDefaultSeed = 0x7275636b63697479ull;

    explicit Random(std::uint64_t seed = kDefaultSeed) : gen_(seed), seed_(seed) {}

    void seed(std::uint64_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    // The seed the run set last: for a part of the game that draws from a generator of its
    // own, so that its draws follow the run's seed without taking any from this one.
    std::uint64_t seedSet() const { return seed_; }

    // A uniform integer from [minInclusive, maxExclusive). An empty range gives minInclusive,
    // as a designer who writes Range(3, 3) expects.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        // Our own mapping, not std::uniform_int_distribution, whose results differ between
        // standard libraries: the same seed must give the same game everywhere.
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t r;
        do r = gen_();
        while (r >= limit);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
    }

private:
    std::mt19937_64 gen_;
    std::uint64_t seed_;
};

}  // namespace engine
