#pragma once
// A small yard for the runner's tests: a manager with the kinds of fields the game's
// components have, a canvas with panels and widgets, a kinematic truck with a vehicle
// controller that counts its trigger contacts, a pond tagged "Water", a camera that follows
// the truck, a gate with an animator and a walker on a path. Built in code; the second scene
// "Office" only proves that `load` changes scenes.

#include <memory>
#include <string>
#include <vector>

#include "apps/truckcity/scenario/run_options.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/services/application.hpp"
#include "engine/services/log.hpp"

namespace yard {

// Counts the trigger events it hears, and the tag of the last other collider. The truck and
// the pond are two classes, so that each registers its own fields.
template <int Kind>
class Listener : public engine::Component {
public:
    int enters = 0, stays = 0, exits = 0;
    std::string lastTag;
    bool switchOffOnEnter = false;  // as a toll lane does with its own box
    void onTriggerEnter(engine::Component& other) override {
        note(other, enters);
        if (switchOffOnEnter) object().template get<engine::BoxCollider>().setEnabled(false);
    }
    void onTriggerStay(engine::Component& other) override { note(other, stays); }
    void onTriggerExit(engine::Component& other) override { note(other, exits); }

private:
    void note(engine::Component& other, int& counter) {
        ++counter;
        lastTag = other.object().tag;
    }
};
using Truck = Listener<0>;
using Pond = Listener<1>;
using Toll = Listener<2>;
using Rig = Listener<3>;  // a vehicle whose box sits on a part of it

class Manager : public engine::Component {
public:
    static inline engine::Published<Manager> instance;

    std::vector<engine::ObjectRef> panels;
    engine::ObjectRef Adsloading;
    engine::ObjectRef Missing;
    std::vector<engine::ObjectRef> Trailer;
    engine::ComponentRef<Listener<0>> truck;
    bool Ok = false;
    int count = 0;
    float speed = 1.5f;
    std::string label = "yard";
    engine::Vec3 offset{1, 2, 3};

    void awake() override {
        if (publishes) instance.publish(*this);
    }
    void Fail() { startSequence(&Manager::FailWait); }
    void Add(int n) { count += n; }
    void Bump() { ++count; }
    void Grab() { ++grabs; }
    void OpenLink() { engine().service<engine::Application>().openUrl("https://example.org/yard"); }
    void Leave() { engine().service<engine::Application>().quit(); }
    void Note() { engine::logLine(engine(), "Rewarding User"); }
    void Scroll();
    void Explode() { throw engine::Error("Manager.Explode: the yard caught fire"); }
    engine::TimedSequence FailWait() {
        Adsloading->show();
        co_await engine::seconds(2);
        Adsloading->hide();
        panels[0]->show();
    }

    bool publishes = true;
    int grabs = 0;
};

void registerScenes(engine::Engine& engine);
scenario::RunOptions options();

}  // namespace yard
