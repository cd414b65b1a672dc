/*
 * Handles the player's contact with a checkpoint in a single callback, using the audio source
 * looked up at start. The objects are switched before the sound is tried, so an empty clip list or
 * a missing source costs only the chime and the route still goes on. RandomSounds is also
 * registered as an operation of the component.
 */
#include "game/scripting/checkpoint.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/audio_source.hpp"
#include "game/level/level_platform.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

void CheckPoints::start() {
    myaudio = object().find<engine::AudioSource>();
}

void CheckPoints::onTriggerEnter(engine::Component& other) {
    if (other.object().tag != "Player") return;
    steps::show(Afterparticals);
    steps::hide(BeforeParticals);
    steps::show(NextCheckPoint);
    // Only the collider goes off, not the object, because the audio source on it still has to play
    // the chime.
    steps::setColliderOn(&object(), false);
    RandomSounds();
}

// One-shot, so that a chime still ringing from this source is not cut off.
void CheckPoints::RandomSounds() {
    if (sounds.empty() || !myaudio) {
        level::Platform(*this).logError(
            "CheckPoints on " + object().path() +
            (sounds.empty() ? ": the list sounds is empty" : ": no AudioSource to play on"));
        return;
    }
    // The upper bound has to be exclusive: three clips give index 0, 1 or 2.
    const int index = engine().random().range(0, static_cast<int>(sounds.size()));
    myaudio->playOneShot(sounds[static_cast<std::size_t>(index)]);
}

}  // namespace game

TC_COMPONENT(game::CheckPoints, "CheckPoints") {
    using game::CheckPoints;
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    const engine::FieldFlags clips{.required = true, .perLevel = false, .assetDir = "audio"};
    type.field("BeforeParticals", &CheckPoints::BeforeParticals, required)
        .field("Afterparticals", &CheckPoints::Afterparticals, required)
        .field("NextCheckPoint", &CheckPoints::NextCheckPoint, required)
        .field("sounds", &CheckPoints::sounds, clips)
        .op("RandomSounds", &CheckPoints::RandomSounds);
}
