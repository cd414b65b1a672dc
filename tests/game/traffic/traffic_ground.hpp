#pragma once
// The city's traffic on the proving ground (tests/engine/physics/proving_ground.hpp): a
// CityTraffic object with the lanes a test lays out and its cars, as generate.py writes them.

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/traffic/city_traffic.hpp"

namespace traffictest {

struct LaneLayout {
    engine::Vec3 from, to;
    int junction;
    std::vector<int> next;
};

inline game::CityTraffic& addTraffic(engine::Scene& s, const std::vector<LaneLayout>& lanes,
                                     int cars, int seed = 1) {
    engine::SceneObject& root = s.createObject("CityTraffic");
    auto& traffic = root.addComponent<game::CityTraffic>();
    traffic.seed = seed;
    traffic.patience = 1000;  // nobody leaves for another lane in these tests
    for (const LaneLayout& lane : lanes) {
        traffic.laneFrom.push_back(lane.from);
        traffic.laneTo.push_back(lane.to);
        traffic.laneJunction.push_back(lane.junction);
        traffic.nextFirst.push_back(static_cast<int>(traffic.nextLanes.size()));
        traffic.nextLanes.insert(traffic.nextLanes.end(), lane.next.begin(), lane.next.end());
    }
    traffic.nextFirst.push_back(static_cast<int>(traffic.nextLanes.size()));
    for (int i = 0; i < cars; ++i) {
        engine::SceneObject& car = s.createObject("Car" + std::to_string(i), &root);
        auto& box = car.addComponent<engine::BoxCollider>();
        box.setSize({1.8f, 0.9f, 4.2f});
        box.setCenter({0, 0.85f, 0});
        traffic.cars.emplace_back(&car);
    }
    return traffic;
}

}  // namespace traffictest
