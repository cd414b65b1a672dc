#pragma once
// One scenario file's game: a fresh engine, platform (log, application, device, audio, the
// ad service), vehicle package and store, as a new process would have them, and the clock
// that `wait` and `frames` drive.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/scenario/instance_finder.hpp"
#include "apps/truckcity/scenario/object_path.hpp"
#include "apps/truckcity/scenario/run_options.hpp"
#include "apps/truckcity/scenario/trace.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace scenario {

using app::TemporaryDirectory;

class Session {
public:
    Session(const RunOptions& options, std::ostream& messages, std::ostream& traceOut);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    engine::Engine& engine() { return host_->engine(); }
    engine::StoredSettings& store() { return host_->store(); }
    engine::Platform& platform() { return host_->platform(); }
    engine::AdService& ads() { return host_->platform().ads(); }
    engine::VehiclePackage& vehicles() { return host_->vehicles(); }
    const InstanceFinder& instances() const { return instances_; }
    const PathResolver& paths() const { return paths_; }
    Trace& trace() { return trace_; }

    // The component a class name means; throws LineError when the scene has none.
    engine::Component& instance(std::string_view className) {
        return instances_.get(host_->engine(), className);
    }

    // --- the clock -------------------------------------------------------------------------
    double framesPerSecond() const { return framesPerSecond_; }
    void setFramesPerSecond(double fps) { framesPerSecond_ = fps; }
    double frameTime() const { return 1.0 / framesPerSecond_; }
    void runFrames(long count);
    void runSeconds(double seconds);  // whole frames, enough to cover the time

private:
    void oneFrame();

    std::optional<TemporaryDirectory> storeDirectory_;
    std::unique_ptr<app::GameHost> host_;
    InstanceFinder instances_;
    PathResolver paths_;
    Trace trace_;
    double framesPerSecond_ = 60;
};

}  // namespace scenario
