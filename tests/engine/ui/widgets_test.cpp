/*
 * Checks the fill image, the renderer's materials and the names under which the widgets are
 * registered. The first two tests build objects in the fixture's scene; the last asks the global
 * type registry and needs no scene. A renderer draws with a shared material until a change gives
 * it one of its own, so the material test looks at both.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/type_registry.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/renderer.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using uitest::UiTest;

TEST_F(UiTest, AFillAmountStaysWithinZeroToOne) {
    auto& bar = scene->createObject("loadingImg").addComponent<engine::FillImage>();
    // NaN compares false with both limits, so it needs a rule of its own: it is held as 0.
    const std::pair<float, float> cases[] = {{0.45f, 0.45f},
                                             {1.2f, 1.0f},
                                             {-0.1f, 0.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [asked, held] : cases) {
        bar.setFillAmount(asked);
        EXPECT_EQ(bar.fillAmount, held) << asked;
    }
}

TEST_F(UiTest, ARenderersOwnMaterialLeavesTheSharedOneAndItsCopiesAlone) {
    auto& water = scene->createObject("Water").addComponent<engine::Renderer>();
    water.materialName = "Water";
    water.mainTexture = "water.png";
    // Copied after the material is named but before the offset is set, so the copy has the same
    // material name and must not see the offset.
    auto& copy = scene->instantiate(water.object()).get<engine::Renderer>();

    water.setMainTextureOffset({2.5f, 0});
    // Setting an offset gives the renderer its own material, which keeps the texture; the shared
    // one keeps its default offset.
    EXPECT_TRUE(water.hasOwnMaterial());
    EXPECT_EQ(water.drawnMaterial().mainTextureOffset, (engine::TextureOffset{2.5f, 0}));
    EXPECT_EQ(water.drawnMaterial().mainTexture, "water.png");
    EXPECT_EQ(water.sharedMaterial().mainTextureOffset, engine::TextureOffset{});
    EXPECT_FALSE(copy.hasOwnMaterial());
    EXPECT_EQ(copy.drawnMaterial().mainTextureOffset, engine::TextureOffset{});
}

// Scene files and buttons reach the widgets by these names.
TEST(WidgetRegistration, EveryWidgetIsRegisteredWithTheFieldsScenesSet) {
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"Button", {"interactable", "target", "component", "operation", "argument"}},
        {"Slider",
         {"minValue", "maxValue", "value", "interactable", "target", "component", "onValueChanged",
          "onHandlePressed", "onHandleReleased"}},
        {"TextLabel", {"text"}},
        {"FillImage", {"fillAmount"}},
        {"Renderer", {"material", "mainTexture"}},
    };
    for (const auto& [typeName, fields] : types) {
        const engine::TypeInfo* type = engine::TypeRegistry::global().find(typeName);
        // Ends the test on a missing type, since the loop below would dereference a null pointer.
        ASSERT_NE(type, nullptr) << typeName;
        for (const char* f : fields) EXPECT_NE(type->field(f), nullptr) << typeName << "." << f;
    }
}

}  // namespace
