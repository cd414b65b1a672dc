#pragma once
// A water surface that flows: its texture scrolls with the time since the game started.

#include "engine/core/component.hpp"

namespace engine {
class Renderer;
}

namespace game {

class Scrollwater : public engine::Component {
public:
    float scrollSpeed = 0.5f;                     // texture widths per second
    engine::ComponentRef<engine::Renderer> rend;  // the renderer of this object, found at start

    void start() override;
    void update() override;
};

}  // namespace game
