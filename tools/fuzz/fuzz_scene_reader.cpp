// libFuzzer target for the scene reader: any bytes at all must give either a scene or a list
// of problems, never a crash, a hang or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

// Components with a field of every kind, so that the fuzzer can reach every conversion.
class FzSpeaker : public engine::Component {
public:
    float volume = 1;
    std::string clip;
};

class FzEverything : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string title;
    engine::Vec3 offset{};
    std::vector<float> speeds;
    std::vector<int> counts;
    std::vector<std::string> names;
    std::vector<engine::Vec3> points;
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> levels;
    engine::ComponentRef<FzSpeaker> music;
    std::vector<engine::ComponentRef<FzSpeaker>> horns;
};

engine::FieldFlags flags(bool required, bool perLevel) {
    engine::FieldFlags f;
    f.required = required;
    f.perLevel = perLevel;
    return f;
}

}  // namespace

TC_COMPONENT(FzSpeaker, "FzSpeaker") {
    type.field("volume", &FzSpeaker::volume).field("clip", &FzSpeaker::clip);
}

TC_COMPONENT(FzEverything, "FzEverything") {
    type.field("flag", &FzEverything::flag)
        .field("count", &FzEverything::count)
        .field("speed", &FzEverything::speed)
        .field("title", &FzEverything::title)
        .field("offset", &FzEverything::offset)
        .field("speeds", &FzEverything::speeds, flags(false, true))
        .field("counts", &FzEverything::counts)
        .field("names", &FzEverything::names)
        .field("points", &FzEverything::points)
        .field("target", &FzEverything::target, flags(true, false))
        .field("levels", &FzEverything::levels, flags(false, true))
        .field("music", &FzEverything::music)
        .field("horns", &FzEverything::horns, flags(true, true));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;
    engine::SceneLoadOptions options;
    options.maxObjects = 2'000;  // enough to reach the limits, few enough to stay quick
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SceneLoadResult result = engine::loadScene(engine, text, "Fuzz", "fuzz.json", options);
    // A scene comes back exactly when there is nothing to say.
    if ((result.scene == nullptr) == result.problems.empty()) __builtin_trap();
    for (const engine::SceneProblem& p : result.problems) (void)p.text();
    if (result.scene) result.scene->activate();
    return 0;
}
