// The effects in real play, through the player's pedals and wheel: level 1's truck idles with
// its exhaust rising, lights its brake lamps when braking, and raises dust once it is steered
// off the road onto the grass. Gathered as the window draws, without a GPU.

#include <gtest/gtest.h>

#include <algorithm>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/math/quat.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"
#include "render/particles.hpp"
#include "render/render_quality.hpp"
#include "render/scene_view.hpp"

namespace {

constexpr double kFrame = 1.0 / 50;

class EffectsInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameHostOptions options;
        options.storeFile = dir.path() / "settings.db";
        options.storeMessages = [](std::string_view) {};
        host = std::make_unique<app::GameHost>(options);
        game::StaticState::LevelNo = 0;
        host->engine().scenes().load("GamePlay");
        host->engine().runFrames(30, kFrame);
        game::GameManager& gm = *game::GameManager::instance;
        // On the trailer's avenue, where the level's drive arrives: open road with grass
        // beside it (the level itself starts on a street between blocks).
        gm.playerVehicle()->setPose({0, 0, 0}, engine::Quat::euler({0, 0, 0}));
        gm.InsPanels[0]->child(0).get<engine::Button>().click();
        gm.EngineButton->get<engine::Button>().click();
        host->engine().runFrames(100, kFrame);
    }

    engine::DrivingControl& control(const std::string& input) {
        for (auto* c : host->engine().activeScene()->findAll<engine::DrivingControl>())
            if (c->input == input) return *c;
        throw std::runtime_error("no " + input + " control");
    }
    // Plays `seconds`, the particles following each frame as the window's would.
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            host->engine().frame(kFrame);
            view.gather(host->engine().activeScene(), 16.0f / 9);
            particles.step(view.effects(), static_cast<float>(kFrame),
                           render::renderQualityFor(3).maxParticles);
        }
    }
    std::size_t wheelsOn(render::Surface surface) const {
        const auto& w = view.effects().wheels;
        return static_cast<std::size_t>(
            std::count_if(w.begin(), w.end(),
                          [&](const render::WheelContact& c) { return c.surface == surface; }));
    }
    float brakeLampRed() const {
        // The lamps are the last boxes without a pattern: the vehicle's dressing comes last.
        for (const render::DrawGroup* g : view.groups())
            if (g->solid == render::Solid::Box && g->pattern == 0)
                return g->instances.back().color.r;
        return 0;
    }

    app::TemporaryDirectory dir;
    std::unique_ptr<app::GameHost> host;
    render::SceneView view;
    render::ParticleSystem particles;
};

TEST_F(EffectsInPlay, ExhaustWhileIdlingBrakeLampsWhenBrakingDustOnTheGrass) {
    play(1);
    ASSERT_EQ(view.effects().vehicles.size(), 1u) << "the player's truck";
    EXPECT_GT(particles.count(), 5u) << "the idling engine's exhaust";
    EXPECT_EQ(wheelsOn(render::Surface::Grass), 0u) << "level 1 starts on the road";
    const float lampsOff = brakeLampRed();

    control("throttle").hold();
    play(3);
    control("throttle").release();
    control("brake").hold();
    play(0.3);
    EXPECT_GT(brakeLampRed(), 3 * lampsOff) << "braking lights the lamps";
    control("brake").release();

    // Off the road to the right, onto the grass, and on across it.
    control("throttle").hold();
    control("right").hold();
    play(2);
    control("right").release();
    const std::size_t before = particles.count();
    play(2);
    EXPECT_GE(wheelsOn(render::Surface::Grass), 2u)
        << "truck at " << view.effects().vehicles.at(0).body[3].x << ", "
        << view.effects().vehicles.at(0).body[3].z;
    EXPECT_GT(particles.count(), before + 10) << "dust from the wheels on the grass";
}

}  // namespace
