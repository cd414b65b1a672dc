#include "engine/services/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/services/log.hpp"
#include "engine/services/web_address.hpp"

extern char** environ;

namespace engine {

Application::Application(Log& log, Browser browser, Opener opener)
    : log_(log), browser_(browser), opener_(std::move(opener)) {}

Application::~Application() {
    reapFinishedBrowsers();
}

Reachability Application::internetReachability() const {
    return reachabilityOverride_ ? *reachabilityOverride_ : hostReachability();
}

bool Application::openUrl(std::string_view address) {
    if (auto problem = webAddressProblem(address)) {
        log_.write("refused to open a web address: " + *problem);
        return false;
    }
    std::string accepted(address);
    if (browser_ == Browser::OpenWithXdgOpen && !launchBrowser(accepted)) return false;
    if (browser_ == Browser::HandToHost && !(opener_ && opener_(accepted))) {
        log_.write("the host could not open the web address " + accepted);
        return false;
    }
    log_.write("open web address " + accepted);
    opened_.push_back(std::move(accepted));
    return true;
}

void Application::quit() {
    quitRequested_ = true;
    log_.write("quit requested");
}

// xdg-open picks the player's browser; it gets the address as its only argument, with no
// shell in between, so nothing in the address is ever interpreted.
bool Application::launchBrowser(const std::string& address) {
    reapFinishedBrowsers();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        log_.write("could not start xdg-open to open a web address: " +
                   std::string(std::strerror(error)));
        return false;
    }
    launched_.push_back(child);
    return true;
}

// xdg-open hands the address to the browser and exits soon; collect it so no zombie stays.
void Application::reapFinishedBrowsers() {
    std::erase_if(launched_, [](pid_t child) {
        int status = 0;
        const pid_t r = waitpid(child, &status, WNOHANG);
        return r == child || (r < 0 && errno == ECHILD);
    });
}

}  // namespace engine
