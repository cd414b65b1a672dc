#pragma once
// The boxes that belong to no body, by where they stand: square cells over the ground (X and
// Z), so that the trigger pass and the wheel rays look at the few boxes near a body instead
// of every box of the city. Boxes much wider than a cell (the ground, the city's walls) sit
// in one list that every search reads. Internal to engine/physics.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics_detail {

struct ColliderRecord;

struct Bounds {
    btVector3 min{0, 0, 0}, max{0, 0, 0};
};

inline bool overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x() <= b.max.x() && b.min.x() <= a.max.x() && a.min.y() <= b.max.y() &&
           b.min.y() <= a.max.y() && a.min.z() <= b.max.z() && b.min.z() <= a.max.z();
}

class StaticGrid {
public:
    // Puts a box in (or moves it to) the cells its bounds cover.
    void place(ColliderRecord& record, const Bounds& bounds);
    void remove(const ColliderRecord& record);
    std::size_t size() const { return where_.size(); }

    // Calls visit(record) once for every box whose bounds overlap `query`.
    template <class Visit>
    void forEachOverlapping(const Bounds& query, Visit&& visit) const {
        for (const Entry& e : wide_)
            if (overlaps(e.bounds, query)) visit(*e.record);
        const Cells q = searchedCells(query);
        auto inCell = [&](std::int32_t x, std::int32_t z, const std::vector<Entry>& entries) {
            for (const Entry& e : entries)
                // A box that covers several cells of the search is met once: in the first of
                // them along each axis.
                if (e.cells.x0 <= q.x0 ? x == q.x0 : x == e.cells.x0)
                    if (e.cells.z0 <= q.z0 ? z == q.z0 : z == e.cells.z0)
                        if (overlaps(e.bounds, query)) visit(*e.record);
        };
        const std::int64_t searched = std::int64_t{q.x1 - q.x0 + 1} * std::int64_t{q.z1 - q.z0 + 1};
        if (searched > static_cast<std::int64_t>(cells_.size())) {
            for (const auto& [key, entries] : cells_) {
                const auto [x, z] = cellOfKey(key);
                if (x >= q.x0 && x <= q.x1 && z >= q.z0 && z <= q.z1) inCell(x, z, entries);
            }
            return;
        }
        for (std::int32_t x = q.x0; x <= q.x1; ++x)
            for (std::int32_t z = q.z0; z <= q.z1; ++z)
                if (auto it = cells_.find(keyOf(x, z)); it != cells_.end())
                    inCell(x, z, it->second);
    }

private:
    struct Cells {
        std::int32_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        bool wide = false;
    };
    struct Entry {
        ColliderRecord* record;
        Bounds bounds;
        Cells cells;
    };

    // A city block is about one cell.
    static constexpr btScalar kCellSize = 32;
    static constexpr btScalar kFarthestCell = 1e6f;
    // Rounds down by hand: the library's floor is a call on the plain x86-64 target, and the
    // trigger pass and every wheel ray ask for a few cells each step.
    static std::int32_t cellAt(btScalar coordinate) {
        const btScalar cell = coordinate * (1 / kCellSize);
        if (!(cell > -kFarthestCell)) return static_cast<std::int32_t>(-kFarthestCell);
        if (!(cell < kFarthestCell)) return static_cast<std::int32_t>(kFarthestCell);
        const auto truncated = static_cast<std::int32_t>(cell);
        return static_cast<btScalar>(truncated) > cell ? truncated - 1 : truncated;
    }
    // The cells a search covers (whether a box is wide matters only where it is placed).
    static Cells searchedCells(const Bounds& b) {
        return {cellAt(b.min.x()), cellAt(b.min.z()), cellAt(b.max.x()), cellAt(b.max.z()), false};
    }
    static Cells cellsOf(const Bounds& b);
    static std::uint64_t keyOf(std::int32_t x, std::int32_t z) {
        return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
    }
    static std::pair<std::int32_t, std::int32_t> cellOfKey(std::uint64_t key) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(key))};
    }
    static bool sameCells(const Cells& a, const Cells& b) {
        return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1 && a.wide == b.wide;
    }
    static void eraseFrom(std::vector<Entry>& entries, const ColliderRecord& record);
    static void moveToBack(std::vector<Entry>& entries, const Entry& entry);

    std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
    std::vector<Entry> wide_;
    std::unordered_map<const ColliderRecord*, Cells> where_;
};

}  // namespace engine::physics_detail
