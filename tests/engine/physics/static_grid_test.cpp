// The grid of boxes of no body: a search meets every box whose bounds reach it exactly once,
// however many cells the box and the search cover, and meets nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/world_impl.hpp"

namespace {

using engine::physics_detail::Bounds;
using engine::physics_detail::ColliderRecord;
using engine::physics_detail::StaticGrid;

Bounds around(float x, float z, float halfX, float halfZ) {
    return {btVector3(x - halfX, 0, z - halfZ), btVector3(x + halfX, 1, z + halfZ)};
}

TEST(StaticGrid, ASearchMeetsEachBoxThatReachesItOnce) {
    std::map<std::string, ColliderRecord> boxes;
    StaticGrid grid;
    grid.place(boxes["small"], around(10, 10, 1, 1));
    grid.place(boxes["acrossFourCells"], around(32, 32, 5, 5));
    grid.place(boxes["longRoad"], around(0, 200, 2, 300));
    grid.place(boxes["ground"], around(0, 0, 3000, 3000));  // wider than the grid's cells
    grid.place(boxes["farAway"], around(900, 900, 1, 1));
    grid.place(boxes["moved"], around(900, -900, 1, 1));
    grid.place(boxes["moved"], around(30, 30, 1, 1));
    grid.place(boxes["removed"], around(10, 10, 1, 1));
    grid.remove(boxes["removed"]);

    struct Search {
        Bounds near;
        std::vector<std::string> met;
    };
    const Search searches[] = {
        {around(10, 10, 0.5f, 0.5f), {"ground", "small"}},
        {around(31, 31, 40, 40), {"acrossFourCells", "ground", "longRoad", "moved", "small"}},
        {around(0, 450, 1, 1), {"ground", "longRoad"}},
        {around(-5000, -5000, 1, 1), {}},
        {around(0, 0, 4000, 4000),  // wider than the cells the grid holds
         {"acrossFourCells", "farAway", "ground", "longRoad", "moved", "small"}},
    };
    for (const Search& s : searches) {
        std::vector<std::string> met;
        grid.forEachOverlapping(s.near, [&](ColliderRecord& c) {
            for (auto& [name, box] : boxes)
                if (&box == &c) met.push_back(name);
        });
        std::sort(met.begin(), met.end());
        EXPECT_EQ(met, s.met) << "searching around " << s.near.min.x() << ", " << s.near.min.z();
    }
    EXPECT_EQ(grid.size(), 6u);
}

// A box that moves within its cells (a traffic car, every step) is met where it now stands,
// and searches meet the boxes of a cell in the order they would after taking it out and
// putting it in again: the wheel rays keep the first of two equally near boxes.
TEST(StaticGrid, ABoxMovedWithinItsCellsIsMetWhereItStandsInTheSameOrder) {
    std::vector<ColliderRecord> boxes(4);
    StaticGrid moved, reinserted;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Bounds b = around(4.0f + 6.0f * static_cast<float>(i), 10, 1, 1);
        moved.place(boxes[i], b);
        reinserted.place(boxes[i], b);
    }
    const Bounds newPlace = around(20, 12, 1, 1);  // still in the first cell
    moved.place(boxes[1], newPlace);
    reinserted.remove(boxes[1]);
    reinserted.place(boxes[1], newPlace);

    auto order = [&](const StaticGrid& grid, const Bounds& near) {
        std::vector<std::size_t> met;
        grid.forEachOverlapping(near, [&](const ColliderRecord& c) {
            met.push_back(static_cast<std::size_t>(&c - boxes.data()));
        });
        return met;
    };
    const Bounds wholeCell = around(16, 16, 15, 15);
    EXPECT_EQ(order(moved, wholeCell), order(reinserted, wholeCell));
    EXPECT_EQ(order(moved, around(20, 12, 0.5f, 0.5f)), std::vector<std::size_t>{1});
    EXPECT_EQ(order(moved, around(10, 10, 0.5f, 0.5f)), std::vector<std::size_t>{});
    EXPECT_EQ(moved.size(), 4u);
}

}  // namespace
