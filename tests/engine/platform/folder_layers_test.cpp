// The engine's folders only include those before them (each folder's README says where it
// stands). A folder missing from the order is reported too, so that a new one takes its place.

#include <gtest/gtest.h>

#include "tests/folder_layers.hpp"

TEST(FolderLayers, NoFolderOfTheEngineIncludesOneAfterIt) {
    EXPECT_EQ(folderlayers::upwardIncludes("engine", {"math", "core", "physics", "vehicle", "ui",
                                                      "services", "media", "io", "platform"}),
              std::vector<std::string>{});
}
