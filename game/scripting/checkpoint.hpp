#pragma once
// A checkpoint on a level's route: the first time the player's truck drives into it, its
// effect swaps from "ahead" to "reached", the next checkpoint of the chain comes on, its own
// trigger goes off so that it fires once, and one of its chimes plays.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class CheckPoints : public engine::Component {
public:
    engine::ObjectRef BeforeParticals;  // shown until the checkpoint is reached
    engine::ObjectRef Afterparticals;   // shown once it is
    engine::ObjectRef NextCheckPoint;   // switched on when it is reached
    std::vector<std::string> sounds;    // clips under content/audio/, one is played

    void start() override;
    void onTriggerEnter(engine::Component& other) override;
    void RandomSounds();

private:
    engine::ComponentRef<engine::AudioSource> myaudio;  // the source on this object, found at start
};

}  // namespace game
