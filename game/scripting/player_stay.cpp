// Staying in a volume: a new sequence on every physics step of the contact. The tests run in
// this order on the one collider; a volume carries one tag, so at most one matches.
//
// In an attach volume every stay runs the attach step, and every one of those sequences runs
// its attached step 4 s after its own start: the two undo each other until 4 s after the
// truck left the volume, when the attached step holds. The scene places each attach pose
// beyond its volume, so that the glide itself carries the truck out of it.

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/scripted_view.hpp"
#include "game/scripting/trailer_coupling.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/static_state.hpp"

namespace game {

using namespace steps;

namespace {
constexpr float kUnderBridgeHeight = 0.4f;
}  // namespace

void Player::reactToStay(engine::Component& other, std::int32_t level) {
    const std::string& tag = other.object().tag;
    if (tag == "TrailerAttachPoint") startSequence(&Player::AttachTrailer);
    if (tag == "LastPos") startParking(other, rulesOf(level));
    if (tag == "Lvl2CamDownTrue") view::setTargetHeight(*GameManager::instance, kUnderBridgeHeight);
    // Wherever such a volume is met: the ring belongs to the fish ship's level.
    if (tag == "Lvl5FirstRing") startSequence(&Player::ShipScene);
}

engine::TimedSequence Player::AttachTrailer() {
    auto& m = GameManager::instance;
    const std::int32_t level = StaticState::LevelNo;
    attachStep(*m, level);
    const std::optional<AttachedStep> attached = rulesOf(level).attached;
    if (!attached) co_return;
    co_await engine::seconds(kCouplingSeconds);

    show(attached->showsFirstRing ? m->RingLvl5.get()
                                  : entryOf(*m, m->Arrow, level, "GameManager.Arrow"));
    show(PlayerAttachPoint);
    setBool(entryOf(*m, m->Trailer, level, "GameManager.Trailer"), "TrailerSupportUp", true);
    show(m->VehicleCanvasUI);
    view::endScripted(*m, *this);
    if (attached->targets)
        view::setTargets(*m, attached->targets->distance, attached->targets->height);
}

void Player::attachStep(GameManager& m, std::int32_t level) {
    if (!SmoothCam) view::glideFromDrivingView(m);
    SmoothCam = true;
    // The first arrow led to the trailer; the trailer's own arrows follow.
    if (rulesOf(level).firstArrow == FirstArrow::Lvl8FirstArrow) hide(m.Lvl8FirstArrow);
    hide(m.VehicleCanvasUI);
    view::follow(m, nullptr);
    hide(childOf(m, entryOf(m, m.AttachTriger, level, "GameManager.AttachTriger"), 0));
    glideToAttachPose(m, level);
}

void Player::glideToAttachPose(GameManager& m, std::int32_t level) const {
    engine::SceneObject* truck = m.playerVehicle();
    const engine::SceneObject* pose =
        entryOf(m, m.TruckAttachPos, level, "GameManager.TruckAttachPos");
    if (!truck) return;
    if (auto* body = truck->find<engine::RigidBody>()) body->setVelocity({});
    if (!pose) return;
    // Inside a stay event the engine's step is the physics step.
    const Pose next = attachGlide({truck->position(), truck->rotation()},
                                  {pose->position(), pose->rotation()}, engine().time().deltaTime);
    truck->setPose(next.position, next.rotation);
}

}  // namespace game
