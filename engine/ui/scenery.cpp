// Registration and the layout rule of the shape and UI layout components.

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/ui/shape.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The registration below offers this same list as the allowed values of "kind".
const std::vector<std::string>& Shape::kinds() {
    static const std::vector<std::string> k = {"box",  "cylinder", "sphere",
                                               "cone", "plane",    "ramp"};
    return k;
}

const std::vector<std::string>& Shape::patterns() {
    static const std::vector<std::string> p = {"none",    "road",  "stripes", "checker",
                                               "windows", "water", "grass"};
    return p;
}

// anchorFractions() reads these names by their parts, so a new one must follow the same wording or
// it will land in the middle.
const std::vector<std::string>& UiLayout::anchors() {
    static const std::vector<std::string> a = {"top-left",     "top",   "top-right",   "left",
                                               "center",       "right", "bottom-left", "bottom",
                                               "bottom-right", "fill"};
    return a;
}

namespace {
// Where along each side the anchor sits: 0 the left or top, 0.5 the middle, 1 the right or
// bottom.
void anchorFractions(const std::string& anchor, float& fx, float& fy) {
    // Both start in the middle and a word in the name moves them: "top" keeps fx at 0.5, "left"
    // keeps fy at 0.5, "center" keeps both, and "bottom-right" gives 1 and 1.
    fx = 0.5f;
    fy = 0.5f;
    if (anchor.find("left") != std::string::npos) fx = 0;
    if (anchor.find("right") != std::string::npos) fx = 1;
    if (anchor.starts_with("top")) fy = 0;
    if (anchor.starts_with("bottom")) fy = 1;
}

// A list shorter than expected counts as zeros, so the layout never reads past its end.
float entry(const std::vector<float>& list, std::size_t i) {
    return i < list.size() ? list[i] : 0.0f;
}
}  // namespace

ScreenRect UiLayout::place(const ScreenRect& parent, float scale) const {
    const float dx = entry(position, 0) * scale, dy = entry(position, 1) * scale;
    // Here `size` is not used. In a 1280x720 parent at scale 1, a position of {10, 20} gives a
    // rectangle at 10, 20 of 1260x680. An inset wider than half the parent gives a size of 0, not
    // a negative one.
    if (anchor == "fill")
        return {parent.x + dx, parent.y + dy, std::max(0.0f, parent.width - 2 * dx),
                std::max(0.0f, parent.height - 2 * dy)};
    float fx = 0, fy = 0;
    anchorFractions(anchor, fx, fy);
    const float w = entry(size, 0) * scale, h = entry(size, 1) * scale;
    // The fraction is taken of the free space, which puts the same point of both rectangles
    // together. For "bottom-right" at scale 1 in a 1280x720 parent at the origin, a 240x64 panel
    // with position {-20, -20} lands at x = 1040 - 20 = 1020 and y = 656 - 20 = 636.
    return {parent.x + fx * (parent.width - w) + dx, parent.y + fy * (parent.height - h) + dy, w,
            h};
}

float UiLayout::scaleFor(float windowWidth, float windowHeight) {
    // The smaller ratio makes the whole reference layout fit: 2560x1080 gives 2 and 1.5, so 1.5 is
    // used. A negative window size gives 0.
    return std::max(0.0f, std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight));
}

}  // namespace engine

// Each oneOf() belongs to the field named just before it, so the two must stay together when
// fields are added or moved.
TC_COMPONENT(engine::Shape, "Shape") {
    type.field("kind", &engine::Shape::kind)
        .oneOf(engine::Shape::kinds())
        .field("size", &engine::Shape::size)
        .field("center", &engine::Shape::center)
        .field("rotation", &engine::Shape::rotation)
        .field("color", &engine::Shape::color)
        .field("pattern", &engine::Shape::pattern)
        .oneOf(engine::Shape::patterns())
        .field("patternColor", &engine::Shape::patternColor)
        .field("patternScale", &engine::Shape::patternScale)
        .field("model", &engine::Shape::model, {.assetDir = "models", .assetHasStandIn = true});
}

// The two entries asked for in "position" and "size" are the x and y that place() reads.
TC_COMPONENT(engine::UiLayout, "UiLayout") {
    type.field("anchor", &engine::UiLayout::anchor)
        .oneOf(engine::UiLayout::anchors())
        .field("position", &engine::UiLayout::position)
        .entries(2)
        .field("size", &engine::UiLayout::size)
        .entries(2)
        .field("color", &engine::UiLayout::color)
        .field("opacity", &engine::UiLayout::opacity)
        .field("textColor", &engine::UiLayout::textColor)
        .field("fontSize", &engine::UiLayout::fontSize)
        .field("caption", &engine::UiLayout::caption)
        .field("fadeWith", &engine::UiLayout::fadeWith);
}
