/*
 * Follows a web address from the check on its text to whatever opens it. Application passes on
 * only addresses that the check accepts, and then records them, hands them to a function of the
 * host's or starts xdg-open, depending on its browser mode. An address is listed as opened only if
 * that last step succeeded, and refusals and failures go to the log. The desktop tests swap PATH,
 * which the whole process shares, and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/services/application.hpp"
#include "engine/services/log.hpp"
#include "engine/services/web_address.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesMayBeOpened) {
    const char* accepted[] = {
        "https://example.com",
        "http://example.com/",
        "HTTPS://Example.com/store/apps/details?id=com.example.truck&hl=en",
        "https://example.com:8443/a%20b#top",
        "https://[2001:db8::1]/privacy",
        "https://example.com/it's(fine)",
    };
    for (const char* a : accepted) EXPECT_EQ(engine::webAddressProblem(a), std::nullopt) << a;

    // Each entry breaks one rule or a few: another scheme, a leading dash, spaces and control
    // characters, quotes and angle brackets, broken percent escapes, a missing or malformed host,
    // a user name, a bad port, raw non-ASCII bytes or a missing slash.
    const char* refused[] = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/",
        "market://details?id=com.example.truck",
        "-https://example.com",
        "--help",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "https://example.com/\t",
        "https://example.com/\"quoted\"",
        "https://example.com/<script>",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://",
        "https:///path",
        "https://-oProxyCommand=x/",
        "https://user@example.com/",
        "https://exa$mple.com/",
        "https://example.com:80a/",
        "https://example.com/\xc3\xa9",
        "http:/example.com",
    };
    for (const char* r : refused) EXPECT_NE(engine::webAddressProblem(r), std::nullopt) << r;
    // 3020 characters, each of them allowed: only the length is wrong.
    EXPECT_NE(engine::webAddressProblem("https://example.com/" + std::string(3000, 'a')),
              std::nullopt);
    // The explicit length keeps the null byte and the x after it (20 + 2 = 22). Without it the
    // string would stop at the null and look like a plain, acceptable address.
    EXPECT_NE(engine::webAddressProblem(std::string("https://example.com/\0x", 22)), std::nullopt);
}

TEST(Application, HeadlessRecordsAndLogsWhatItWouldOpenAndRefusesTheRest) {
    engine::Log log;
    engine::Application app(log);
    EXPECT_TRUE(app.openUrl("https://example.com/privacy"));
    EXPECT_FALSE(app.openUrl("javascript:alert(1)"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_TRUE(log.contains("open web address https://example.com/privacy"));
    EXPECT_EQ(log.matching("refused to open a web address").size(), 2u);
}

// The browser build opens pages through the host (a new tab): only checked addresses reach
// it, and an address it could not open is not counted as opened.
TEST(Application, TheHostsOpenerGetsOnlyCheckedAddressesAndMaySayNo) {
    engine::Log log;
    std::vector<std::string> handed;
    bool hostOpens = true;
    engine::Application app(log, engine::Application::Browser::HandToHost,
                            [&](const std::string& address) {
                                // Each address is noted before the answer is given, so one that
                                // the host turns down still shows up in handed.
                                handed.push_back(address);
                                return hostOpens;
                            });
    EXPECT_TRUE(app.openUrl("https://example.com/privacy"));
    EXPECT_FALSE(app.openUrl("javascript:alert(1)"));
    hostOpens = false;  // a pop-up blocker
    EXPECT_FALSE(app.openUrl("https://example.com/more"));
    // The script address is absent because it was refused before the host was asked; the second is
    // here but missing from openedUrls().
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/privacy",
                                                "https://example.com/more"}));
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_EQ(log.matching("could not open the web address https://example.com/more").size(), 1u);
}

TEST(Application, ReachabilityCanBeOverriddenAndGivenBackToTheHost) {
    engine::Log log;
    engine::Application app(log);
    // The host's answer is read first, so the test holds on a machine with or without a network.
    const engine::Reachability host = engine::hostReachability();
    EXPECT_EQ(app.internetReachability(), host);
    for (auto r : {engine::Reachability::NotReachable, engine::Reachability::ViaMobileData,
                   engine::Reachability::ViaLocalNetwork}) {
        app.overrideReachability(r);
        EXPECT_EQ(app.internetReachability(), r);
    }
    app.clearReachabilityOverride();
    EXPECT_EQ(app.internetReachability(), host);
}

TEST(Application, QuittingIsARequestTheHostSees) {
    engine::Log log;
    engine::Application app(log);
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

// The desktop path with a stand-in xdg-open first on PATH, which writes down each argument
// it got on a line of its own.
class DesktopBrowser : public ::testing::Test {
protected:
    DesktopBrowser() {
        const char* path = std::getenv("PATH");
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        oldPath_ = path ? path : "";
        const auto script = dir / "xdg-open";
        // The script writes to a temporary name and then renames it, so the args file appears
        // complete or not at all. With one line per argument, an address split in two would show
        // as two lines.
        tc_test::writeFile(script,
                           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               (dir / "args").string() + ".tmp\"\nmv \"" + (dir / "args").string() +
                               ".tmp\" \"" + (dir / "args").string() + "\"\n");
        // Without the execute permission the PATH search would pass the script over.
        chmod(script.c_str(), 0755);
        // The old PATH stays behind the new folder, since the script itself needs mv.
        setenv("PATH", (dir.path().string() + ":" + oldPath_).c_str(), 1);
    }
    ~DesktopBrowser() override { setenv("PATH", oldPath_.c_str(), 1); }

    std::string argumentsSeen() {
        const auto file = dir / "args";
        // xdg-open runs as a process of its own, so the file may appear after openUrl() has
        // returned; the wait gives up after 500 × 10 ms = 5 s.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return tc_test::readFile(file);
    }

    tc_test::TempDir dir;
    std::string oldPath_;
};

TEST_F(DesktopBrowser, TheAddressReachesXdgOpenAsItsOneArgumentUntouched) {
    engine::Log log;
    engine::Application app(log, engine::Application::Browser::OpenWithXdgOpen);
    // A shell would expand $(id), * and $HOME and split at the &, so an unchanged address shows
    // that none came between.
    const std::string address = "https://example.com/a?x=1&y='$(id)';z=*&w=$HOME";
    ASSERT_TRUE(engine::isOpenableWebAddress(address));
    ASSERT_TRUE(app.openUrl(address));
    EXPECT_EQ(argumentsSeen(), address + "\n");
}

TEST_F(DesktopBrowser, ARefusedAddressNeverStartsXdgOpen) {
    engine::Log log;
    engine::Application app(log, engine::Application::Browser::OpenWithXdgOpen);
    EXPECT_FALSE(app.openUrl("--version"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    // A script started by mistake gets a moment to write its file before the check that there is
    // none.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(DesktopBrowserMissing, AMissingXdgOpenIsLoggedAndTheAddressNotCountedAsOpened) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    tc_test::TempDir empty;
    // PATH now names one empty folder, so no real xdg-open on the machine can be found.
    setenv("PATH", empty.path().c_str(), 1);
    engine::Log log;
    engine::Application app(log, engine::Application::Browser::OpenWithXdgOpen);
    EXPECT_FALSE(app.openUrl("https://example.com/"));
    // PATH is restored before the remaining checks, as no fixture does it here.
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(log.matching("could not start xdg-open").size(), 1u);
    EXPECT_TRUE(app.openedUrls().empty());
}

}  // namespace
