// The effects read the scene without changing it: vehicles get a stack and brake lamps that
// light while braking, wheels on grass raise dust, checkpoints glitter; the particles come from
// their own seed and stay within the tier's budget.

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/shape.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "render/generated_textures.hpp"
#include "render/particles.hpp"
#include "render/render_quality.hpp"
#include "render/scene_view.hpp"

namespace {

// Gives each test a fresh engine with an empty scene already active, so whatever a view gathers
// comes from the objects that the test itself creates.
class Effects : public ::testing::Test {
protected:
    Effects() {
        // The factory has to be registered before loadNow, which finds the scene by this name.
        engine.scenes().registerScene("S", [](engine::Engine& e, const std::string& n) {
            return std::make_unique<engine::Scene>(e, n);
        });
        engine.scenes().loadNow("S");
    }
    engine::Scene& scene() { return *engine.activeScene(); }
    engine::Engine engine;
    render::SceneView view;
};

// Returns the first group of that solid with pattern 0, or null when there is none. Tests look the
// group up again after each gather instead of keeping the pointer, since gathering anew may
// rebuild the groups.
const render::DrawGroup* groupOf(const render::SceneView& v, render::Solid solid) {
    for (const render::DrawGroup* g : v.groups())
        if (g->solid == solid && g->pattern == 0) return g;
    return nullptr;
}

TEST_F(Effects, AVehicleGetsAStackAndBrakeLampsThatLightWhileBraking) {
    engine::SceneObject& truck = scene().createObject("Truck");
    truck.addComponent<engine::BoxCollider>();
    auto& controller = truck.addComponent<engine::VehicleController>();
    view.gather(&scene(), 1);
    ASSERT_EQ(view.effects().vehicles.size(), 1u);
    // The truck has a collider and a controller but no shapes of its own, so the plain box group
    // can hold only the lamps and the cylinder group only the stack.
    const render::DrawGroup* lamps = groupOf(view, render::Solid::Box);
    ASSERT_TRUE(lamps && groupOf(view, render::Solid::Cylinder)) << "lamps and a stack";
    ASSERT_EQ(lamps->instances.size(), 2u);
    // Copied as a number, so the unlit value outlasts the second gather.
    const float dark = lamps->instances[0].color.r;

    controller.setBrake(1);
    // The brake shows only after another gather: the view holds what it read from the scene last
    // time.
    view.gather(&scene(), 1);
    EXPECT_GT(groupOf(view, render::Solid::Box)->instances[0].color.r, 3 * dark);
    // Counts groups, not instances: both lamps share one group, and the stack is the other.
    EXPECT_EQ(view.casters().size(), 2u) << "the stack and the lamps cast shadows too";
}

TEST_F(Effects, ACheckpointsMarkersAreItsRingAndItsBurst) {
    engine::SceneObject& checkpoint = scene().createObject("CheckPoint");
    scene().createObject("Before", &checkpoint).addComponent<engine::Shape>();
    // The hidden "After" beside a visible "Before" is the state of a checkpoint not yet passed,
    // hence the false expected below.
    scene().createObject("After", &checkpoint).hide();
    scene().createObject("Before").addComponent<engine::Shape>();  // a "Before" alone is not one
    view.gather(&scene(), 1);
    ASSERT_EQ(view.effects().checkpoints.size(), 1u);
    EXPECT_FALSE(view.effects().checkpoints[0].passed);
}

TEST(WheelSurface, TheHighestGrassOrWaterBeneathTheWheelCounts) {
    render::DrawGroup grass{render::Solid::Box, 6, nullptr, {}};
    // The rightmost matrix acts first: a unit box is lowered by half its height and then
    // stretched, which puts the top of the grass at y = 0 and its edges 50 m out.
    grass.instances.push_back({glm::scale(glm::mat4(1), glm::vec3(100, 1, 100)) *
                                   glm::translate(glm::mat4(1), glm::vec3(0, -0.5f, 0)),
                               {},
                               {},
                               {},
                               {}});
    render::DrawGroup road{render::Solid::Box, 1, nullptr, {}};
    // Centred on y = 0 and 0.04 thick, so its top is at 0.02, just above the grass. A wheel at x =
    // 0 has both beneath it and must get None, because the higher road hides the grass.
    road.instances.push_back({glm::scale(glm::mat4(1), glm::vec3(8, 0.04f, 100)), {}, {}, {}, {}});
    render::DrawGroup water{render::Solid::Plane, 5, nullptr, {}};
    // Here the scaling acts first, so the offset stays in metres: the water lies around x = 30 at
    // y = 0.05, above the grass that also runs beneath it.
    water.instances.push_back({glm::translate(glm::mat4(1), glm::vec3(30, 0.05f, 0)) *
                                   glm::scale(glm::mat4(1), glm::vec3(10, 0.001f, 10)),
                               {},
                               {},
                               {},
                               {}});
    render::EffectSources sources;
    // The last wheel, at x = 500, is past the edge of everything and keeps None.
    const struct {
        glm::vec3 at;
        render::Surface expected;
    } cases[] = {{{20, 0, 0}, render::Surface::Grass},
                 {{0, 0.02f, 0}, render::Surface::None},
                 {{31, 0.05f, 2}, render::Surface::Water},
                 {{500, 0, 0}, render::Surface::None}};
    // Pushed in the order of the cases, so that the loop below can match wheel and case by index.
    for (const auto& c : cases) sources.wheels.push_back({c.at, 5, render::Surface::None});
    sources.classifyWheels({&grass, &road, &water});
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sources.wheels[i].surface, cases[i].expected) << "wheel " << i;
}

