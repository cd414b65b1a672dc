// The platform: device, network, the ad service, the log, opened addresses, quitting, and
// the vehicle package's settings.

#include <algorithm>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/services/ad_service.hpp"

namespace scenario {

namespace {

// --- set-up --------------------------------------------------------------------------------

void deviceMemory(Session& s, const Args& a) {
    const int mb = a.integer(0);
    // A negative size is a mistake in the scenario and stops before the override is set; 0 is
    // accepted.
    if (mb < 0) throw LineError("expected a memory of 0 MB or more, got " + a[0]);
    s.platform().device().overrideTotalMemoryMB(mb);
}

void net(Session& s, const Args& a) {
    using engine::Reachability;
    // The last branch stands for lan. The pattern admits three words, so a fourth would silently
    // count as the local network until it has a branch here.
    const Reachability r = a[0] == "none"     ? Reachability::NotReachable
                           : a[0] == "mobile" ? Reachability::ViaMobileData
                                              : Reachability::ViaLocalNetwork;
    s.platform().application().overrideReachability(r);
}

// Turns the pattern's word into a kind. The final return serves rewarded-interstitial, the one
// word of the pattern not tested above it.
engine::AdKind adKind(const std::string& word) {
    if (word == "interstitial") return engine::AdKind::Interstitial;
    if (word == "rewarded") return engine::AdKind::RewardedVideo;
    return engine::AdKind::RewardedInterstitial;
}

// Returns a reference to the service's own flag, so adsState can assign through it. The last kind
// leaves the switch and shares the closing return, which gives the function a result on every
// path.
bool& fillOf(engine::AdService& ads, engine::AdKind kind) {
    switch (kind) {
        case engine::AdKind::Interstitial:
            return ads.interstitialFill;
        case engine::AdKind::RewardedVideo:
            return ads.rewardedVideoFill;
        case engine::AdKind::RewardedInterstitial:
            break;
    }
    return ads.rewardedInterstitialFill;
}

// `loaded`: one is ready now and the network keeps filling; `empty`: none is ready and the
// network has none to give, so no later load fills it either.
void adsState(Session& s, const Args& a) {
    engine::AdService& ads = s.ads();
    const engine::AdKind kind = adKind(a[0]);
    const bool loaded = a[1] == "loaded";
    // The first call sets what later loads will find, the second what is ready at this moment.
    // "ads rewarded empty" thus clears rewardedVideoFill and the loaded state of RewardedVideo,
    // and leaves the other two kinds as they were.
    fillOf(ads, kind) = loaded;
    ads.setLoaded(kind, loaded);
}

void adsLength(Session& s, const Args& a) {
    const double seconds = a.number(0);
    // Zero is allowed and gives an ad that takes no time; a negative length is refused before the
    // service is touched.
    if (seconds < 0) throw LineError("expected an ad length of 0 s or more, got " + a[0]);
    s.ads().adSeconds = static_cast<float>(seconds);
}

void runEngineAtStart(Session& s, const Args& a) {
    // A setting of the vehicle package as a whole, which is why the command names no vehicle.
    s.vehicles().runEngineAtStart = a[0] == "on";
}

// --- expectations --------------------------------------------------------------------------

void expectQuality(Session& s, const Args& a) {
    const int level = s.platform().device().qualityLevel();
    expectThat(level == a.integer(0), "quality " + a[0], std::to_string(level));
}

// The words must match those of the "expect sleep" pattern, because expectSleep compares texts. A
// timeout in seconds becomes, say, "30 s", which equals neither never nor system, so it fails both
// and shows its length.
std::string sleepText(engine::SleepTimeout t) {
    switch (t.kind) {
        case engine::SleepTimeout::Kind::Never:
            return "never";
        case engine::SleepTimeout::Kind::SystemSetting:
            return "system";
        case engine::SleepTimeout::Kind::Seconds:
            break;
    }
    return std::to_string(t.seconds) + " s";
}

void expectSleep(Session& s, const Args& a) {
    const engine::SleepTimeout t = s.platform().device().sleepTimeout();
    expectThat(sleepText(t) == a[0], "sleep " + a[0], sleepText(t));
}

void expectAdCalls(Session& s, const Args& a) {
    const int calls = s.ads().callCount(a[0]);
    // The count must match exactly, so N = 0 asserts that the call was not made.
    expectThat(calls == a.integer(1), "ads " + a[0] + " " + a[1] + " times",
               std::to_string(calls) + " times");
}

void expectBanner(Session& s, const Args& a) {
    // Here too the last branch takes the remaining word: bottomleft means the BottomLeftRectangle
    // banner.
    const engine::Banner banner = a[0] == "topleft"    ? engine::Banner::TopLeft
                                  : a[0] == "topright" ? engine::Banner::TopRight
                                                       : engine::Banner::BottomLeftRectangle;
    const bool shown = s.ads().bannerShown(banner);
    expectThat(shown == (a[1] == "shown"), "banner " + a[0] + " " + a[1],
               shown ? "shown" : "hidden");
}

// A template so that the log's lines and the opened addresses can share it; the list needs
// empty(), size() and indexing, with elements that can be joined to a string.
template <class List>
std::string lastFew(const List& lines, std::size_t count) {
    if (lines.empty()) return "none";
    std::string out;
    const std::size_t first = lines.size() > count ? lines.size() - count : 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        out += (i == first ? "\"" : ", \"") + lines[i] + "\"";
    // The leading dots appear only when earlier entries were left out.
    return (first > 0 ? "..., " : "") + out;
}

void expectLog(Session& s, const Args& a) {
    const engine::Log& log = s.platform().log();
    // The log as a whole is asked for the text, while the failure quotes only its last three lines
    // to stay short.
    expectThat(log.contains(a[0]), "a log line \"" + a[0] + "\"",
               "the lines " + lastFew(log.lines(), 3));
}

void expectUrl(Session& s, const Args& a) {
    const auto& opened = s.platform().application().openedUrls();
    // The address must be equal as a whole, not just in part, and any address opened so far
    // counts, not only the latest.
    const bool found = std::find(opened.begin(), opened.end(), a[0]) != opened.end();
    expectThat(found, "\"" + a[0] + "\" opened", "opened " + lastFew(opened, 3));
}

void expectQuit(Session& s, const Args&) {
    expectThat(s.platform().application().quitRequested(), "a quit request", "none");
}

std::string schemeText(engine::ControlScheme scheme) {
    switch (scheme) {
        case engine::ControlScheme::TouchButtons:
            return "touch";
        case engine::ControlScheme::Gyroscope:
            return "gyro";
        case engine::ControlScheme::SteeringWheel:
            break;
    }
    // Reached for SteeringWheel. As with the sleep texts, these words have to stay equal to those
    // in the "expect scheme" pattern.
    return "wheel";
}

void expectScheme(Session& s, const Args& a) {
    const std::string scheme = schemeText(s.vehicles().controlScheme());
    expectThat(scheme == a[0], "scheme " + a[0], scheme);
}

}  // namespace

void addPlatformCommands(CommandTable& t) {
    t.add("device memory MB", deviceMemory);
    t.add("net none|mobile|lan", net);
    t.add("ads interstitial|rewarded|rewarded-interstitial loaded|empty", adsState);
    t.add("ads length S", adsLength);
    // Grants the reward directly through the ad service and takes no argument, so it needs no
    // named handler.
    t.add("reward", [](Session& session, const Args&) { session.ads().grantReward(); });
    t.add("package run-engine-at-start on|off", runEngineAtStart);
    t.add("expect quality N", expectQuality);
    t.add("expect sleep never|system", expectSleep);
    t.add("expect ads CALL N", expectAdCalls);
    t.add("expect banner topleft|topright|bottomleft shown|hidden", expectBanner);
    t.add("expect log \"TEXT\"", expectLog);
    t.add("expect url \"URL\"", expectUrl);
    t.add("expect quit", expectQuit);
    t.add("expect scheme touch|gyro|wheel", expectScheme);
}

}  // namespace scenario
