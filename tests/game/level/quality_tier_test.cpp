#include "game/level/quality_tier.hpp"

#include <gtest/gtest.h>

namespace {

struct TierCase {
    int memoryMB;
    game::QualityTier tier;
};

// The tiers meet at 2050 and 5000 MB; both boundaries belong to the middle tier, so that no
// device falls between two of them.
TEST(QualityTier, FollowsTheDevicesMemoryWithBothBoundariesInTheMiddleTier) {
    const TierCase cases[] = {
        {16000, {3, 150, true}}, {5001, {3, 150, true}}, {5000, {2, 110, true}},
        {4999, {2, 110, true}},  {2051, {2, 110, true}}, {2050, {2, 110, true}},
        {2049, {1, 60, false}},  {0, {1, 60, false}},
    };
    for (const TierCase& c : cases) {
        const game::QualityTier got = game::qualityTierFor(c.memoryMB);
        EXPECT_EQ(got, c.tier) << c.memoryMB << " MB gave level " << got.qualityLevel;
    }
}

}  // namespace
