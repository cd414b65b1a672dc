/*
 * Finds the content folder and turns its scenes into loaders that a SceneManager can call by name.
 * readPlayOrder takes the names from scenes.json, listContentScenes pairs them with files and adds
 * the scene files that the list leaves out, and registerContentScenes registers the result.
 * Problems with the list are gathered in one vector rather than thrown one by one, so a single run
 * reports them together; only registerContentScenes turns them into an exception. The scene files
 * themselves are opened when a registered loader runs.
 */
#include "engine/io/content_scenes.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/io/json_tree.hpp"
#include "engine/io/scene_loader.hpp"

namespace engine {

namespace {

bool hasPlayOrder(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scenes.json", ec);
}

// `ok` comes from the input stream, not the buffer: an empty file puts nothing into the buffer and
// fails that one, yet still counts as read.
std::string slurp(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    ok = static_cast<bool>(in);
    return std::move(buffer).str();
}

// A scene is the file content/scenes/<name>.json: a name that could climb out of that folder
// ("../../outside/Evil") or that no file system takes is refused. Empty when the name is fine.
constexpr std::size_t kLongestSceneName = 64;

// The length is judged first, so 64 characters pass and 65 are refused whatever they are. An empty
// name passes here; readPlayOrder turns it away before calling.
std::string plainNameProblem(const std::string& name) {
    const std::string shown = name.size() > 40 ? name.substr(0, 40) + "..." : name;
    if (name.size() > kLongestSceneName) {
        return "the scene name '" + shown + "' has " + std::to_string(name.size()) +
               " characters; a scene's name has at most " + std::to_string(kLongestSceneName);
    }
    // Neither '.' nor '/' is let through, which is what keeps the name inside the scenes folder.
    // The parameter is unsigned char because isalnum is undefined for negative values.
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
    if (plain) return {};
    // Control characters become '?', so a line break in a name can't split the message.
    std::string printable = shown;
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return "the scene name '" + printable +
           "' is not a plain name: a scene's name has only letters, digits, '_' and '-'";
}

// content/scenes.json: {"playOrder": ["Splash", "MainManu", ...]}
std::vector<std::string> readPlayOrder(const std::filesystem::path& listFile,
                                       std::vector<SceneProblem>& problems) {
    const std::string file = listFile.string();
    auto problem = [&](const JsonValue* at, std::string message) {
        problems.push_back(
            {file, at ? at->line : 0, at ? at->column : 0, {}, {}, {}, -1, std::move(message)});
    };
    bool ok = false;
    const std::string text = slurp(listFile, ok);
    if (!ok) {
        problem(nullptr, "cannot read the list of scenes in play order");
        return {};
    }
    JsonDocument doc = readJson(text);
    // Issues are passed on even when the text parsed; only a failed parse stops the reading.
    for (const JsonIssue& i : doc.issues)
        problems.push_back({file, i.line, i.column, {}, {}, {}, -1, i.message});
    if (!doc.parsed) return {};
    const JsonValue* order = doc.root.isObject() ? doc.root.find("playOrder") : nullptr;
    if (!order || !order->isArray() || order->items.empty()) {
        problem(&doc.root, "the file holds {\"playOrder\": [\"FirstScene\", ...]}");
        return {};
    }
    std::vector<std::string> names;
    // A bad entry is reported and skipped, and the reading goes on: ["Splash", "Splash", 3] gives
    // one name and two problems. The names keep the order of the file, which is the play order.
    for (const JsonValue& entry : order->items) {
        if (!entry.isString() || entry.text.empty()) {
            problem(&entry, "a scene's name is a non-empty string");
            continue;
        }
        if (const std::string wrong = plainNameProblem(entry.text); !wrong.empty()) {
            problem(&entry, wrong);
            continue;
        }
        if (std::find(names.begin(), names.end(), entry.text) != names.end()) {
            problem(&entry, "the scene '" + entry.text + "' is listed twice");
            continue;
        }
        names.push_back(entry.text);
    }
    return names;
}

}  // namespace

// Places are tried from the most explicit to the least: the given path, the environment, the
// installed layout, then the working directory and its parents. A folder that was asked for by
// path or environment but has no scenes.json throws instead of falling through, so the game never
// starts quietly with other content.
std::filesystem::path findContentDir(const std::filesystem::path& given) {
    if (!given.empty()) {
        if (!hasPlayOrder(given))
            throw Error("'" + given.string() + "' is not a content folder: it has no scenes.json");
        return given;
    }
    // A variable set to nothing counts as not set.
    if (const char* env = std::getenv("TRUCKCITY_CONTENT"); env && *env) {
        if (!hasPlayOrder(env))
            throw Error(std::string("TRUCKCITY_CONTENT is '") + env +
                        "', which is not a content folder: it has no scenes.json");
        return env;
    }
    std::error_code ec;
    // An installed game keeps its content beside it: bin/truckcity, share/truckcity/. A build
    // tree is laid out the same way, its share/truckcity/ a link to the source tree's content/.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two steps up from /usr/bin/truckcity is /usr, giving /usr/share/truckcity. Where /proc
    // doesn't exist, `ec` is set and this place is passed over.
    if (!ec && hasPlayOrder(exe.parent_path().parent_path() / "share" / "truckcity"))
        return exe.parent_path().parent_path() / "share" / "truckcity";
    if (hasPlayOrder("content")) return "content";
    for (auto dir = std::filesystem::current_path(ec); !ec && !dir.empty();
         dir = dir.parent_path()) {
        if (hasPlayOrder(dir / "content")) return dir / "content";
        // The root is its own parent, so without this stop the walk would never end.
        if (dir == dir.parent_path()) break;
    }
    throw Error(
        "cannot find the game's content folder: run from the source tree, or set "
        "TRUCKCITY_CONTENT to the folder that holds scenes.json");
}

// Returns the scenes in play order first, then the unlisted ones by name; the last value of each
// entry tells the two apart.
std::vector<ContentScene> listContentScenes(const std::filesystem::path& contentDir,
                                            std::vector<SceneProblem>& problems) {
    const std::filesystem::path sceneDir = contentDir / "scenes";
    std::vector<ContentScene> scenes;
    for (const std::string& name : readPlayOrder(contentDir / "scenes.json", problems)) {
        const std::filesystem::path file = sceneDir / (name + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            problems.push_back({(contentDir / "scenes.json").string(),
                                0,
                                0,
                                {},
                                {},
                                {},
                                -1,
                                "the scene '" + name + "' is in the play order, but " +
                                    file.string() + " does not exist"});
        // A scene whose file is missing stays in the list, next to its problem, so its name and
        // place in the order aren't lost.
        scenes.push_back({name, file, true});
    }
    std::vector<ContentScene> others;
    std::error_code ec;
    // If the folder can't be opened, `ec` ends the loop at once and only the listed scenes are
    // returned.
    for (auto it = std::filesystem::directory_iterator(sceneDir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(ec)) continue;
        const std::string name = file.stem().string();
        const bool listed = std::any_of(scenes.begin(), scenes.end(),
                                        [&](const ContentScene& s) { return s.name == name; });
        if (!listed) others.push_back({name, file, false});
    }
    // Directory iteration has no defined order; sorting makes the result the same on every
    // machine.
    std::sort(others.begin(), others.end(),
              [](const ContentScene& a, const ContentScene& b) { return a.name < b.name; });
    scenes.insert(scenes.end(), others.begin(), others.end());
    return scenes;
}

void registerContentScenes(SceneManager& scenes, const std::filesystem::path& contentDir) {
    std::vector<SceneProblem> problems;
    std::vector<ContentScene> found = listContentScenes(contentDir, problems);
    // Thrown before the first registration, so a faulty list leaves the manager untouched.
    if (!problems.empty()) throw SceneLoadError(std::move(problems));
    for (const ContentScene& s : found) {
        SceneLoadOptions options;
        options.contentDir = contentDir;
        // Each scene has its own ParsedSceneFile, held by a shared pointer so that it lives from
        // one load to the next and copies of the loader use the same one. The path and options are
        // captured by value because `found` and `options` are gone by the time the loader runs.
        auto lastRead = std::make_shared<ParsedSceneFile>();
        scenes.registerScene(
            s.name, [file = s.file, options, lastRead](Engine& engine, const std::string& name) {
                return loadSceneFileOrThrow(engine, file, name, options, *lastRead);
            });
    }
}

}  // namespace engine
