/*
 * Checks the flat per-lane lists and turns them into lanes, curves and junctions that are looked
 * up by index. The onward lanes of every lane lie in one array, where lane i owns the entries from
 * nextFirst[i] up to, but not including, nextFirst[i + 1]. The check has to pass first, since the
 * constructor indexes the lists on that assumption.
 */
#include "game/traffic/lane_network.hpp"

namespace game::traffic {

namespace {
std::string listEntry(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}
}  // namespace

std::optional<std::string> networkProblem(const LaneLists& lists) {
    const std::size_t lanes = lists.from.size();
    if (lists.to.size() != lanes || lists.junction.size() != lanes)
        return "laneFrom, laneTo and laneJunction must be as long as each other (" +
               std::to_string(lanes) + ", " + std::to_string(lists.to.size()) + ", " +
               std::to_string(lists.junction.size()) + ")";
    // The extra entry closes the last lane's range: {0, 2, 3} gives lane 0 two onward lanes and
    // lane 1 one. It also means front() and back() below have an entry to read when there are no
    // lanes.
    if (lists.nextFirst.size() != lanes + 1)
        return "nextFirst has " + std::to_string(lists.nextFirst.size()) +
               " entries; it needs one per lane and one more (" + std::to_string(lanes + 1) + ")";
    if (lists.junctionAt.size() != lists.junctionRadius.size())
        return "junctionAt and junctionRadius must be as long as each other";
    for (std::size_t i = 0; i < lanes; ++i) {
        if (engine::distance(lists.from[i], lists.to[i]) < 0.1f)
            return listEntry("laneTo", i) + " is where the lane begins: a lane needs a length";
        const int j = lists.junction[i];
        if (j < -1 || j >= static_cast<int>(lists.junctionAt.size()))
            return listEntry("laneJunction", i) + " names no junction";
        // Equal neighbours are allowed and mean a lane that leads nowhere.
        if (lists.nextFirst[i] > lists.nextFirst[i + 1])
            return listEntry("nextFirst", i + 1) + " lies before the entry ahead of it";
    }
    if (lists.nextFirst.front() != 0 ||
        lists.nextFirst.back() != static_cast<int>(lists.next.size()))
        return "nextFirst must run from 0 to the length of nextLanes (" +
               std::to_string(lists.next.size()) + ")";
    for (std::size_t k = 0; k < lists.next.size(); ++k)
        if (lists.next[k] < 0 || lists.next[k] >= static_cast<int>(lanes))
            return listEntry("nextLanes", k) + " names no lane";
    return std::nullopt;
}

LaneNetwork::LaneNetwork(const LaneLists& lists) : next_(lists.next) {
    for (std::size_t i = 0; i < lists.from.size(); ++i) {
        Lane lane{lists.from[i], lists.to[i], (lists.to[i] - lists.from[i]).normalized()};
        lane.length = engine::distance(lane.from, lane.to);
        lane.junction = lists.junction[i];
        lane.firstNext = lists.nextFirst[i];
        lane.nextCount = lists.nextFirst[i + 1] - lists.nextFirst[i];
        lanes_.push_back(lane);
    }
    // A second pass, because a curve needs the start and heading of a lane that may come later in
    // the list. Going by lane and then by k puts each curve at the index its lane has in next_.
    for (const Lane& lane : lanes_)
        for (int k = 0; k < lane.nextCount; ++k) {
            const Lane& on = lanes_[static_cast<std::size_t>(next_[lane.firstNext + k])];
            connectors_.push_back(connect(lane.to, lane.heading, on.from, on.heading));
        }
    for (std::size_t j = 0; j < lists.junctionAt.size(); ++j)
        junctions_.push_back({lists.junctionAt[j], lists.junctionRadius[j]});
}

// One index serves both next_ and connectors_. k must lie in 0 to nextCount - 1, as a larger one
// lands among the following lane's entries.
std::size_t LaneNetwork::entry(int lane, int k) const {
    return static_cast<std::size_t>(this->lane(lane).firstNext) + static_cast<std::size_t>(k);
}

int LaneNetwork::next(int lane, int k) const {
    return next_[entry(lane, k)];
}

const Connector& LaneNetwork::connector(int lane, int k) const {
    return connectors_[entry(lane, k)];
}

}  // namespace game::traffic
