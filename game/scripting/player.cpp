#include "game/scripting/player.hpp"

namespace game {

void Player::start() {
    instance.publish(*this);
}

}  // namespace game

TC_COMPONENT(game::Player, "Player") {
    type.field("SmoothCam", &game::Player::SmoothCam);
}
