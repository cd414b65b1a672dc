/*
 * Writes a scene object as a line of text and finds it again. addressOf climbs from the object to
 * its root, then joins the escaped names from the root down; objectAt walks the same path from the
 * roots, one name at a time. Both count same-named siblings in list order, so an address holds as
 * long as that order is the same when it is read.
 */
#include "apps/truckcity/replay/object_address.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace app {

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as below a
// space, so UTF-8 names would be escaped throughout.
bool special(char c) {
    return c == '%' || c == '/' || c == '#' || c == ':' || static_cast<unsigned char>(c) <= ' ' ||
           c == 0x7f;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const std::vector<engine::SceneObject*>& siblingsOf(const engine::SceneObject& o) {
    return o.parent() ? o.parent()->children() : o.scene().roots();
}

// The first sibling of a name gets no number, the third "Button" becomes "Button#2". The raw names
// are compared, before escaping.
std::string step(const engine::SceneObject& o) {
    int before = 0;
    for (const engine::SceneObject* s : siblingsOf(o)) {
        if (s == &o) break;
        if (s->name == o.name) ++before;
    }
    const std::string name = escapedName(o.name);
    return before ? name + "#" + std::to_string(before) : name;
}

engine::SceneObject* childNamed(const std::vector<engine::SceneObject*>& list,
                                const std::string& name, int nth) {
    // nth falls only on a matching name, because && skips the decrement for the others; with nth 1
    // the second match is returned.
    for (engine::SceneObject* o : list)
        if (o->name == name && nth-- == 0) return o;
    return nullptr;
}

}  // namespace

std::string escapedName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (!special(c)) {
            out += c;
            continue;
        }
        // Room for the percent sign, two digits and the closing zero: '/' becomes "%2F".
        char code[4];
        std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
        out += code;
    }
    return out;
}

bool unescapeName(std::string_view text, std::string& name) {
    name.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            name += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%2F" has size 3 and passes at i = 0, while "%2"
        // is refused. On refusal name keeps what was decoded so far.
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string addressOf(const engine::SceneObject& object) {
    std::vector<const engine::SceneObject*> line;  // the object, then its parents
    for (const engine::SceneObject* o = &object; o; o = o->parent()) line.push_back(o);
    std::string address = escapedName(object.scene().name()) + ":";
    for (auto o = line.rbegin(); o != line.rend(); ++o) {
        if (o != line.rbegin()) address += '/';
        address += step(**o);
    }
    return address;
}

engine::SceneObject* objectAt(engine::Engine& engine, std::string_view address,
                              std::string& problem) {
    const auto colon = address.find(':');
    std::string sceneName;
    if (colon == std::string_view::npos || !unescapeName(address.substr(0, colon), sceneName)) {
        problem = "'" + std::string(address) + "' is no object address";
        return nullptr;
    }
    engine::Scene* scene = engine.activeScene();
    // The persistent scene is looked at second, so it wins if the active scene has the same name.
    if (sceneName == engine.persistentScene().name()) scene = &engine.persistentScene();
    if (!scene || scene->name() != sceneName) {
        problem = "the scene " + sceneName + " is not loaded";
        return nullptr;
    }
    const std::vector<engine::SceneObject*>* list = &scene->roots();
    engine::SceneObject* found = nullptr;
    std::string_view rest = address.substr(colon + 1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        int nth = 0;
        // Split off before unescaping, so a '#' belonging to the name, written %23, is not taken
        // for the sibling number.
        if (const auto hash = part.find('#'); hash != std::string_view::npos) {
            nth = std::atoi(std::string(part.substr(hash + 1)).c_str());
            part = part.substr(0, hash);
        }
        std::string name;
        if (!unescapeName(part, name) || !(found = childNamed(*list, name, nth))) {
            problem = "there is no object " + std::string(address);
            return nullptr;
        }
        list = &found->children();
    }
    // Reached without an object when nothing follows the colon, as in "GamePlay:".
    if (!found) problem = "'" + std::string(address) + "' names no object";
    return found;
}

}  // namespace app
