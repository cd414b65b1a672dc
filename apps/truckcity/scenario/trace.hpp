#pragma once
// --trace: each command as it runs, and each change of scene, of an object's active flag
// and of the timed sequences that run, as the frames reveal them.
//
// The trace compares the scene with what it saw last, after every command and every frame,
// so it costs a walk over the scene per frame while it is on and nothing while it is off.

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace scenario {

struct Line;

class Trace {
public:
    explicit Trace(std::ostream* out) : out_(out) {}

    bool on() const { return out_ != nullptr; }
    void command(const std::string& file, const Line& line);
    void note(const std::string& text);
    // Reports what changed since the last look.
    void look(engine::Engine& engine);

private:
    struct Seen {
        std::unordered_map<const engine::SceneObject*, bool> active;
        std::unordered_map<const engine::Component*, std::vector<std::string>> sequences;
    };
    void lookAt(const engine::Scene& scene, Seen& seen, bool report, std::uint64_t frame);
    void line(std::uint64_t frame, const std::string& text);
    void sequenceLine(std::uint64_t frame, const std::string& name, const char* change,
                      const std::string& owner);

    std::ostream* out_;
    bool hadScene_ = false;
    Seen active_, persistent_;
    bool first_ = true;
};

}  // namespace scenario
