// The sun's shadow map covers what the camera sees near it, and moves in whole texels; what is
// drawn is what can be in view, nearest first; each device tier gets its own budget.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/render_quality.hpp"
#include "render/shadow_map.hpp"
#include "render/visibility.hpp"

namespace {

using render::kTowardSun;

// Builds a left-handed camera looking along forward, with clip depth from -1 to 1. The tests'
// bounds rely on that range. forward need not have length 1, since it only sets the point looked
// at, but it must not run straight up or down: lookAt needs it to differ from the up vector.
render::ViewCamera cameraAt(glm::vec3 position, glm::vec3 forward, float farClip = 150) {
    render::ViewCamera c;
    c.position = position;
    c.farClip = farClip;
    c.view = glm::lookAtLH(position, position + forward, glm::vec3(0, 1, 0));
    c.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9, c.nearClip, farClip);
    return c;
}

TEST(SunShadowMap, HoldsTheWholeSliceOfTheViewItShadows) {
    const struct {
        const char* name;
        glm::vec3 position, forward;
        float distance;
    } cases[] = {
        {"chase camera looking ahead", {0, 4, -8}, {0, -0.2f, 1}, 70},
        {"looking toward the sun", {100, 3, 50}, {-0.5f, 0.1f, -0.5f}, 50},
        {"looking down from a crane", {20, 30, 0}, {0.1f, -1, 0.05f}, 35},
        {"the slice reaches past the far plane", {0, 2, 0}, {1, 0, 0}, 500},
    };
    for (const auto& c : cases) {
        const render::ViewCamera camera = cameraAt(c.position, c.forward);
        const glm::mat4 sun = render::sunViewProjection(camera, kTowardSun, c.distance, 80, 1024);
        for (const glm::vec3& corner : render::viewSliceCorners(camera, c.distance)) {
            const glm::vec4 clip = sun * glm::vec4(corner, 1);
            // After the division by w, the map covers -1 to 1 on each axis. A corner outside x or
            // y would lie beside the map, and one outside z would be cut off in depth. The slack
            // is for rounding.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(clip[axis] / clip.w), 1.0f + 1e-4f)
                    << c.name << ", axis " << axis;
        }
        // What stands toward the sun, outside the slice, still falls inside the map's depth.
        const glm::vec4 caster = sun * glm::vec4(camera.position + kTowardSun * 60.0f, 1);
        EXPECT_GE(caster.z / caster.w, -1.0f) << c.name;
    }
}

// If the box slid by fractions of a texel, shadow edges would fall on different texels each frame
// and flicker while the camera moves.
TEST(SunShadowMap, MovesInWholeTexelsSoEdgesStandStill) {
    const int size = 1024;
    const glm::mat4 first =
        render::sunViewProjection(cameraAt({0, 4, 0}, {0, 0, 1}), kTowardSun, 70, 80, size);
    for (float step : {0.013f, 0.37f, 2.9f}) {
        const glm::mat4 moved = render::sunViewProjection(cameraAt({step, 4, step}, {0, 0, 1}),
                                                          kTowardSun, 70, 80, size);
        // The same world point lands on the map shifted by a whole number of texels.
        const glm::vec4 a = first * glm::vec4(5, 0, 20, 1), b = moved * glm::vec4(5, 0, 20, 1);
        for (int axis = 0; axis < 2; ++axis) {
            // The range from -1 to 1 spans the whole map, hence the half: a difference of 2/1024
            // is 1 texel. Depth is left out, since only x and y choose a texel.
            const float texels = (b[axis] - a[axis]) * 0.5f * static_cast<float>(size);
            EXPECT_NEAR(texels, std::round(texels), 2e-2f) << "step " << step;
        }
    }
}

// Sets nothing but the model matrices. The selection and change tests below work from where the
// instances stand and how large they are.
render::DrawGroup groupOf(std::initializer_list<glm::mat4> models) {
    render::DrawGroup g;
    for (const glm::mat4& m : models) g.instances.push_back({m, {}, {}, {}, {}});
    return g;
}

