#pragma once
// Components that exist only for the scene-file tests: between them they have a field of every
// kind the registry knows, with every flag. Their names start with "Io" so that they never
// meet a real component's.

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace iotest {

class Speaker : public engine::Component {
public:
    float volume = 1;
    std::string clip;                  // an asset under content/audio/
    std::vector<std::string> jingles;  // assets too
};

class Lamp : public engine::Component {
public:
    int brightness = 0;
    engine::Vec3 color{};
    bool blinking = false;
};

// A base nobody registers: a field that refers to it finds its registered subclasses.
class Gadget : public engine::Component {};
class Radio : public Gadget {
public:
    int channel = 0;
};

class Director : public engine::Component {
public:
    engine::ObjectRef failPanel;  // required
    std::vector<engine::ObjectRef> panels;
    std::vector<engine::ObjectRef> levels;    // one per level
    std::vector<engine::ObjectRef> trailers;  // one per level, required
    std::vector<float> speeds;                // one per level
    engine::ComponentRef<Speaker> music;      // required
    std::vector<engine::ComponentRef<Speaker>> horns;
    engine::ComponentRef<Gadget> gadget;
    engine::ObjectRef env;
    std::vector<int> counts;
    std::vector<std::string> names;
    std::vector<engine::Vec3> points;
    engine::Vec3 offset{};
    bool ok = false;
    int level = 0;
    float speed = 0;
    std::string title;
};

// A scene file's text as a test writes it: single quotes stand for double quotes.
inline std::string json(std::string text) {
    for (char& c : text)
        if (c == '\'') c = '"';
    return text;
}

}  // namespace iotest
