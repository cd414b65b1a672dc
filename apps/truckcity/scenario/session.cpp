#include "apps/truckcity/scenario/session.hpp"

#include <cmath>

#include "apps/truckcity/scenario/outcome.hpp"
#include "game/state/static_state.hpp"

namespace scenario {

namespace {
std::filesystem::path storePath(const RunOptions& options,
                                std::optional<TemporaryDirectory>& directory) {
    if (options.store) return *options.store;
    directory.emplace();
    return directory->path() / "settings.db";
}
app::GameHostOptions hostOptions(const RunOptions& options,
                                 std::optional<TemporaryDirectory>& storeDirectory,
                                 std::ostream& messages) {
    app::GameHostOptions host;
    host.storeFile = storePath(options, storeDirectory);
    host.storeMessages = [&messages](std::string_view m) { messages << "store: " << m << '\n'; };
    host.registerScenes = options.registerScenes;
    return host;
}

}  // namespace

Session::Session(const RunOptions& options, std::ostream& messages, std::ostream& traceOut)
    : host_(std::make_unique<app::GameHost>(hostOptions(options, storeDirectory_, messages))),
      instances_(options.published),
      paths_(host_->engine(), instances_),
      trace_(options.trace ? &traceOut : nullptr) {
    game::StaticState::reset();  // as a new process has it
}

Session::~Session() {
    // The game goes before the temporary folder that holds its store.
    host_.reset();
}

void Session::oneFrame() {
    host_->engine().frame(frameTime());
    trace_.look(host_->engine());
}

void Session::runFrames(long count) {
    for (long i = 0; i < count; ++i) oneFrame();
}

void Session::runSeconds(double seconds) {
    // A little below a whole frame counts as one: 0.5 s at 60 frames per second is 30 frames
    // even where the product comes out as 29.9999.
    const double frames = std::ceil(seconds * framesPerSecond_ - 1e-6);
    runFrames(static_cast<long>(std::max(0.0, frames)));
}

}  // namespace scenario
