#pragma once
// What a scenario run is given: the options of the command line, and what tests replace (the
// scenes that `load` can name, extra published instances).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace scenario {

// How the runner finds the published self-reference of a component class: `read` answers
// the published component, or nullptr while none is published.
struct PublishedInstance {
    std::string className;
    std::function<engine::Component*(const engine::Engine&)> read;
};

struct RunOptions {
    bool trace = false;
    // Every file uses this store when set; otherwise each file gets a fresh temporary one.
    std::optional<std::filesystem::path> store;
    // Registers the scenes that `load` can name with a new engine. The command line uses the
    // scene files of content/scenes/.
    std::function<void(engine::Engine&)> registerScenes;
    // Published references beyond those the registered classes publish (instance_finder.hpp).
    std::vector<PublishedInstance> published;
};

}  // namespace scenario
