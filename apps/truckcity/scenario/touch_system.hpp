#pragma once
// Trigger contacts that a scenario makes happen: `touch Player Water` is the truck driving
// into the water without driving it there. The contacts keep the timing of the physics
// world's own (engine/physics/README.md): on the next physics step the entry and the first
// stay, then a stay on every physics step while the contact lasts, and the exit on the
// physics step after it ends. Both objects hear each event, each with the other's collider.
//
// Hiding either object or switching off either collider ends the contact, and the exit comes
// on the next physics step, as it does for a real contact; the hidden side does not hear it.
// A destroyed side ends it with no exit for anybody. The contact is then over: touching the
// shown object again needs a new `touch`.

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
    explicit TouchSystem(engine::Scene&) {}

    struct Contact {
        engine::WeakRef<engine::Component> subject;  // the collider of the touching object
        engine::WeakRef<engine::Component> volume;   // the trigger volume's collider
        std::string label;                           // "Player / Water", for messages
        bool temporaryVolume = false;
        bool entered = false;
        bool ending = false;           // the exit goes out on the next step
        std::optional<int> stepsLeft;  // with STEPS: the steps of contact still to come
    };

    // A contact begins; `steps` ends it by itself after that many physics steps.
    void begin(engine::Component& subject, engine::Component& volume, std::string label,
               bool temporaryVolume, std::optional<int> steps);
    // The contact ends: exit on the next physics step. False when there is no such contact.
    bool end(const engine::Component& subject, const engine::Component& volume);
    // The live contact of the subject with a volume of this tag, if any.
    Contact* find(const engine::Component& subject, const std::string& tag);

    void fixedStep(float dt) override;

private:
    // Delivers this step's events; false once the contact is over.
    bool step(Contact& c);
    static bool switchedOff(const engine::Component& collider);
    static void deliver(void (engine::SceneObject::*send)(engine::Component&), Contact& c);
    void release(Contact& c);

    std::vector<Contact> contacts_;
};

}  // namespace scenario
