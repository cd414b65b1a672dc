/*
 * Pins down the settings a Device holds: the memory figure, the quality level, the sleep timeout
 * and the loading priority. Refused levels and timeouts throw and must leave the earlier value
 * standing. googletest builds a new fixture for each test, so no setting carries over from one to
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/core/error.hpp"
#include "engine/services/device.hpp"
#include "engine/services/host_probe.hpp"
#include "engine/services/log.hpp"

namespace {

class DeviceTest : public ::testing::Test {
protected:
    engine::Log log;
    // Built from log, so it must stay declared after it: members are built in order of declaration
    // and destroyed in reverse.
    engine::Device device{log};
};

TEST_F(DeviceTest, MemoryComesFromTheHostUnlessOverridden) {
    EXPECT_EQ(device.totalMemoryMB(), engine::hostTotalMemoryMB().value_or(0));
    // 0 is a legal override, distinct from having none, though a host whose memory is unknown also
    // reports 0.
    for (int mb : {0, 2049, 5001}) {
        device.overrideTotalMemoryMB(mb);
        EXPECT_EQ(device.totalMemoryMB(), mb);
    }
    EXPECT_THROW(device.overrideTotalMemoryMB(-1), engine::Error);
    device.clearMemoryOverride();
    EXPECT_EQ(device.totalMemoryMB(), engine::hostTotalMemoryMB().value_or(0));
}

TEST_F(DeviceTest, QualityLevelsRunFromOneToThreeAndRecordTheirExpensiveChanges) {
    device.setQualityLevel(1);
    EXPECT_EQ(device.qualityLevel(), 1);
    EXPECT_TRUE(device.expensiveChangesApplied());
    device.setQualityLevel(2, false);
    EXPECT_EQ(device.qualityLevel(), 2);
    EXPECT_FALSE(device.expensiveChangesApplied());
    // Counts both calls, with or without the expensive changes.
    EXPECT_EQ(device.qualityChanges(), 2);

    for (int bad : {0, 4, -3}) {
        try {
            device.setQualityLevel(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find("level " + std::to_string(bad)),
                      std::string::npos);
        }
    }
    EXPECT_EQ(device.qualityLevel(), 2);  // nothing changed by a refused level
    EXPECT_EQ(device.qualityChanges(), 2);
}

TEST_F(DeviceTest, TheScreenCanBeKeptOnForeverOrForSomeSeconds) {
    EXPECT_EQ(device.sleepTimeout(), engine::SleepTimeout::systemSetting());
    device.setSleepTimeout(engine::SleepTimeout::never());
    EXPECT_EQ(device.sleepTimeout().kind, engine::SleepTimeout::Kind::Never);
    device.setSleepTimeout(engine::SleepTimeout::after(30));
    EXPECT_EQ(device.sleepTimeout().seconds, 30);
    EXPECT_THROW(engine::SleepTimeout::after(0), engine::Error);
    // Filling in the fields directly bypasses the check in after(), so the setter has to refuse -5
    // itself.
    EXPECT_THROW(device.setSleepTimeout({engine::SleepTimeout::Kind::Seconds, -5}), engine::Error);
    EXPECT_EQ(device.sleepTimeout().seconds, 30);
}

TEST_F(DeviceTest, BackgroundLoadingPriorityIsKept) {
    EXPECT_EQ(device.backgroundLoadingPriority(), engine::LoadingPriority::Normal);
    device.setBackgroundLoadingPriority(engine::LoadingPriority::Low);
    EXPECT_EQ(device.backgroundLoadingPriority(), engine::LoadingPriority::Low);
}

}  // namespace
