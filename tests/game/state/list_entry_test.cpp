/*
 * Holds a list of pointers to its answers for an index. One table drives entryAt, hasEntry and
 * entryOrNull over the same list, so the three must agree on which indexes hold an entry, and
 * entryAt must give the reason for a miss through its callback. The wording for an index outside
 * the list is then checked on its own, because it changes with the list's size.
 */
#include "game/state/list_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EntryCase {
    int index;
    bool found;
    std::string message;
};

TEST(ListEntry, AnIndexOutsideOrAnUnsetEntryIsReportedByListIndexAndLength) {
    int a = 1, c = 3;
    const std::vector<int*> list{&a, nullptr, &c};
    const EntryCase cases[] = {
        {0, true, ""},
        {2, true, ""},
        {1, false, "GameManager.levels[1]: the entry is not set"},
        {3, false, "GameManager.levels[3]: outside the list, which holds 3 entries"},
        {-1, false, "GameManager.levels[-1]: outside the list, which holds 3 entries"},
    };
    for (const EntryCase& k : cases) {
        // Fresh for each case, so the empty message expected for a found entry proves that the
        // callback stayed silent.
        std::string said;
        int* got = game::entryAt(list, k.index, "GameManager.levels",
                                 [&](const std::string& m) { said = m; });
        EXPECT_EQ(got != nullptr, k.found) << k.index;
        EXPECT_EQ(said, k.message) << k.index;
        EXPECT_EQ(game::hasEntry(list, k.index), k.found) << k.index;
        EXPECT_EQ(game::entryOrNull(list, k.index), got) << k.index;
    }
}

TEST(ListEntry, AnEmptyListSaysSo) {
    EXPECT_EQ(game::outsideListMessage("Player.LastCam", 0, 0),
              "Player.LastCam[0]: outside the list, which holds 0 entries");
    // One entry takes the singular "entry", where 0 and 3 take "entries".
    EXPECT_EQ(game::outsideListMessage("SmoothCameraMove.target", 4, 1),
              "SmoothCameraMove.target[4]: outside the list, which holds 1 entry");
}

}  // namespace
