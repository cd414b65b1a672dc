#pragma once
// The tower crane of the harbour and timber-yard levels. Two on-screen sliders turn its top
// and lower its hook; the trigger volume on the hook picks loads up on contact and puts them
// down in the drop zones. The parking scenes show the sliders and the first marker and reach
// the markers through `instance`.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class TowerCraneControl : public engine::Component {
public:
    // Published in the start step.
    static inline engine::Published<TowerCraneControl> instance;

    engine::ObjectRef Top;   // turns about the vertical axis
    engine::ObjectRef Hook;  // a picked load becomes its child
    engine::ObjectRef Rope;  // stretched along its local y axis
    engine::ComponentRef<engine::Slider> MySliderTop;
    engine::ComponentRef<engine::Slider> MysliderHook;
    float MaxValueHook = 0;  // hook local height at slider value 1
    float MaxValueRope = 0;  // rope local y scale at slider value 1
    float smooth = 0;        // easing rate of top, hook and rope, per second

    engine::ObjectRef TrailerBody;
    engine::ObjectRef Ship;
    engine::ObjectRef FishContainer;
    engine::ObjectRef Lvl6Log1;
    engine::ObjectRef Lvl6Log2;
    // Markers and drop zones: which of them is shown says how far the task has come.
    engine::ObjectRef PickBox;
    engine::ObjectRef PickBox1;
    engine::ObjectRef DropBox;
    engine::ObjectRef DropBox1;
    engine::ObjectRef AfterDropPos;
    engine::ObjectRef AfterDropPos1;

    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::Component& other) override;
    void onTriggerStay(engine::Component& other) override;

private:
    void turnTop(float dt);
    void moveHookAndRope(float dt);
    void pickHarbourLoad(const std::string& tag);
    void pickTimberLoad(const std::string& tag);
    // The drop tests on the touching zone, on every physics step of the contact; a drop that
    // applies runs as a fresh sequence.
    void dropTests(engine::SceneObject& zone);
    engine::TimedSequence dropOnShip(engine::SceneObject* zone);
    engine::TimedSequence dropOnTrailer();
    void dropFirstLog();
    engine::TimedSequence dropSecondLog();
};

}  // namespace game