// Sources that call for many particles at once: an engine at full throttle, four wheels on grass,
// and a checkpoint in each state, passed and not passed. The budget tests need this much to tell
// the tiers apart.
render::EffectSources busyMoment() {
    render::EffectSources s;
    render::VehicleEffects truck;
    truck.engineRunning = true;
    truck.throttle = 1;
    s.vehicles.push_back(truck);
    for (int i = 0; i < 4; ++i) s.wheels.push_back({{0, 0, 0}, 12, render::Surface::Grass});
    s.checkpoints.push_back({{0, 2, 40}, {1, 0, 0, 0}, false});
    s.checkpoints.push_back({{0, 2, 80}, {1, 0, 0, 0}, true});
    return s;
}

// Steps at 60 frames a second with unchanging sources, so 5 seconds are 300 steps. The count is
// read once, after the last step.
std::size_t particlesAfter(int maxParticles, int seconds) {
    render::ParticleSystem particles;
    const render::EffectSources sources = busyMoment();
    for (int frame = 0; frame < seconds * 60; ++frame)
        particles.step(sources, 1.0f / 60, maxParticles);
    return particles.count();
}

TEST(Particles, EachTierFillsItsOwnBudgetAndNoMore) {
    // Starting from 0 makes the lowest tier show at least one particle. After that each tier must
    // beat the count of the one before, so a system that ignored its budget would fail.
    std::size_t below = 0;
    for (int level : {1, 2, 3}) {
        const int budget = render::renderQualityFor(level).maxParticles;
        const std::size_t n = particlesAfter(budget, 5);
        EXPECT_LE(n, static_cast<std::size_t>(budget)) << "tier " << level;
        EXPECT_GT(n, below) << "tier " << level << " shows more than the one below";
        below = n;
    }
    // A budget of 0 must switch particles off altogether, even with every source active.
    EXPECT_EQ(particlesAfter(render::flatQuality().maxParticles, 5), 0u);
}

TEST(Particles, TheSameSeedMakesTheSameParticles) {
    auto placesAfter = [](std::uint32_t seed) {
        render::ParticleSystem particles(seed);
        const render::EffectSources sources = busyMoment();
        // One and a half seconds of steps, time enough for the random draws to tell two seeds
        // apart.
        for (int i = 0; i < 90; ++i) particles.step(sources, 1.0f / 60, 600);
        std::vector<float> xs;
        for (const render::ParticleInstance& p : particles.instances({0, 0, 0}))
            xs.push_back(p.place.x);
        return xs;
    };
    // Compared to the bit and in order, so the same seed must give the same number of particles in
    // the same sequence, not merely similar places.
    EXPECT_EQ(placesAfter(5), placesAfter(5));
    EXPECT_NE(placesAfter(5), placesAfter(6));
}

TEST(SurfaceDetail, TilesSeamlesslyAndRepeatsFromItsSeed) {
    const render::TextureImage image = render::makeSurfaceDetail(64, 7);
    EXPECT_EQ(image.rgba, render::makeSurfaceDetail(64, 7).rgba);
    EXPECT_NE(image.rgba, render::makeSurfaceDetail(64, 8).rgba);
    // Across the wrap the grass, asphalt and water change no more than between neighbours.
    for (int channel : {render::kGrassChannel, render::kAsphaltChannel, render::kWaterChannel}) {
        // The yardstick comes from the image itself: the largest jump between horizontal
        // neighbours. Column 63 meets column 0 where the texture repeats, and a jump there no
        // larger than this shows no seam.
        int widestStep = 0, wrapStep = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x + 1 < 64; ++x)
                widestStep = std::max(
                    widestStep, std::abs(image.at(x + 1, y, channel) - image.at(x, y, channel)));
            wrapStep =
                std::max(wrapStep, std::abs(image.at(0, y, channel) - image.at(63, y, channel)));
        }
        EXPECT_LE(wrapStep, widestStep) << "channel " << channel;
    }
    // 48 is not a power of two. 8 is one and is refused all the same, while 64 is accepted.
    EXPECT_THROW(render::makeSurfaceDetail(48, 1), std::invalid_argument);
    EXPECT_THROW(render::makeSurfaceDetail(8, 1), std::invalid_argument);
}

}  // namespace

TEST(Particles, APuffThinsAwayBeforeItReachesTheEye) {
    const float size = 1.5f;
    EXPECT_EQ(render::nearEyeFade(0, size), 0.0f) << "the eye inside the puff";
    EXPECT_EQ(render::nearEyeFade(4, size), 0.0f) << "as near as the chase camera's smoke";
    // Strictly more at 12 than at 8, so the fade is already under way at 12 and is no sudden
    // switch between the two exact ends, 0 and 1.
    EXPECT_GT(render::nearEyeFade(12, size), render::nearEyeFade(8, size));
    EXPECT_EQ(render::nearEyeFade(30, size), 1.0f) << "seen from afar, whole";
}
