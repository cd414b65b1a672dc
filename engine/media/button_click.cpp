#include "engine/media/button_click.hpp"

#include "engine/core/engine.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/button.hpp"

namespace engine {

bool clickAudibly(Button& button) {
    // What the click does may take the button away: the engine is asked for first.
    const Engine& engine = button.engine();
    if (!button.click()) return false;
    if (Audio* audio = engine.findService<Audio>())
        audio->backend().startVoice(kButtonClickClip, 1, false);
    return true;
}

}  // namespace engine
