#pragma once
// Trigger contacts that a scenario makes happen: `touch Player Water` is the truck driving
// into the water without driving it there. The contacts keep the rules of the physics
// world's own (engine/physics/README.md):
//   - on the next physics step the entry and, in the same step, the first stay; then a stay
//     on every physics step while the contact lasts; the exit on the physics step after it
//     ends;
//   - each event goes to both sides, each with the other's collider: to the collider's own
//     object, and also to the subject's object when the subject's box sits on a child of it;
//   - hiding either object or switching off either collider ends the contact, and the exit
//     comes on the next physics step to whichever side can still hear it; a reaction that
//     ends the contact this way stops the rest of that step's events;
//   - a destroyed side ends the contact with no exit for anybody;
//   - while a runner's contact lasts, the physics world keeps quiet about the same pair (the
//     truck really is in the volume, or drives in or out meanwhile) and the runner's contact
//     speaks for both: the pair still gets one entry, one stay per step and one exit. A touch
//     of a volume the truck already stands in gives no second entry; ended while the truck is
//     still inside, it gives no exit, and the physics world reports the pair again.
// An ended contact is over: touching the shown object again needs a new `touch`.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/weak_ref.hpp"

namespace scenario {

// Stands in for the collider of an object that has no box collider (a scene without
// physics); it does nothing itself.
class TouchVolume : public engine::Component {};

class TouchSystem : public engine::SceneSystem {
public:
    explicit TouchSystem(engine::Scene& scene) : scene_(scene) {}

    // One side of a contact: the collider handed to the other side, and the component whose
    // object hears the events too (the subject's, when its box sits on a child).
    struct Side {
        engine::WeakRef<engine::Component> collider;
        engine::WeakRef<engine::Component> owner;
    };

    struct Contact {
        Side subject;
        Side volume;
        bool temporaryVolume = false;  // made by the runner; it goes with the contact
        bool entered = false;
        bool ending = false;           // the exit goes out on the next step
        std::optional<int> stepsLeft;  // with STEPS: the steps of contact still to come
    };

    // A contact begins; `steps` ends it by itself after that many physics steps. Touching
    // again before the exit came keeps the contact: to physics it never broke.
    void begin(engine::Component& subjectCollider, engine::Component& subjectOwner,
               engine::Component& volumeCollider, bool temporaryVolume, std::optional<int> steps);
    // The contact ends: exit on the next physics step. False when there is no such contact.
    bool end(const engine::Component& subjectCollider, const engine::Component& volumeCollider);
    // The contact of the subject with a volume of this tag, if any.
    Contact* find(const engine::Component& subjectCollider, const std::string& tag);

    void fixedStep(float dt) override;

private:
    using Send = void (engine::SceneObject::*)(engine::Component&);

    // Delivers this step's events; false once the contact is over.
    bool step(Contact& c);
    static bool switchedOff(const engine::Component& collider);
    static bool holds(const Contact& c);
    // Both sides hear `send`, the subject first; false when a reaction ended the contact.
    static bool deliver(Send send, Contact& c);
    static void tell(Send send, const Side& to, engine::Component& other);
    void release(Contact& c);
    // Whether the physics world reports this pair itself.
    bool reportedByPhysics(const Contact& c) const;

    engine::Scene& scene_;
    std::vector<Contact> contacts_;
};

}  // namespace scenario
