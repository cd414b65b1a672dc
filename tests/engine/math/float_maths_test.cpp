// The game's own powf keeps its last few results: a kept one is the very result the same
// arguments give when worked out, bit for bit, and arguments that differ only in the sign of
// a zero are told apart.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float workedOut(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

TEST(Powf, AKeptResultIsTheResultTheArgumentsGive) {
    // More pairs than are kept, asked for again and again in turn, with zeros of both signs.
    const std::vector<std::pair<float, float>> pairs = {
        {0.99f, 0.02f}, {0.95f, 0.02f},  {-0.0f, -1.0f}, {0.0f, -1.0f},
        {-0.0f, 3.0f},  {0.0f, 3.0f},    {2.0f, 0.5f},   {0.5f, 10.0f},
        {1.5f, -2.0f},  {0.999f, 0.02f}, {-2.0f, 3.0f},  {0.0f, 0.0f}};
    for (int round = 0; round < 3; ++round)
        for (const auto& [x, y] : pairs)
            for (int ask = 0; ask < 2; ++ask)  // the second time, the kept one
                EXPECT_EQ(bitsOf(powf(x, y)), bitsOf(workedOut(x, y)))
                    << "powf(" << x << ", " << y << ") in round " << round;
    EXPECT_EQ(powf(-0.0f, -1.0f), -INFINITY);
    EXPECT_EQ(powf(0.0f, -1.0f), INFINITY);
}

}  // namespace
