/*
 * Registers the yard's components under the names that scripts and widgets use, and builds the
 * scenes "Yard" and "Office" in code. options() hands a scenario session registerScenes and a
 * lookup for the published manager; loading a scene by name then calls its builder. buildYard
 * creates objects first and links them afterwards, so each reference points at something that
 * already exists in the same scene. Names, tags and positions here are relied on by the tests, so
 * changing one can break expectations elsewhere.
 */
#include "yard.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/path_follower.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

// Widgets in buildYard name "Bump" and "Grab" as strings, so renaming an op here means changing
// those too. FailWait goes through sequence() because it is a coroutine that returns a
// TimedSequence, while Fail is a plain op that starts it.
TC_COMPONENT(yard::Manager, "YardManager") {
    type.field("panels", &yard::Manager::panels)
        .field("Adsloading", &yard::Manager::Adsloading)
        .field("Missing", &yard::Manager::Missing)
        .field("Trailer", &yard::Manager::Trailer)
        .field("truck", &yard::Manager::truck)
        .field("Ok", &yard::Manager::Ok)
        .field("count", &yard::Manager::count)
        .field("speed", &yard::Manager::speed)
        .field("label", &yard::Manager::label)
        .field("offset", &yard::Manager::offset)
        .field("grabs", &yard::Manager::grabs)
        .op("Fail", &yard::Manager::Fail)
        .op("Add", &yard::Manager::Add)
        .op("Explode", &yard::Manager::Explode)
        .op("Bump", &yard::Manager::Bump)
        .op("Grab", &yard::Manager::Grab)
        .op("OpenLink", &yard::Manager::OpenLink)
        .op("Leave", &yard::Manager::Leave)
        .op("Note", &yard::Manager::Note)
        .op("Scroll", &yard::Manager::Scroll)
        .sequence("FailWait", &yard::Manager::FailWait);
}
TC_COMPONENT(yard::Truck, "YardTruck") {
    type.field("enters", &yard::Truck::enters)
        .field("stays", &yard::Truck::stays)
        .field("exits", &yard::Truck::exits)
        .field("lastTag", &yard::Truck::lastTag);
}
// Toll and Rig inherit the same counters but register no fields; tests read them directly in C++.
TC_COMPONENT(yard::Toll, "YardToll") {}
TC_COMPONENT(yard::Rig, "YardRig") {}
TC_COMPONENT(yard::Pond, "YardPond") {
    type.field("enters", &yard::Pond::enters)
        .field("stays", &yard::Pond::stays)
        .field("exits", &yard::Pond::exits)
        .field("lastTag", &yard::Pond::lastTag);
}

namespace yard {

// Needs an object "Pond" with a Renderer in the manager's scene. The body stands here because
// yard.hpp doesn't include the renderer's header.
void Manager::Scroll() {
    object().scene().findPath("Pond")->get<engine::Renderer>().setMainTextureOffset({0.5f, 0});
}

namespace {

// The caller owns the returned scene, which holds all the objects created below; the references
// between them stay inside it.
std::unique_ptr<engine::Scene> buildYard(engine::Engine& engine, const std::string& name) {
    auto scene = std::make_unique<engine::Scene>(engine, name);
    engine::SceneObject& canvas = scene->createObject("Canvas");
    engine::SceneObject& fail = scene->createObject("FailPanel", &canvas);
    engine::SceneObject& pause = scene->createObject("PausePanel", &canvas);
    engine::SceneObject& ads = scene->createObject("AdsLoading", &canvas);
    // The panels start hidden, so Fail has something to show: FailWait shows the ads panel, then
    // after 2 seconds hides it and shows the fail panel.
    fail.hide();
    pause.hide();
    ads.hide();

    // A decoy first in the file: the published manager must win over the first one.
    auto& decoy = scene->createObject("Decoy").addComponent<Manager>();
    // Manager::awake() publishes unless this flag is false, so it has to be cleared before awake()
    // runs.
    decoy.publishes = false;
    decoy.label = "decoy";

    engine::SceneObject& trailers = scene->createObject("Trailers");
    std::vector<engine::ObjectRef> trailer;
    // The trailers stand at x = 0, 10 and 20. Each hitch is placed relative to its trailer, so the
    // last one ends up at (20, 0, -2).
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& t = scene->createObject("Trailer" + std::to_string(i), &trailers);
        t.setPosition({static_cast<float>(10 * i), 0, 0});
        scene->createObject("Hitch", &t).setLocalPosition({0, 0, -2});
        trailer.push_back(&t);
    }

