#include "yard.hpp"

#include "engine/core/type_registry.hpp"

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
        .op("Fail", &yard::Manager::Fail)
        .op("Add", &yard::Manager::Add)
        .op("Explode", &yard::Manager::Explode)
        .sequence("FailWait", &yard::Manager::FailWait);
}
TC_COMPONENT(yard::Truck, "YardTruck") {
    type.field("enters", &yard::Truck::enters)
        .field("stays", &yard::Truck::stays)
        .field("exits", &yard::Truck::exits)
        .field("lastTag", &yard::Truck::lastTag);
}
TC_COMPONENT(yard::Pond, "YardPond") {
    type.field("enters", &yard::Pond::enters)
        .field("stays", &yard::Pond::stays)
        .field("exits", &yard::Pond::exits)
        .field("lastTag", &yard::Pond::lastTag);
}

namespace yard {

namespace {

std::unique_ptr<engine::Scene> buildYard(engine::Engine& engine, const std::string& name) {
    auto scene = std::make_unique<engine::Scene>(engine, name);
    engine::SceneObject& canvas = scene->createObject("Canvas");
    engine::SceneObject& fail = scene->createObject("FailPanel", &canvas);
    engine::SceneObject& pause = scene->createObject("PausePanel", &canvas);
    engine::SceneObject& ads = scene->createObject("AdsLoading", &canvas);
    fail.hide();
    pause.hide();
    ads.hide();

    // A decoy first in the file: the published manager must win over the first one.
    auto& decoy = scene->createObject("Decoy").addComponent<Manager>();
    decoy.publishes = false;
    decoy.label = "decoy";

    engine::SceneObject& trailers = scene->createObject("Trailers");
    std::vector<engine::SceneObject*> trailer;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& t = scene->createObject("Trailer" + std::to_string(i), &trailers);
        t.setPosition({static_cast<float>(10 * i), 0, 0});
        scene->createObject("Hitch", &t).setLocalPosition({0, 0, -2});
        trailer.push_back(&t);
    }

    engine::SceneObject& truckObject = scene->createObject("Truck");
    truckObject.tag = "Player";
    auto& truck = truckObject.addComponent<Truck>();
    engine::SceneObject& pond = scene->createObject("Pond");
    pond.tag = "Water";
    pond.addComponent<Pond>();

    auto& manager = scene->createObject("Manager").addComponent<Manager>();
    manager.panels = {&fail, &pause, nullptr};
    manager.Adsloading = &ads;
    manager.Trailer = trailer;
    manager.truck = &truck;
    return scene;
}

std::unique_ptr<engine::Scene> buildOffice(engine::Engine& engine, const std::string& name) {
    auto scene = std::make_unique<engine::Scene>(engine, name);
    scene->createObject("Desk");
    return scene;
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.scenes().registerScene("Yard", buildYard);
    engine.scenes().registerScene("Office", buildOffice);
}

scenario::RunOptions options() {
    scenario::RunOptions o;
    o.registerScenes = registerScenes;
    o.published.push_back(
        {"YardManager", []() -> engine::Component* { return Manager::instance.get(); }});
    return o;
}

}  // namespace yard
