#pragma once
// What an object looks like, without a modelling tool: one simple solid (box, cylinder,
// sphere, cone, plane or ramp) of a size and a colour, with an optional pattern drawn on it
// (road markings, stripes, water...). Designers dress a scene with these; the window draws
// every shown, switched-on shape, and a Renderer's texture offset on the same object scrolls
// its pattern.
//
// Each solid fills the box `size` centred on `center` in the object's frame (scaled with the
// object), turned by `rotation`: a cylinder's axis and a cone's point are along local y, a
// plane lies flat facing up, and a ramp rises from its -z end to its +z end.
//
// A shape may name a model file instead (glTF, content/models/): it fills the same box.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec3.hpp"

namespace engine {

class Shape : public Component {
public:
    static const std::vector<std::string>& kinds();     // "box", "cylinder", ...
    static const std::vector<std::string>& patterns();  // "none", "road", ...

    std::string kind = "box";
    Vec3 size{1, 1, 1};  // metres
    Vec3 center{};       // in the object's frame
    Vec3 rotation{};     // Euler degrees in the object's frame
    Vec3 color{0.7f, 0.7f, 0.7f};
    std::string pattern = "none";
    Vec3 patternColor{1, 1, 1};
    float patternScale = 1;  // metres between repeats of the pattern
    // A model under content/models/ ("tyre" finds models/tyre.glb) drawn in place of the
    // solid, stretched to fill the same box; empty: the solid. A model that can't be read is
    // said once and the solid is drawn instead.
    std::string model;
};

}  // namespace engine
