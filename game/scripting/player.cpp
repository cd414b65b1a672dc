#include "game/scripting/player.hpp"

namespace game {

void Player::start() {
    instance.publish(*this);
}

}  // namespace game

TC_COMPONENT(game::Player, "Player") {
    type.published(game::Player::instance).field("SmoothCam", &game::Player::SmoothCam);
}
