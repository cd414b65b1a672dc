// The gameplay scene's own traffic, as tools/city/generate.py lays it out: over minutes of
// game time, with the truck standing at its level's start, the cars keep moving through the
// city's junctions (no gridlock that their patience has to clear again and again).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/state/static_state.hpp"
#include "game/traffic/city_traffic.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

TEST(CityTrafficInTheCity, CarsKeepMovingThroughTheJunctionsForMinutes) {
    game::StaticState::reset();
    game::StaticState::LevelNo = 1;
    tc_test::TempDir dir;
    engine::StoredSettings store{dir / "settings.db", [](std::string_view) {}};
    engine::Platform platform{store};
    engine::VehiclePackage vehicles;
    engine::Engine engine;
    platform.attach(engine);
    engine.provide<engine::VehiclePackage>(vehicles);
    engine::registerContentScenes(engine.scenes(),
                                  engine::findContentDir(std::string(TC_SOURCE_DIR) + "/content"));
    engine.scenes().loadNow("GamePlay");
    engine.runFrames(1, 0.02);
    const game::CityTraffic* traffic = game::CityTraffic::instance.get();
    ASSERT_NE(traffic, nullptr);
    const std::size_t cars = traffic->carStates().size();
    ASSERT_GE(cars, 20u);

    constexpr int kSeconds = 240;
    std::vector<float> driven(cars, 0);
    std::vector<engine::Vec3> last;
    for (const game::CityCar& car : traffic->carStates()) last.push_back(car.position);
    for (int second = 0; second < kSeconds; ++second) {
        engine.runFrames(50, 0.02);
        for (std::size_t i = 0; i < cars; ++i) {
            const engine::Vec3 now = traffic->carStates()[i].position;
            // A car that left for another lane has not driven the way between.
            if (engine::distance(now, last[i]) < 20) driven[i] += engine::distance(now, last[i]);
            last[i] = now;
        }
    }
    // At 30 km/h and more, a car that flows covers well over a kilometre in four minutes.
    std::size_t flowing = 0;
    for (const float metres : driven) flowing += metres > 800;
    EXPECT_GE(flowing, cars * 9 / 10);
    EXPECT_LT(traffic->carsMovedAway(), static_cast<int>(cars));
    game::StaticState::reset();
}

}  // namespace