// Scales first and moves second, so the size doesn't stretch the position: the matrix's last
// column stays at, and its first column holds the width. The visibility test reads both back.
glm::mat4 boxAt(glm::vec3 at, glm::vec3 size = glm::vec3(2)) {
    return glm::scale(glm::translate(glm::mat4(1), at), size);
}

TEST(SunShadowMap, IsDrawnAgainOnlyWhenTheSunsBoxOrACasterMoves) {
    const render::ViewCamera camera = cameraAt({0, 4, 0}, {0, 0, 1});
    const glm::mat4 sun = render::sunViewProjection(camera, kTowardSun, 70, 80, 1024);
    const float texel = render::shadowTexelSize(sun, 1024);
    // A loose bound, since the slice's exact width depends on the view: 140/1024 is about 0.137,
    // and anything from about 0.039 to 0.234 passes.
    EXPECT_NEAR(texel, 2 * 70.0f / 1024, 2 * 50.0f / 1024) << "the slice's width over the map";
    // A camera that shivers by a millimetre keeps the very same box.
    EXPECT_EQ(render::sunViewProjection(cameraAt({0.001f, 4, 0.001f}, {0, 0, 1}), kTowardSun, 70,
                                        80, 1024),
              sun);

    const render::DrawGroup truck = groupOf({boxAt({0, 1, 10})});
    const render::DrawGroup shivered = groupOf({boxAt({0.001f, 1, 10})});
    // Two centimetres lie beyond the tolerance of 0.015 and the millimetre above lies within it,
    // so the pair brackets the limit.
    const render::DrawGroup drifted = groupOf({boxAt({0.02f, 1, 10})});
    const render::DrawGroup driven = groupOf({boxAt({0, 1, 10.5f})});
    const render::DrawGroup withAnother = groupOf({boxAt({0, 1, 10}), boxAt({5, 1, 20})});
    // translate multiplies on the right, so the shift acts in world units before the sun's
    // projection: one texel's width along x.
    const glm::mat4 sunMoved = glm::translate(sun, glm::vec3(texel, 0, 0));
    const float tolerance = 0.015f;
    // The order of the rows matters: each is judged against what was last drawn, not on its own.
    // The last row has casters removed under an unchanged sun, and must still be drawn again or
    // their old shadows would stay in the map.
    const struct {
        const char* frame;
        glm::mat4 sun;
        std::vector<const render::DrawGroup*> casters;
        bool drawn;
    } frames[] = {
        {"the first frame", sun, {&truck}, true},
        {"nothing moved", sun, {&truck}, false},
        {"the truck shivered by a millimetre", sun, {&shivered}, false},
        {"it crept two centimetres from where it was drawn", sun, {&drifted}, true},
        {"it drove off", sun, {&driven}, true},
        {"a caster came into the box", sun, {&driven, &withAnother}, true},
        {"the same again", sun, {&driven, &withAnother}, false},
        {"the sun's box moved a texel", sunMoved, {&driven, &withAnother}, true},
        {"no caster is left", sunMoved, {}, true},
    };
    // One object for the whole sequence, because it remembers the last drawn state between calls.
    render::ShadowCasting casting;
    for (const auto& f : frames)
        EXPECT_EQ(casting.changed(f.sun, f.casters, tolerance), f.drawn) << f.frame;
}

