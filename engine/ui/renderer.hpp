#pragma once
// What draws an object: its material, named in the scene and shared by every renderer that
// names it, and, once a script asks for it, this renderer's own copy, whose changes (the
// scrolling water's texture offset) leave the other renderers alone.

#include <optional>
#include <string>

#include "engine/core/component.hpp"

namespace engine {

struct TextureOffset {
    float x = 0, y = 0;
    bool operator==(const TextureOffset&) const = default;
};

struct Material {
    std::string name;
    std::string mainTexture;
    TextureOffset mainTextureOffset;
};

class Renderer : public Component {
public:
    std::string materialName;  // the field "material"
    std::string mainTexture;

    // The material as the scene shares it.
    Material sharedMaterial() const { return {materialName, mainTexture, {}}; }
    // This renderer's own copy, made from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return own_.has_value(); }
    // What is drawn: the own copy when there is one.
    Material drawnMaterial() const { return own_ ? *own_ : sharedMaterial(); }

    void setMainTextureOffset(TextureOffset offset) { material().mainTextureOffset = offset; }

private:
    std::optional<Material> own_;
};

}  // namespace engine
