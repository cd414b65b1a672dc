// The sun's shadow in a picture: a box on plain ground, drawn offscreen by Mesa's software
// renderer, darkens the ground on its side away from the sun, right up to its foot, and leaves
// the sunny side alone; the flat look draws no shadow. TC_KEEP_PICTURES=DIR keeps the pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "apps/truckcity/play/frame_drawer.hpp"
#include "engine/core/engine.hpp"
#include "engine/media/camera.hpp"
#include "engine/ui/shape.hpp"
#include "render/picture.hpp"
#include "render/scene_renderer.hpp"

namespace {

constexpr int kWidth = 480, kHeight = 360;

class ShadowPicture : public ::testing::Test {
protected:
    ShadowPicture() : window(app::offscreenWindow(kWidth, kHeight)) {
        engine.scenes().registerScene("S", [](engine::Engine& e, const std::string& n) {
            return std::make_unique<engine::Scene>(e, n);
        });
        engine.scenes().loadNow("S");
        engine::Scene& scene = *engine.activeScene();
        auto& ground = scene.createObject("Ground").addComponent<engine::Shape>();
        ground.size = {200, 1, 200};
        ground.center = {0, -0.5f, 0};
        ground.color = {0.6f, 0.6f, 0.6f};
        auto& box = scene.createObject("Box").addComponent<engine::Shape>();
        box.size = {2, 4, 2};
        box.center = {0, 2, 0};
        // On the shadow's side, looking back toward the sun and down at the box.
        engine::SceneObject& eye = scene.createObject("Camera");
        const glm::vec3 at = away() * 14.0f + glm::vec3(0, 12, 0);
        eye.setPosition({at.x, at.y, at.z});
        const float heading = glm::degrees(std::atan2(-away().x, -away().z));
        eye.setRotation(engine::Quat::euler({40, heading, 0}));
        eye.addComponent<engine::Camera>();
    }

    // Along the ground, away from the sun.
    static glm::vec3 away() {
        return -glm::normalize(glm::vec3(render::kTowardSun.x, 0, render::kTowardSun.z));
    }

    // The picture, and the brightness of the ground `metres` from the box's foot along the
    // sun's rays, or `aside` metres across them.
    render::Picture draw(const render::RenderQuality& quality, const std::string& name) {
        view.gather(engine.activeScene(), static_cast<float>(kWidth) / kHeight);
        renderer.setQuality(quality);
        renderer.draw(view, kWidth, kHeight, 0);
        render::Picture p = render::readFramebuffer(kWidth, kHeight);
        if (const char* keep = std::getenv("TC_KEEP_PICTURES"))
            render::writePng(p, std::filesystem::path(keep) / (name + ".png"));
        return p;
    }
    int groundBrightness(const render::Picture& p, float metres, float aside = 0) {
        const glm::vec3 across(-away().z, 0, away().x);
        const glm::vec3 at = away() * (1.0f + metres) + across * aside;  // past its half width
        const render::ViewCamera& c = view.camera();
        const glm::vec4 clip = c.projection * c.view * glm::vec4(at, 1);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        const int y =
            static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);  // rows from the top
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << metres << " m is out of view";
        const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return px[0] + px[1] + px[2];
    }

    app::GameWindow window;
    engine::Engine engine;
    render::SceneView view;
    render::SceneRenderer renderer;
};

TEST_F(ShadowPicture, TheBoxShadowsTheGroundAwayFromTheSunFromItsFootOn) {
    const render::Picture lit = draw(render::renderQualityFor(3), "shadow-tier3");
    const int sunny = groundBrightness(lit, 0, 4);
    for (float metres : {0.3f, 1.5f, 3.0f})
        EXPECT_LT(groundBrightness(lit, metres), sunny * 3 / 4) << metres << " m into the shadow";
    EXPECT_GT(groundBrightness(lit, 6), sunny * 9 / 10) << "past the shadow's end, sunlit again";

    const render::Picture flat = draw(render::flatQuality(), "shadow-flat");
    EXPECT_NEAR(groundBrightness(flat, 1.5f), groundBrightness(flat, 0, 4), 6) << "no shadow";
}

}  // namespace
