#pragma once
// The application's dealings with the system around it: whether the internet is in reach,
// opening a web page in the player's browser, and quitting. Main thread only.
//
// Web addresses never reach a shell: an address that passes webAddressProblem() goes to
// xdg-open as one argument of an argument vector, or to the host's opener. Headless runs only
// log and record it.

#include <sys/types.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/host_probe.hpp"

namespace engine {

class Log;

class Application {
public:
    enum class Browser {
        RecordOnly,       // headless runs and tests: logged and recorded, nothing opened
        OpenWithXdgOpen,  // the desktop client
        HandToHost,       // the host's own opener (the browser build: a new tab)
    };
    // The host's way to open a checked address; false when it could not.
    using Opener = std::function<bool(const std::string&)>;

    explicit Application(Log& log, Browser browser = Browser::RecordOnly, Opener opener = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The host's own answer, unless overridden (tests, scenarios, a "play offline" switch).
    Reachability internetReachability() const;
    void overrideReachability(Reachability reachability) { reachabilityOverride_ = reachability; }
    void clearReachabilityOverride() { reachabilityOverride_.reset(); }

    // Opens an http or https address; anything else is refused and logged. True when the
    // address was handed on (or, headless, recorded as opened).
    bool openUrl(std::string_view address);
    // Every address accepted, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // The host ends its frame loop once it sees this.
    void quit();
    bool quitRequested() const { return quitRequested_; }

private:
    bool launchBrowser(const std::string& address);
    void reapFinishedBrowsers();

    Log& log_;
    Browser browser_;
    Opener opener_;
    std::optional<Reachability> reachabilityOverride_;
    std::vector<std::string> opened_;
    std::vector<pid_t> launched_;  // xdg-open children not yet reaped
    bool quitRequested_ = false;
};

}  // namespace engine
