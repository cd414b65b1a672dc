#pragma once
// Which parts of a game controller do what. The defaults are in apps/truckcity/README.md; a
// player changes them in the "gamepad" entry of the same keys.json as the keys, e.g.
//     { "gamepad": { "throttle": ["righttrigger"], "confirm": ["a", "b"] } }
// Each entry replaces that action's list. Names are SDL's game controller names: buttons
// ("a", "start", "leftshoulder"...), the triggers ("lefttrigger", "righttrigger") and stick
// axes with the direction that counts ("leftx-" is the left stick pushed left).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

// throttle, brake, left, right (held, part way by a trigger or a stick), pause, confirm (as
// the keys), slider up, slider down (work the shown slider while held).
using PadBindings = std::map<std::string, std::vector<std::string>>;

PadBindings defaultPadBindings();
// The defaults with the file's "gamepad" entries over them; a broken entry leaves the
// defaults and says what is wrong in `problem`.
PadBindings readPadBindings(const std::filesystem::path& file, std::string& problem);

// One part of the pad, read from a name: a button, or an axis and the direction that counts.
struct PadInput {
    int button = -1;  // SDL_GameControllerButton, or -1
    int axis = -1;    // SDL_GameControllerAxis, or -1
    bool negative = false;
};
// False for a name SDL does not know.
bool padInputNamed(const std::string& name, PadInput& input);

}  // namespace app
