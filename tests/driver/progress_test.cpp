// The progress line: rewritten in place on a terminal, one plain line per change in a file.

#include <gtest/gtest.h>

#include <sstream>

#include "driver/progress.hpp"

namespace {

TEST(ProgressLine, AFileGetsALineForEachChangeOfWhatTheDriverDoes) {
    std::ostringstream out;
    driver::ProgressLine line(out, false);
    line.show("level 1  driving", "1.0 s");
    line.show("level 1  driving", "2.0 s");  // only the figures moved: no news
    line.show("level 1  paying", "3.0 s");
    line.finish();
    EXPECT_EQ(out.str(), "1.0 s  level 1  driving\n3.0 s  level 1  paying\n");
}

TEST(ProgressLine, ATerminalLineRewritesItselfAndEndsOnFinish) {
    std::ostringstream out;
    driver::ProgressLine line(out, true);
    line.show("level 1  driving", "1.0 s");
    line.show("level 1  driving", "2.0 s");
    line.finish();
    EXPECT_EQ(out.str(), "\r\033[K1.0 s  level 1  driving\r\033[K2.0 s  level 1  driving\n");
}

}  // namespace
