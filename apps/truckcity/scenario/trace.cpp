/*
 * Prints the commands of a run and, between them, what changed in the game. Changes are found by
 * comparison: each look walks the active and the persistent scene, sets what it finds against the
 * Seen record of the look before, and then replaces that record. Something that starts and ends
 * between two looks therefore leaves no line.
 */
#include "apps/truckcity/scenario/trace.hpp"

#include <algorithm>

#include "apps/truckcity/scenario/instance_finder.hpp"
#include "apps/truckcity/scenario/script.hpp"
#include "engine/core/engine.hpp"

namespace scenario {

void Trace::command(const std::string& file, const Line& line) {
    if (out_) *out_ << file << ':' << line.number << ": " << line.source << '\n';
}

void Trace::note(const std::string& text) {
    if (out_) *out_ << "    " << text << '\n';
}

// Writes without testing `out_`, as sequenceLine does; look returns early when there is no stream,
// before either can be reached.
void Trace::line(std::uint64_t frame, const std::string& text) {
    *out_ << "    frame " << frame << ": " << text << '\n';
}

// `change` brings its own leading space and `owner` arrives with a space and brackets, so the
// parts are joined as they are.
void Trace::sequenceLine(std::uint64_t frame, const std::string& name, const char* change,
                         const std::string& owner) {
    *out_ << "    frame " << frame << ": sequence " << name << change << owner << '\n';
}

namespace {

// Names in `a` that `b` lacks, counting repeats.
std::vector<std::string> missingFrom(std::vector<std::string> a, std::vector<std::string> b) {
    // set_difference needs both ranges sorted. It also respects repeats: {x, x, y} against {x}
    // leaves {x, y}, so a second run of the same sequence is noticed.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

}  // namespace

// With `report` false this only records a starting point and prints nothing.
void Trace::lookAt(const engine::Scene& scene, Seen& seen, bool report, std::uint64_t frame) {
    Seen now;
    forEachObject(scene, [&](engine::SceneObject& o) {
        // An object about to be destroyed drops out of the record, with no line for it or its
        // sequences.
        if (o.destroyPending()) return;
        now.active[&o] = o.activeSelf();
        if (report) {
            // An object not seen before gets no shown or hidden line, but sequences already
            // running on it are reported as started, since their old list is empty.
            auto was = seen.active.find(&o);
            if (was != seen.active.end() && was->second != o.activeSelf())
                line(frame, std::string(o.activeSelf() ? "shown " : "hidden ") + o.path());
        }
        for (const auto& c : o.components()) {
            std::vector<std::string> names;
            for (std::string_view n : c->runningSequences()) names.emplace_back(n);
            const auto before = seen.sequences.find(c.get());
            const std::vector<std::string> old =
                before == seen.sequences.end() ? std::vector<std::string>{} : before->second;
            if (report) {
                const std::string owner = " (" + c->type().name + " on " + o.path() + ")";
                for (const auto& n : missingFrom(names, old))
                    sequenceLine(frame, n, " started", owner);
                for (const auto& n : missingFrom(old, names))
                    sequenceLine(frame, n, " ended", owner);
            }
            // Components with nothing running are left out; the lookup above reads a missing entry
            // as an empty list.
            if (!names.empty()) now.sequences[c.get()] = std::move(names);
        }
    });
    seen = std::move(now);
}

namespace {
// Marks a scene the trace has seen: a scene that was reloaded may sit at the address of the
// one it replaced, but it is born without the mark.
struct TraceMark : engine::SceneSystem {
    explicit TraceMark(engine::Scene&) {}
    void fixedStep(float) override {}
};
}  // namespace

void Trace::look(engine::Engine& engine) {
    if (!out_) return;
    const std::uint64_t frame = engine.time().frameCount;
    engine::Scene* scene = engine.activeScene();
    // Having no scene counts as unchanged if the last look had none either, so "no scene" is not
    // repeated every frame.
    const bool sameScene = scene ? scene->findSystem<TraceMark>() != nullptr : !hadScene_;
    if (!sameScene) {
        line(frame, scene ? "scene " + scene->name() : std::string("no scene"));
        if (scene) scene->system<TraceMark>();
        // The old record belongs to another scene, so it is dropped, and the look below only
        // records the new one.
        active_ = {};
    }
    hadScene_ = scene != nullptr;
    if (scene) lookAt(*scene, active_, sameScene, frame);
    // The persistent scene has its own record, which a change of the active scene leaves alone;
    // only the first look is silent.
    lookAt(engine.persistentScene(), persistent_, !first_, frame);
    first_ = false;
}

}  // namespace scenario