TEST(Visibility, LeavesOutWhatIsBehindOrTooFarAndDrawsNearestFirst) {
    const render::ViewCamera camera = cameraAt({0, 2, 0}, {0, 0, 1}, 1000);
    // Only the boxes at z = 60 and z = 10 should stay. One is behind the camera and one is 400 m
    // off. The last, at x = 300, is far to the side: at z = 20 the view reaches only about 20 m
    // from its middle.
    const render::DrawGroup near =
        groupOf({boxAt({0, 1, 60}), boxAt({1, 1, 10}), boxAt({0, 1, -20}), boxAt({-2, 1, 400}),
                 boxAt({300, 1, 20})});
    const render::DrawGroup ground = groupOf({boxAt({0, -0.5f, 0}, {6000, 1, 6000})});
    const render::DrawGroup road = groupOf({boxAt({0, 0.01f, 0}, {10, 0.02f, 800})});
    render::VisibleSet set;
    // The camera's far plane is at 1000, so it is the limit of 150 given here that drops the box
    // at 400. The ground goes in first to show that the order coming out is not the order going
    // in.
    set.select({&ground, &near, &road}, camera.projection * camera.view, camera.position, 150);
    ASSERT_EQ(set.groups().size(), 3u);
    // The boxes lead although they were passed second. Drawing near things first lets the depth
    // test skip hidden pixels of the wide ground behind them.
    const render::DrawGroup& boxes = *set.groups()[0];
    ASSERT_EQ(boxes.instances.size(), 2u) << "behind, beyond 150 m and outside the view go";
    EXPECT_FLOAT_EQ(boxes.instances[0].model[3].z, 10) << "nearest first";
    EXPECT_FLOAT_EQ(boxes.instances[1].model[3].z, 60);
    EXPECT_EQ(set.groups()[2]->instances[0].model[0].x, 6000) << "the widest scenery last";

    render::VisibleSet unordered;  // the sun's view: no distance, no order
    unordered.select({&near}, camera.projection * camera.view, camera.position, -1);
    // A distance of -1 lifts the limit, so the box at 400 is back. Those behind and to the side
    // still fall outside the view and stay out.
    EXPECT_EQ(unordered.instanceCount(), 3u);
}

TEST(RenderQuality, EachTierSpendsNoMoreThanTheOneAbove) {
    // Compares tier 1 with 2 and 2 with 3. Neighbouring tiers may share a shadow map size, but the
    // distances and the particle budget must grow strictly.
    for (int level : {1, 2}) {
        const render::RenderQuality low = render::renderQualityFor(level);
        const render::RenderQuality high = render::renderQualityFor(level + 1);
        EXPECT_LE(low.shadowMapSize, high.shadowMapSize) << level;
        EXPECT_LT(low.shadowDistance, high.shadowDistance) << level;
        EXPECT_LT(low.drawDistance, high.drawDistance) << level;
        EXPECT_LT(low.maxParticles, high.maxParticles) << level;
        EXPECT_GT(low.shadowMapSize, 0) << "every tier has shadows";
    }
    // Levels out of range fall to the nearest tier: 0 acts as 1, and 7 acts as 3.
    EXPECT_EQ(render::renderQualityFor(0), render::renderQualityFor(1));
    EXPECT_EQ(render::renderQualityFor(7), render::renderQualityFor(3));
    EXPECT_EQ(render::flatQuality().shadowMapSize, 0);
    EXPECT_EQ(render::flatQuality().maxParticles, 0);
}

TEST(RenderQuality, TheShadowMapShrinksWithThePictureButKeepsSomeDetail) {
    render::RenderQuality q = render::renderQualityFor(3);
    EXPECT_EQ(render::shadowMapSizeFor(q), q.shadowMapSize) << "a full-size picture";
    q.renderScale = 0.75f;
    EXPECT_EQ(render::shadowMapSizeFor(q), q.shadowMapSize * 3 / 4) << "a software renderer's";
    q.renderScale = 0.01f;
    // One hundredth of even a 4096 map would be about 40 texels, so the lower bound decides here.
    EXPECT_EQ(render::shadowMapSizeFor(q), 256) << "never smaller than this";
    // Size 0 means no shadow map and must stay 0: the lower bound of 256 must not switch shadows
    // on for the flat quality.
    EXPECT_EQ(render::shadowMapSizeFor(render::flatQuality()), 0);
}

// The choice rests on the renderer's name alone. Hardware must give exactly 1, which leaves the
// picture at full size.
TEST(RenderQuality, OnlyASoftwareRendererDrawsTheSceneSmaller) {
    EXPECT_LT(render::renderScaleFor("llvmpipe (LLVM 15.0.6, 256 bits)"), 1);
    EXPECT_LT(render::renderScaleFor("Google SwiftShader"), 1);
    EXPECT_EQ(render::renderScaleFor("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), 1);
    EXPECT_EQ(render::renderScaleFor(""), 1);
}

}  // namespace
