#pragma once
// The command groups of the scenario language, each in its own file, and helpers their
// handlers share. tests/scenarios/README.md documents every command.

#include <string>

#include "apps/truckcity/scenario/command_table.hpp"
#include "apps/truckcity/scenario/outcome.hpp"
#include "apps/truckcity/scenario/session.hpp"

namespace scenario {

void addWorldCommands(CommandTable& table);     // store, static, fps, load, set, move
void addActionCommands(CommandTable& table);    // call, wait, frames
void addExpectCommands(CommandTable& table);    // the engine's own state: objects, store, time
void addPlatformCommands(CommandTable& table);  // device, network, ads, logs, package
void addWidgetCommands(CommandTable& table);    // press, slider and the UI expectations
void addMediaCommands(CommandTable& table);     // audio, animator, path follower
void addPhysicsCommands(CommandTable& table);   // bodies, colliders, vehicles, camera
void addTouchCommands(CommandTable& table);     // touch, untouch
void addHandlingCommands(CommandTable& table);  // the circle a turning vehicle drives

// The whole language.
const CommandTable& scenarioCommands();

// Throws ExpectationFailed("expected " + expected + ", got " + got) unless `holds`.
inline void expectThat(bool holds, const std::string& expected, const std::string& got) {
    if (!holds) throw ExpectationFailed(expected, got);
}

inline std::string onOff(bool on) {
    return on ? "on" : "off";
}
inline std::string trueFalse(bool b) {
    return b ? "true" : "false";
}

}  // namespace scenario
