#include "engine/physics/static_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {
// A box wider than this many cells along X or Z goes in the list that every search reads.
constexpr std::int32_t kWideCells = 16;
}  // namespace

StaticGrid::Cells StaticGrid::cellsOf(const Bounds& b) {
    Cells c = searchedCells(b);
    c.wide = c.x1 - c.x0 >= kWideCells || c.z1 - c.z0 >= kWideCells ||
             !std::isfinite(b.min.x() + b.max.x() + b.min.z() + b.max.z());
    return c;
}

void StaticGrid::eraseFrom(std::vector<Entry>& entries, const ColliderRecord& record) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.record == &record; });
    if (it == entries.end()) return;
    *it = entries.back();
    entries.pop_back();
}

// A box moved to the back of its list, as taking it out and putting it in again would leave
// it, with its new bounds: the lists keep the order every search has seen.
void StaticGrid::moveToBack(std::vector<Entry>& entries, const Entry& entry) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.record == entry.record; });
    if (it == entries.end()) return;
    std::swap(*it, entries.back());
    entries.back() = entry;
}

void StaticGrid::place(ColliderRecord& record, const Bounds& bounds) {
    const Cells cells = cellsOf(bounds);
    if (auto found = where_.find(&record);
        found != where_.end() && sameCells(found->second, cells)) {
        // A traffic car moving within its cells, every step: no map entries are made again.
        const Entry entry{&record, bounds, cells};
        if (cells.wide) {
            moveToBack(wide_, entry);
            return;
        }
        for (std::int32_t x = cells.x0; x <= cells.x1; ++x)
            for (std::int32_t z = cells.z0; z <= cells.z1; ++z)
                moveToBack(cells_.find(keyOf(x, z))->second, entry);
        return;
    }
    remove(record);
    where_.emplace(&record, cells);
    const Entry entry{&record, bounds, cells};
    if (cells.wide) {
        wide_.push_back(entry);
        return;
    }
    for (std::int32_t x = cells.x0; x <= cells.x1; ++x)
        for (std::int32_t z = cells.z0; z <= cells.z1; ++z) cells_[keyOf(x, z)].push_back(entry);
}

void StaticGrid::remove(const ColliderRecord& record) {
    auto found = where_.find(&record);
    if (found == where_.end()) return;
    const Cells cells = found->second;
    where_.erase(found);
    if (cells.wide) {
        eraseFrom(wide_, record);
        return;
    }
    for (std::int32_t x = cells.x0; x <= cells.x1; ++x)
        for (std::int32_t z = cells.z0; z <= cells.z1; ++z) {
            // An emptied cell stays: a box that moves every step would otherwise make it again.
            if (auto it = cells_.find(keyOf(x, z)); it != cells_.end())
                eraseFrom(it->second, record);
        }
}

}  // namespace engine::physics_detail
