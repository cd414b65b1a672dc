/*
 * Drives a game from a recorded event list. standOn first puts the host into the state the header
 * describes; a ReplayFeed then counts frames from its own construction and, on each applyDue,
 * applies the events whose frame has come. Input events are resolved from an address to a
 * component and passed to that component's own call, scene loads go to the scene manager, and
 * marks go to the onMark callback. The first event that cannot be applied ends the call with a
 * message.
 */
#include "apps/truckcity/replay/replay_feed.hpp"

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/replay/object_address.hpp"
#include "engine/core/error.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/state/static_state.hpp"

namespace app {

// The reset comes before the recorded values are set, since the other order would throw them away.
// LevelNo and _index are static, not part of the host, so they have to be assigned here too. The
// reachability cast relies on the file reader having limited the number to 0 to 2.
void standOn(GameHost& host, const ReplayHeader& h) {
    host.store().reset();
    host.store().setTogether(h.store);
    game::StaticState::LevelNo = h.levelNo;
    game::StaticState::_index = h.truckIndex;
    host.engine().random().seed(h.seed);
    host.platform().application().overrideReachability(
        static_cast<engine::Reachability>(h.reachability));
    host.platform().device().overrideTotalMemoryMB(h.memoryMB);
}

// Keeps references to both arguments, so the host and the replay must outlive the feed. The frame
// count at this moment becomes frame 0: built at count 120, the feed reports 30 frames played at
// count 150.
ReplayFeed::ReplayFeed(GameHost& host, const Replay& replay)
    : host_(host), replay_(replay), firstFrame_(host.engine().time().frameCount) {}

std::uint64_t ReplayFeed::framesPlayed() const {
    return host_.engine().time().frameCount - firstFrame_;
}

// Relies on events being in frame order, because it stops at the first one not yet due. With
// events at frames 0, 0 and 12, the first call applies two and the call after frame 12 applies the
// third. On a problem next_ stays on the failing event, so a further call would try it again.
std::optional<std::string> ReplayFeed::applyDue() {
    const std::uint64_t frame = framesPlayed();
    for (; next_ < replay_.events.size() && replay_.events[next_].frame <= frame; ++next_)
        if (auto problem = apply(replay_.events[next_]))
            return "after frame " + std::to_string(frame) + ": " + *problem;
    return std::nullopt;
}

namespace {

// Returns null when either the object or the component is missing; the message about a missing
// component is written only if the object itself was found, so it cannot replace the lookup's own
// message.
template <class T>
T* componentAt(engine::Engine& engine, const std::string& address, const char* kind,
               std::string& problem) {
    engine::SceneObject* o = objectAt(engine, address, problem);
    T* c = o ? o->find<T>() : nullptr;
    if (o && !c) problem = address + " has no " + kind;
    return c;
}

bool took(bool accepted, const ReplayEvent& e, const char* what, std::string& problem) {
    if (!accepted) problem = e.object + " did not take the " + what + " the run gave it";
    return accepted;
}

bool input(engine::Engine& engine, const ReplayEvent& e, std::string& problem) {
    using K = engine::InputKind;
    switch (e.input) {
        case K::Press: {
            auto* b = componentAt<engine::Button>(engine, e.object, "button", problem);
            // The null test comes first, which also keeps the message from componentAt instead of
            // one about a refused press. The other cases follow the same pattern.
            return b && took(b->click(), e, "press", problem);
        }
        case K::Hold:
        case K::Release: {
            auto* c =
                componentAt<engine::DrivingControl>(engine, e.object, "driving control", problem);
            return c && took(e.input == K::Hold ? c->hold(e.value) : c->release(), e,
                             e.input == K::Hold ? "hold" : "release", problem);
        }
        case K::Drag:
        case K::HandlePress:
        case K::HandleRelease: {
            auto* s = componentAt<engine::Slider>(engine, e.object, "slider", problem);
            const bool ok = s && (e.input == K::Drag          ? s->drag(e.value)
                                  : e.input == K::HandlePress ? s->pressHandle()
                                                              : s->releaseHandle());
            return s && took(ok, e, "slider's move", problem);
        }
        case K::Throttle:
        case K::Brake:
        case K::Steer: {
            auto* v = componentAt<engine::VehicleController>(engine, e.object, "vehicle", problem);
            if (!v) return false;
            // The setters' results are not consulted, so for these three inputs a missing vehicle
            // is the only problem reported.
            if (e.input == K::Throttle) v->setThrottle(e.value);
            if (e.input == K::Brake) v->setBrake(e.value);
            if (e.input == K::Steer) v->setSteering(e.value);
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> ReplayFeed::apply(const ReplayEvent& e) {
    engine::Engine& engine = host_.engine();
    switch (e.kind) {
        case ReplayEvent::Kind::Mark:
            if (onMark) onMark(e.text);
            return std::nullopt;
        case ReplayEvent::Kind::Load:
            // Checked before the static state is touched, so an unknown scene leaves LevelNo and
            // _index as they were. Both are assigned before the load so that the scene comes up
            // with the recorded values.
            if (!engine.scenes().has(e.scene)) return "there is no scene " + e.scene;
            game::StaticState::LevelNo = e.levelNo;
            game::StaticState::_index = e.truckIndex;
            if (e.now)
                engine.scenes().loadNow(e.scene);
            else
                engine.scenes().load(e.scene);
            return std::nullopt;
        case ReplayEvent::Kind::Input:
            break;
    }
    std::string problem;
    // An engine::Error here counts as the input applied, and the feed moves on to the next event.
    // Errors from the scene loads above are outside this block and reach the caller.
    try {
        if (input(engine, e, problem)) return std::nullopt;
    } catch (const engine::Error&) {
        return std::nullopt;  // a miswired button: the window said so then and played on
    }
    return problem;
}

}  // namespace app
