#pragma once
// Listening by numbers: the loudness of a stretch of samples and the fundamental a listener
// would hear in it, for the tests of the synthesised sounds.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pitchtest {

inline float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The fundamental between `low` and `high` Hz by normalised autocorrelation: the shortest
// period that repeats nearly as well as the best one, so that the slower beat of a single
// cylinder does not pass for the firing note.
inline float fundamentalHz(const std::vector<float>& s, int rate, float low = 20,
                           float high = 400) {
    const auto shortest = static_cast<std::size_t>(static_cast<float>(rate) / high);
    const auto longest = static_cast<std::size_t>(static_cast<float>(rate) / low);
    if (s.size() < 2 * longest) return 0;
    const std::size_t span = s.size() - longest;
    std::vector<double> score(longest + 1, 0);
    double best = 0;
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = 0; i < span; ++i) {
            xy += static_cast<double>(s[i]) * s[i + lag];
            xx += static_cast<double>(s[i]) * s[i];
            yy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        score[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        best = std::max(best, score[lag]);
    }
    for (std::size_t lag = shortest + 1; lag < longest; ++lag)
        if (score[lag] >= 0.85 * best && score[lag] >= score[lag - 1] &&
            score[lag] >= score[lag + 1])
            return static_cast<float>(rate) / static_cast<float>(lag);
    return 0;
}

}  // namespace pitchtest
