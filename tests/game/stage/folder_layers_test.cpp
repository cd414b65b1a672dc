// The game's folders only include those before them: state, stage, level, scripting, machines,
// frontend, hud (game/README.md). A folder missing from the order is reported too, so that a new
// one takes its place in it.

#include <gtest/gtest.h>

#include "tests/folder_layers.hpp"

TEST(FolderLayers, NoFolderOfTheGameIncludesOneAfterIt) {
    EXPECT_EQ(folderlayers::upwardIncludes(
                  "game", {"state", "stage", "level", "scripting", "machines", "frontend", "hud"}),
              std::vector<std::string>{});
}
