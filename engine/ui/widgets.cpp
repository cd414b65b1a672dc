// Registration of the widgets that hold only state.

#include "engine/core/type_registry.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/guidance.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

// The first call fills own_ from sharedMaterial() and later calls hand back that same own_, so
// while it is set a different shared material is not picked up here.
Material& Renderer::material() {
    if (!own_) own_ = sharedMaterial();
    return *own_;
}

}  // namespace engine

TC_COMPONENT(engine::TextLabel, "TextLabel") {
    type.field("text", &engine::TextLabel::text);
}

TC_COMPONENT(engine::FillImage, "FillImage") {
    type.field("fillAmount", &engine::FillImage::fillAmount);
}

// The key "material" is bound to materialName, not to what material() returns, so the registered
// field carries the name alone.
TC_COMPONENT(engine::Renderer, "Renderer") {
    type.field("material", &engine::Renderer::materialName)
        .field("mainTexture", &engine::Renderer::mainTexture);
}

TC_COMPONENT(engine::PointerArrow, "PointerArrow") {
    type.field("color", &engine::PointerArrow::color);
}

TC_COMPONENT(engine::MapView, "MapView") {
    type.field("groundColor", &engine::MapView::groundColor)
        .field("roadColor", &engine::MapView::roadColor)
        .field("routeColor", &engine::MapView::routeColor)
        .field("markerColor", &engine::MapView::markerColor)
        .field("opacity", &engine::MapView::opacity);
}
