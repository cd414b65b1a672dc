// The cost of starting a scene from its file: read, check and build a generated scene of 2,000
// objects and 200 components, against parsing the same text with nlohmann-json alone.

#include <nlohmann/json.hpp>
#include <string>

#include "bench/ratio_reporter.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

// A component with a field of each common kind, as a designer's scene would set them.
class Prop : public engine::Component {
public:
    float weight = 0;
    int count = 0;
    std::string label;
    engine::Vec3 offset{};
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> route;
};

constexpr int kGroups = 20, kPerGroup = 100, kEveryNth = 10;  // 2,000 objects, 200 Props

std::string objectPath(int group, int item) {
    return "Group" + std::to_string(group) + "/Item" + std::to_string(item);
}

std::string generatedScene() {
    std::string text = "{\"objects\": [\n";
    for (int g = 0; g < kGroups; ++g) {
        text += "  {\"name\": \"Group" + std::to_string(g) + "\", \"children\": [\n";
        for (int i = 0; i < kPerGroup; ++i) {
            text += "    {\"name\": \"Item" + std::to_string(i) + "\", \"position\": [" +
                    std::to_string(i) + ", 0, " + std::to_string(g) + "], \"rotation\": [0, 90, 0]";
            if (i % kEveryNth == 0)
                text +=
                    ", \"components\": [{\"type\": \"BenchProp\", \"weight\": 2.5, \"count\": " +
                    std::to_string(i) + ", \"label\": \"crate\", \"offset\": [0, 1, 0], " +
                    "\"target\": \"" + objectPath((g + 1) % kGroups, i) + "\", \"route\": [\"" +
                    objectPath(g, i + 1) + "\", \"" + objectPath(g, i + 2) + "\", \"./..\"]}]";
            text += i + 1 < kPerGroup ? "},\n" : "}\n";
        }
        text += g + 1 < kGroups ? "  ]},\n" : "  ]}\n";
    }
    return text + "]}\n";
}

void BM_LoadScene(benchmark::State& state) {
    const std::string text = generatedScene();
    engine::Engine engine;
    for (auto _ : state) {
        auto result = engine::loadScene(engine, text, "Generated", "generated.json");
        if (!result.scene ||
            result.scene->objectCount() != std::size_t{kGroups} * (kPerGroup + 1)) {
            state.SkipWithError(engine::describe(result.problems).c_str());
            break;
        }
        state.PauseTiming();
        result.scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_ParseJsonOnly(benchmark::State& state) {
    const std::string text = generatedScene();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

}  // namespace

TC_COMPONENT(Prop, "BenchProp") {
    type.field("weight", &Prop::weight)
        .field("count", &Prop::count)
        .field("label", &Prop::label)
        .field("offset", &Prop::offset)
        .field("target", &Prop::target)
        .field("route", &Prop::route);
}

int main(int argc, char** argv) {
    // Loading costs parsing plus checks and building: it should stay within a few parses.
    return bench::runAndCompare(argc, argv, {{"BM_LoadScene", "BM_ParseJsonOnly", 3.0}},
                                {{"BM_LoadScene", 20e-3}});
}
