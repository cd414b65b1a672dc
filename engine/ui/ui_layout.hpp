#pragma once
// Where a UI object stands on the screen: an anchor, a position and a size in a 1280x720
// reference layout, inside its parent's rectangle when the parent has a layout too, else
// inside the window. The layout scales with the window by the smaller of its two ratios, so
// nothing is stretched and a wide window keeps the corners where the anchors put them.
//
// The anchor names the point of the parent that the object's same point sits on
// ("bottom-right": its bottom-right corner on the parent's); `position` moves it from there,
// x to the right and y down. "fill" covers the parent, inset by `position`.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec3.hpp"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, from the window's top-left corner
    bool operator==(const ScreenRect&) const = default;
};

class UiLayout : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    static const std::vector<std::string>& anchors();

    std::string anchor = "center";
    std::vector<float> position{0, 0};  // reference pixels
    std::vector<float> size{240, 64};   // reference pixels
    Vec3 color{0.1f, 0.12f, 0.16f};     // the panel or the button
    float opacity = 0.85f;              // 0 draws no background
    Vec3 textColor{1, 1, 1};
    float fontSize = 26;  // reference pixels
    std::string caption;  // a button's words; empty: its TextLabel, else its name
    // The boolean of the object's Animator that darkens it: while it is false the panel is
    // see-through though shown (a fade panel the scripts lift without hiding it). Empty: none.
    std::string fadeWith;

    // The rectangle inside `parent` (the window, or the parent's rectangle) at `scale`
    // window pixels per reference pixel.
    ScreenRect place(const ScreenRect& parent, float scale) const;

    // Window pixels per reference pixel for a window of that size.
    static float scaleFor(float windowWidth, float windowHeight);
};

}  // namespace engine
