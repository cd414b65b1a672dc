#pragma once
// A tree by the timber yard that the forklift knocks over: trunk and crown fall under
// gravity, the crown goes after a second and the trunk after half a minute.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class TreeFalling : public engine::Component {
public:
    engine::ObjectRef Tree;   // the trunk; its rigid body starts kinematic
    engine::ObjectRef Leafs;  // the crown; likewise

    void start() override;
    void onTriggerEnter(engine::Component& other) override;

private:
    engine::TimedSequence fall(std::string tag);
};

}  // namespace game
