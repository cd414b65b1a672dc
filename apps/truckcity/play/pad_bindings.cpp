/*
 * Turns the names in the player's bindings file into controller inputs SDL understands. Reading
 * starts from the built-in lists, and each action the file names has its whole list replaced.
 * Every name passes through padInputNamed() before its list is taken over, so a returned map holds
 * file names only if SDL knows them. The first bad entry throws away the good ones before it as
 * well, so the result is never half the file's.
 */
#include "apps/truckcity/play/pad_bindings.hpp"

#include <algorithm>
#include <fstream>

#include <SDL2/SDL_gamecontroller.h>
#include <nlohmann/json.hpp>

namespace app {

PadBindings defaultPadBindings() {
    return {{"throttle", {"righttrigger", "lefty-"}},
            {"brake", {"lefttrigger", "lefty+"}},
            {"left", {"leftx-"}},
            {"right", {"leftx+"}},
            {"pause", {"start"}},
            {"confirm", {"a"}},
            {"slider up", {"rightshoulder"}},
            {"slider down", {"leftshoulder"}}};
}

bool padInputNamed(const std::string& name, PadInput& input) {
    // Cleared first, so an input reused from an earlier name keeps no old button or axis, also
    // when this name fails.
    input = PadInput{};
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) {
        input.button = button;
        return true;
    }
    std::string axisName = name;
    const bool signedAxis = !name.empty() && (name.back() == '-' || name.back() == '+');
    if (signedAxis) axisName.pop_back();
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(axisName.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
    const bool trigger =
        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // "leftx-" gives the left stick's x axis with negative set; "leftx" alone and "righttrigger+"
    // are both refused.
    if (trigger == signedAxis) return false;  // a trigger has one way; a stick needs its way
    input.axis = axis;
    input.negative = signedAxis && name.back() == '-';
    return true;
}

PadBindings readPadBindings(const std::filesystem::path& file, std::string& problem) {
    PadBindings bindings = defaultPadBindings();
    std::ifstream in(file);
    if (!in) return bindings;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // Parsing without exceptions gives a discarded value for bad JSON. That, like a missing file,
    // returns the defaults and leaves `problem` untouched.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("gamepad")) return bindings;
    const nlohmann::json& pad = doc["gamepad"];
    auto broken = [&](const std::string& why) {
        problem = file.string() + ": " + why + "; using the default gamepad";
        return defaultPadBindings();
    };
    if (!pad.is_object()) return broken("'gamepad' takes an object of lists");
    for (const auto& [action, names] : pad.items()) {
        if (!bindings.contains(action))
            return broken("there is no gamepad action '" + action +
                          "' (throttle, brake, left, right, pause, confirm, slider up, "
                          "slider down)");
        // An empty list passes, and leaves its action with no input at all.
        if (!names.is_array() ||
            !std::all_of(names.begin(), names.end(), [](const auto& n) { return n.is_string(); }))
            return broken("'" + action + "' takes a list of names");
        std::vector<std::string> list = names.get<std::vector<std::string>>();
        for (const std::string& name : list)
            if (PadInput input; !padInputNamed(name, input))
                return broken("'" + name + "' is no part of a game controller");
        bindings[action] = std::move(list);
    }
    return bindings;
}

}  // namespace app