    // The truck stands still (kinematic) so that nothing moves unless a line says so; the
    // pond lies far from it, so that only `touch` makes the two meet.
    engine::SceneObject& truckObject = scene->createObject("Truck");
    truckObject.tag = "Player";
    auto& truck = truckObject.addComponent<Truck>();
    auto& body = truckObject.addComponent<engine::RigidBody>();
    body.isKinematic = true;
    body.mass = 6000;
    body.drag = 0.01f;
    truckObject.addComponent<engine::BoxCollider>();
    auto& vehicle = truckObject.addComponent<engine::VehicleController>();
    engine::SceneObject& pond = scene->createObject("Pond");
    pond.tag = "Water";
    pond.setPosition({0, 0, 100});
    pond.addComponent<Pond>();
    // The pond's box is the trigger of the pair; the truck's box is left as an ordinary collider.
    pond.addComponent<engine::BoxCollider>().setTrigger(true);
    // Manager::Scroll looks for this renderer on the pond.
    pond.addComponent<engine::Renderer>().materialName = "Water";

    engine::SceneObject& toll = scene->createObject("Toll");
    toll.tag = "TollPLazaText";
    toll.setPosition({0, 0, 200});
    toll.addComponent<engine::BoxCollider>().setTrigger(true);
    // On entry the listener looks for a BoxCollider on its own object, so the toll needs its box
    // here and not on a child.
    toll.addComponent<Toll>().switchOffOnEnter = true;
    engine::SceneObject& rig = scene->createObject("Rig");
    rig.setPosition({0, 0, 300});
    rig.addComponent<Rig>();
    // The rig has no box of its own: the only one is on this child, with its own tag, so the other
    // side of a contact reads "Cab".
    engine::SceneObject& cab = scene->createObject("Cab", &rig);
    cab.tag = "Cab";
    cab.addComponent<engine::BoxCollider>();

    engine::SceneObject& cameraObject = scene->createObject("Camera");
    cameraObject.addComponent<engine::Camera>().farClipPlane = 800;
    cameraObject.addComponent<engine::VehicleCamera>().followedVehicle = &vehicle;

    engine::SceneObject& gate = scene->createObject("Gate");
    gate.setRotation(engine::Quat::euler({0, 90, 0}));
    gate.addComponent<engine::Animator>().parameters = {"Open"};
    engine::SceneObject& walker = scene->createObject("Walker");
    walker.addComponent<engine::PathFollower>().setEnabled(false);

    auto& manager = scene->createObject("Manager").addComponent<Manager>();
    // FailWait shows panels[0], so the fail panel must stay first. The last entry is null, so code
    // that walks the list has to allow for that. The field Missing is left unset as well.
    manager.panels = {&fail, &pause, nullptr};
    manager.Adsloading = &ads;
    manager.Trailer = trailer;
    manager.truck = &truck;
    auto& music = manager.object().addComponent<engine::AudioSource>();
    music.playOnEnable = false;
    music.volume = 0.5f;

    engine::SceneObject& retry = scene->createObject("Retry", &fail);
    auto& retryButton = retry.addComponent<engine::Button>();
    // The button finds its action through an object, a component name and an operation name; the
    // two names must match the registration above. Bump adds 1 to the manager's count.
    retryButton.target = &manager.object();
    retryButton.component = "YardManager";
    retryButton.operation = "Bump";
    engine::SceneObject& locked = scene->createObject("Locked", &canvas);
    auto& lockedButton = locked.addComponent<engine::Button>();
    // Wired like Retry, but not interactable and placed directly on the canvas instead of inside
    // the hidden fail panel.
    lockedButton.interactable = false;
    lockedButton.target = &manager.object();
    lockedButton.component = "YardManager";
    lockedButton.operation = "Bump";
    engine::SceneObject& volume = scene->createObject("Volume", &canvas);
    auto& slider = volume.addComponent<engine::Slider>();
    slider.value = 0.25f;
    slider.target = &manager.object();
    slider.component = "YardManager";
    // Bump takes no argument, so the manager counts changes and not the slider's value. Grab has a
    // counter of its own, which keeps presses on the handle apart from changes.
    slider.onValueChanged = "Bump";
    slider.onHandlePressed = "Grab";
    engine::SceneObject& cash = scene->createObject("Cash", &canvas);
    cash.addComponent<engine::TextLabel>().text = "500";
    cash.addComponent<engine::FillImage>().fillAmount = 0.5f;
    return scene;
}

std::unique_ptr<engine::Scene> buildOffice(engine::Engine& engine, const std::string& name) {
    auto scene = std::make_unique<engine::Scene>(engine, name);
    scene->createObject("Desk");
    return scene;
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    // The names are what a script's load line gives, as in "load Yard".
    engine.scenes().registerScene("Yard", buildYard);
    engine.scenes().registerScene("Office", buildOffice);
}

scenario::RunOptions options() {
    scenario::RunOptions o;
    o.registerScenes = registerScenes;
    // Reads the instance when called, not when options() runs, since no manager exists before a
    // scene is loaded.
    o.published.push_back({"YardManager", [](const engine::Engine&) -> engine::Component* {
                               return Manager::instance.get();
                           }});
    return o;
}

}  // namespace yard
