/*
 * Turns the arguments of the play command into PlayOptions and hands them to the window's loop.
 * CLI11 writes straight into the options while it parses. The window size comes in as text and is
 * split and checked afterwards, and the default running time is filled in last, once it is known
 * what was given. Bad usage ends here with its own exit code, before a window is opened.
 */
#include "apps/truckcity/play/play_command.hpp"

#include <regex>

#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/play/play_loop.hpp"
#include "apps/truckcity/play/play_options.hpp"

namespace {

constexpr int kBadUsage = 2;

// The returned command holds references to `o` and `size`, so both must outlive the parse;
// runPlayCommand() declares them before it for that reason.
std::unique_ptr<CLI::App> playOptions(app::PlayOptions& o, std::string& size) {
    auto command = app::makeCommand(
        "truckcity play",
        "Opens the game's window on the first scene of the play order (or --scene) and plays\n"
        "with the mouse and the keyboard (keys: apps/truckcity/README.md). Pictures work without\n"
        "a display: SDL_VIDEODRIVER=offscreen truckcity play --screenshot shot.png");
    command->add_option("--store", o.store, "the settings store (default: the player's own)")
        ->type_name("PATH");
    command->add_option("--scene", o.scene, "open this scene instead (GamePlay, GARAGE...)")
        ->type_name("NAME");
    // The callback runs only when the option is given, so without it `level` stays empty and the
    // game's own level stands.
    command
        ->add_option_function<int>(
            "--level", [&o](int n) { o.level = n; }, "the level to play, 1 to 10")
        ->type_name("N")
        ->check(CLI::Range(1, 10).description(""));
    command->add_option("--size", size, "the window's size (default 1280x720)")->type_name("WxH");
    command->add_flag("--fullscreen", o.fullscreen, "fill the screen");
    command->add_flag("--gles", o.openGlEs,
                      "draw through OpenGL ES 3.0, as a phone or a browser would");
    command->add_option("--screenshot", o.screenshot, "write a PNG of the last frame, then quit")
        ->type_name("FILE");
    command
        ->add_option_function<double>(
            "--quit-after", [&o](double s) { o.quitAfter = s; },
            "close after this many seconds of play (default 3 with --screenshot)")
        ->type_name("S")
        ->check(CLI::Range(0.0, 86400.0).description(""));
    command
        ->add_option("--record", o.record,
                     "write the run's replay here (default: the last ten are kept in\n"
                     "$XDG_DATA_HOME/truckcity/replays/)")
        ->type_name("FILE");
    command->add_option("--frames", o.framesDir, "write a PNG into DIR every --every seconds")
        ->type_name("DIR");
    command->add_option("--every", o.every, "seconds between --frames pictures (default 1)")
        ->type_name("S")
        ->check(CLI::Range(0.01, 3600.0).description(""));
    command->add_flag("--trace", o.trace,
                      "print each scene change, each button, slider and pedal as it comes into "
                      "reach (with its place) or goes, and the game's log lines, on stderr");
    return command;
}

// Empty text keeps the default size. The pattern allows at most five digits, so stoi can't
// overflow: "1280x720" gives 1280 and 720, while "99999x720" fits the pattern but fails the upper
// limit. Width and height are already written by then, so the options must not be used after
// false.
bool readSize(const std::string& text, app::PlayOptions& o) {
    if (text.empty()) return true;
    static const std::regex shape(R"(([0-9]{2,5})x([0-9]{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, shape)) return false;
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    return o.width >= 64 && o.height >= 64 && o.width <= 16384 && o.height <= 16384;
}

}  // namespace

int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    app::PlayOptions options;
    std::string size;
    const auto command = playOptions(options, size);
    // A status means the parse has settled the run and its exit code is returned; an empty one
    // means go on.
    if (auto status = app::parseCommand(*command, args, out, err, kBadUsage)) return *status;
    if (!readSize(size, options)) {
        err << "truckcity play: --size takes WIDTHxHEIGHT, 64 to 16384 each, such as 1280x720\n";
        return kBadUsage;
    }
    // Only an absent --quit-after gets the default: an explicit 0 is a value too, and ends the run
    // after its first drawn frame.
    if (!options.screenshot.empty() && !options.quitAfter) options.quitAfter = 3;
    return app::play(options, out, err);
}
