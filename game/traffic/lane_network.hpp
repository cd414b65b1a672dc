#pragma once
// The city's lanes as the traffic drives them: straight lanes from stop line to stop line,
// the lanes each one leads on to (with the curve that joins them), and the junctions a lane
// ends at. Built from the lists tools/city/traffic.py writes into the gameplay scene.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec3.hpp"
#include "game/traffic/traffic_rules.hpp"

namespace game::traffic {

struct LaneLists {
    const std::vector<engine::Vec3>& from;
    const std::vector<engine::Vec3>& to;
    const std::vector<int>& junction;   // per lane: the junction at its end, or -1
    const std::vector<int>& nextFirst;  // per lane, and one more: where its entries of `next` begin
    const std::vector<int>& next;       // the lanes each lane leads on to
    const std::vector<engine::Vec3>& junctionAt;
    const std::vector<float>& junctionRadius;
};

// What is wrong with the lists (a length that does not match, an index out of range, a lane
// of no length), or nothing.
std::optional<std::string> networkProblem(const LaneLists& lists);

struct Lane {
    engine::Vec3 from, to, heading;
    float length = 0;
    int junction = -1;
    int firstNext = 0, nextCount = 0;
};

struct Junction {
    engine::Vec3 centre;
    float radius = 0;
};

class LaneNetwork {
public:
    LaneNetwork() = default;
    // The lists must be free of problems (networkProblem).
    explicit LaneNetwork(const LaneLists& lists);

    int laneCount() const { return static_cast<int>(lanes_.size()); }
    const Lane& lane(int index) const { return lanes_[static_cast<std::size_t>(index)]; }
    // The k-th lane `lane` leads on to, and the curve into it.
    int next(int lane, int k) const;
    const Connector& connector(int lane, int k) const;

    int junctionCount() const { return static_cast<int>(junctions_.size()); }
    const Junction& junction(int index) const {
        return junctions_[static_cast<std::size_t>(index)];
    }

private:
    std::size_t entry(int lane, int k) const;  // of next_ and connectors_

    std::vector<Lane> lanes_;
    std::vector<int> next_;
    std::vector<Connector> connectors_;  // one per entry of next_
    std::vector<Junction> junctions_;
};

}  // namespace game::traffic
