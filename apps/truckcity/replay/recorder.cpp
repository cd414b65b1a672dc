/*
 * Writes a run into a replay file as it happens. Construction stores the header, pins the
 * machine's answers and hooks the recorder into the engine; from then on inputs, scene loads and
 * the host's marks become events stamped with the frame count since the start. finish writes the
 * closing line and unhooks, after which further events are ignored.
 */
#include "apps/truckcity/replay/recorder.hpp"

#include <exception>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/replay/content_hash.hpp"
#include "apps/truckcity/replay/object_address.hpp"
#include "apps/truckcity/version.hpp"
#include "driver/state_hash.hpp"
#include "engine/core/component.hpp"
#include "engine/io/content_scenes.hpp"
#include "game/state/static_state.hpp"

namespace app {

ReplayHeader headerOf(GameHost& host, std::uint64_t seed, int framesPerSecond) {
    ReplayHeader h;
    h.version = kVersion;
    h.contentHash = contentHash(engine::findContentDir({}));
    h.seed = seed;
    h.framesPerSecond = framesPerSecond;
    h.reachability = static_cast<int>(host.platform().application().internetReachability());
    h.memoryMB = host.platform().device().totalMemoryMB();
    h.levelNo = game::StaticState::LevelNo;
    h.truckIndex = game::StaticState::_index;
    h.store = host.store().entries();
    return h;
}

namespace {
// Holds the machine's answers where the header has them.
const ReplayHeader& holdMachine(GameHost& host, const ReplayHeader& h) {
    // Runs while writer_ is being initialised, after headerOf has read the real answers. The
    // reference passes through to a temporary that lives until the writer is constructed, so it
    // must not be kept.
    host.platform().application().overrideReachability(
        static_cast<engine::Reachability>(h.reachability));
    host.platform().device().overrideTotalMemoryMB(h.memoryMB);
    return h;
}
}  // namespace

RunRecorder::RunRecorder(GameHost& host, const std::filesystem::path& file, std::uint64_t seed,
                         int framesPerSecond)
    : host_(host),
      writer_(file, holdMachine(host, headerOf(host, seed, framesPerSecond))),
      firstFrame_(host.engine().time().frameCount) {
    // Last, so that no input arrives before the writer exists; if opening the file throws, the
    // engine is left without a tap to a dead recorder.
    host_.engine().setInputTap(this);
}

// A run that ends early (a command that gave up) is still a run that can be played again.
RunRecorder::~RunRecorder() {
    // An exception leaving a destructor would end the program.
    try {
        finish();
    } catch (const std::exception&) {  // the file stays cut short, and a replay says so
    }
    // Repeated here because a throw inside finish skips its own release, and the engine would keep
    // a dangling pointer.
    host_.engine().setInputTap(nullptr);
}

std::uint64_t RunRecorder::framesPlayed() const {
    // Counted from the recording's start: begun at engine frame 100, an input at frame 130 is
    // stored as 30.
    return host_.engine().time().frameCount - firstFrame_;
}

void RunRecorder::input(engine::InputKind kind, const engine::Component& control, float value) {
    if (finished_) return;
    ReplayEvent e;
    e.frame = framesPlayed();
    e.input = kind;
    e.object = addressOf(control.object());
    e.value = value;
    writer_.add(e);
}

void RunRecorder::sceneLoad(const std::string& name, bool now) {
    if (finished_) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Load;
    e.frame = framesPlayed();
    e.scene = name;
    e.now = now;
    // The static state is stored as it stands when the load is asked for, beside the scene it
    // belongs to.
    e.levelNo = game::StaticState::LevelNo;
    e.truckIndex = game::StaticState::_index;
    writer_.add(e);
}

void RunRecorder::mark(const std::string& text) {
    if (finished_) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Mark;
    e.frame = framesPlayed();
    e.text = text;
    writer_.add(e);
}

std::unique_ptr<RunRecorder> startRecording(GameHost& host, const std::filesystem::path& file,
                                            std::uint64_t seed, int framesPerSecond,
                                            std::ostream& err) {
    // No path means no recording was asked for, so nothing is said; a failure to open is reported
    // and gives the same nullptr.
    if (file.empty()) return nullptr;
    try {
        return std::make_unique<RunRecorder>(host, file, seed, framesPerSecond);
    } catch (const std::exception& e) {
        err << "truckcity: " << e.what() << '\n';
        return nullptr;
    }
}

std::uint64_t RunRecorder::finish() {
    // Hashed on each call, while the end line is written once: a second call, such as the
    // destructor's, returns the hash of the state at that moment and leaves the file alone.
    const std::uint64_t hash = driver::stateHash(host_.engine(), host_.store());
    if (!finished_) writer_.finish(framesPlayed(), hash);
    finished_ = true;
    host_.engine().setInputTap(nullptr);
    return hash;
}

}  // namespace app
