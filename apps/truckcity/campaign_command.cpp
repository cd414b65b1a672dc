#include "apps/truckcity/campaign_command.hpp"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "driver/campaign.hpp"

namespace {

constexpr const char* kUsage =
    "usage: truckcity run [--headless] [--levels A-B] [--seed N] [--fixed-fps N] [--truck V]\n"
    "                     [--budget SECONDS] [--store PATH]\n"
    "  Plays the campaign (levels 1 to 10, or A to B) headless through the player's own\n"
    "  inputs, on a fresh store unless --store is given; prints a table and the state hash.\n"
    "  Exit status 0 only when every asked level was completed.\n";

struct CampaignArgs {
    driver::CampaignOptions options;
    std::filesystem::path store;
};

bool parseRange(const std::string& text, int& first, int& last) {
    int a = 0, b = 0;
    char dash = 0, extra = 0;
    const int n = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra);
    if (n == 1)
        b = a;
    else if (n != 3 || dash != '-')
        return false;
    if (a < 1 || b > 10 || a > b) return false;
    first = a;
    last = b;
    return true;
}

std::optional<CampaignArgs> parse(const std::vector<std::string>& args, std::ostream& err) {
    CampaignArgs r;
    driver::CampaignOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        try {
            if (a == "--headless") continue;
            if (a == "--levels" && hasValue) {
                if (!parseRange(args[++i], o.firstLevel, o.lastLevel)) {
                    err << "truckcity run: --levels takes A-B within 1-10, got '" << args[i]
                        << "'\n";
                    return std::nullopt;
                }
            } else if (a == "--seed" && hasValue) {
                o.seed = std::stoull(args[++i]);
            } else if (a == "--fixed-fps" && hasValue) {
                o.framesPerSecond = std::stoi(args[++i]);
            } else if (a == "--truck" && hasValue) {
                o.truck = std::stoi(args[++i]);
            } else if (a == "--budget" && hasValue) {
                o.levelBudgetSeconds = std::stod(args[++i]);
            } else if (a == "--store" && hasValue) {
                r.store = args[++i];
            } else {
                err << "truckcity run: unexpected '" << a << "'\n" << kUsage;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            err << "truckcity run: '" << args[i] << "' is not a number\n" << kUsage;
            return std::nullopt;
        }
    }
    if (o.framesPerSecond < 1 || o.framesPerSecond > 1000 || o.truck < 0 ||
        !(o.levelBudgetSeconds > 0)) {
        err << "truckcity run: --fixed-fps is 1 to 1000, the truck 0 or more, the budget "
               "above 0\n"
            << kUsage;
        return std::nullopt;
    }
    return r;
}

}  // namespace

bool wantsCampaign(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--level" || a == "--drive") return false;
    return true;
}

int runCampaignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<CampaignArgs> parsed = parse(args, err);
    if (!parsed) return 2;
    std::optional<app::TemporaryDirectory> temporary;
    if (parsed->store.empty()) temporary.emplace();
    app::GameHostOptions hostOptions;
    hostOptions.storeFile =
        parsed->store.empty() ? temporary->path() / "settings.db" : parsed->store;
    hostOptions.storeMessages = [&err](std::string_view m) { err << m << '\n'; };
    app::GameHost host(hostOptions);
    // The main menu sets the volume on a fresh store; the campaign goes straight to the levels.
    if (!host.store().hasKey("Muics")) host.store().setFloat("Muics", 1.0f);
    parsed->options.terminal = &out == &std::cout && isatty(STDOUT_FILENO);
    const driver::CampaignResult result =
        driver::playCampaign(host.engine(), host.store(), parsed->options, out);
    driver::printTable(result, out);
    return result.allCompleted() ? 0 : 1;
}
