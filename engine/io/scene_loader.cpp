/*
 * Turns the text of a scene file into a Scene, or into a list of problems that tells where each
 * one is. The public functions differ in where the text comes from and how failure is reported,
 * but all end in loadParsed, which runs readScene over the parsed tree. The steps share one
 * LoadContext: they report through it and carry on, so one load finds many mistakes. Templates are
 * gathered first, then objects are built, then fields are filled. The problems are sorted and
 * merged last, and the scene is handed over only when none remain.
 */
#include "engine/io/scene_loader.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/engine.hpp"
#include "engine/io/load_context.hpp"

namespace engine {

namespace sceneio {

// Renders a value for the "not ..." part of a message. Lists and objects are only named by kind,
// so a large subtree can't flood the text.
std::string quoted(const JsonValue& v) {
    switch (v.type) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return v.boolean ? "true" : "false";
        case JsonValue::Type::Int:
            return std::to_string(v.integer);
        case JsonValue::Type::Float: {
            char buf[32];
            // Without a precision, to_chars writes the shortest form that reads back to the same
            // value, so 0.1 shows as 0.1. It adds no terminating zero, hence the end pointer in
            // the string below.
            auto r = std::to_chars(buf, buf + sizeof buf, v.number);
            return std::string(buf, r.ptr);
        }
        case JsonValue::Type::String: {
            // The cut counts bytes: 41 of them become the first 40 and "...", while 40 are shown
            // whole.
            std::string shown = v.text.size() > 40 ? v.text.substr(0, 40) + "..." : v.text;
            // Line breaks and other control characters would split the message. The cast keeps
            // bytes from 0x80 up, which are negative where char is signed, from being replaced
            // too.
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            return "\"" + shown + "\"";
        }
        case JsonValue::Type::Array:
            return "a list";
        case JsonValue::Type::Object:
            return "an object";
    }
    return "?";
}

// Keys that start with "//" are notes for the next designer, anywhere in a file.
bool isComment(const std::string& key) {
    return key.starts_with("//");
}

// Gives an empty string when no candidate is close, so callers can append the result to a message
// without checking it.
std::string suggestion(std::string_view wrong, const std::vector<std::string_view>& candidates) {
    std::string best = closestName(wrong, candidates);
    return best.empty() ? std::string() : " (did you mean '" + best + "'?)";
}

namespace {

// Serves only the suggestions. The keys that are accepted are the ones compared in readScene, so a
// new key has to go in both places.
const std::vector<std::string_view> kSceneKeys = {"levels", "templates", "objects"};
constexpr int kMaxLevels = 10'000;

void readTemplates(LoadContext& ctx, const JsonValue& templates) {
    if (!templates.isObject()) {
        ctx.problem(&templates, {},
                    "\"templates\" takes an object of named templates, not " + quoted(templates));
        return;
    }
    for (const JsonMember& m : templates.members) {
        if (isComment(m.key)) continue;
        if (!m.value.isObject()) {
            ctx.problem(&m.value, {},
                        "the template '" + m.key + "' is an object, not " + quoted(m.value));
            continue;
        }
        // Stores a pointer into the parsed tree, not a copy, so the document must outlive the
        // context.
        ctx.templates.emplace(m.key, &m.value);
    }
    // Runs once all templates are in the table, since one may use another that is written further
    // down.
    checkTemplateCycles(ctx);
}

void readLevels(LoadContext& ctx, const JsonValue& levels) {
    // Only the Int type passes, so 2.5 is refused. The upper bound also keeps the cast to int
    // below from losing anything.
    if (levels.type != JsonValue::Type::Int || levels.integer < 1 || levels.integer > kMaxLevels) {
        ctx.problem(&levels, {},
                    "\"levels\" takes a whole number from 1 to " + std::to_string(kMaxLevels) +
                        ", not " + quoted(levels));
        return;
    }
    ctx.declaredLevels = static_cast<int>(levels.integer);
}

void readScene(LoadContext& ctx, const JsonValue& root) {
    if (!root.isObject()) {
        ctx.problem(&root, {},
                    "a scene file holds one object {\"objects\": [...]}, not " + quoted(root));
        return;
    }
    const JsonValue* objects = nullptr;
    for (const JsonMember& m : root.members) {
        if (m.key == "levels") {
            readLevels(ctx, m.value);
        } else if (m.key == "templates") {
            readTemplates(ctx, m.value);
        } else if (m.key == "objects") {
            // Only remembered here: the objects may stand before the templates they use in the
            // file, so building waits until every key has been read.
            objects = &m.value;
        } else if (!isComment(m.key)) {
            ctx.problem(&m.value, {},
                        "a scene has no key '" + m.key + "'" + suggestion(m.key, kSceneKeys));
        }
    }
    // A scene without "objects" is no problem; it just comes out with none.
    if (!objects) return;
    if (!objects->isArray()) {
        ctx.problem(objects, {}, "\"objects\" takes a list of objects, not " + quoted(*objects));
        return;
    }
    buildObjects(ctx, *objects);
    // Comes after the whole build, when every object and component that could be made exists.
    fillFields(ctx);
}

// Problems in the order of the file, each said once: one written inside a template that many
// objects use is one line that names the first object and counts the others.
void tidy(std::vector<SceneProblem>& problems) {
    // The sort is stable, so problems at the same place keep the order in which they were
    // reported.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
        return std::tie(a.line, a.column) < std::tie(b.line, b.column);
    });
    std::vector<SceneProblem> unique;
    std::vector<std::vector<std::string>> alsoAt;
    std::unordered_map<std::string, std::size_t> seen;
    for (SceneProblem& p : problems) {
        // The key is the problem's text with the object blanked, so the same mistake reached
        // through different objects gives the same key.
        SceneProblem key = p;
        key.object.clear();
        // unique.size() is the index the problem will get if it is new; alsoAt grows in step with
        // unique, so one index serves both.
        auto [it, added] = seen.try_emplace(key.text(), unique.size());
        if (added) {
            unique.push_back(std::move(p));
            alsoAt.emplace_back();
        } else if (unique[it->second].object != p.object) {
            auto& others = alsoAt[it->second];
            if (std::find(others.begin(), others.end(), p.object) == others.end())
                others.push_back(p.object);
        }
    }
    for (std::size_t i = 0; i < unique.size(); ++i) {
        const auto& others = alsoAt[i];
        if (others.empty()) continue;
        // At most three further objects are named. With five, A to E, the note reads " (also at A,
        // B, C and 2 more)".
        std::string note = " (also at " + others[0];
        for (std::size_t k = 1; k < std::min<std::size_t>(others.size(), 3); ++k)
            note += ", " + others[k];
        if (others.size() > 3) note += " and " + std::to_string(others.size() - 3) + " more";
        unique[i].message += note + ")";
    }
    problems = std::move(unique);
}

// 64 times 1,048,576, or 67,108,864 bytes; a file of exactly that size is still read.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool readFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    // Asking for the size first refuses a huge file before any of it is loaded, and the error_code
    // form reports a missing file without throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file: " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = "the file is " + std::to_string(size) + " bytes, more than a scene can be";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Tests the file stream, not the buffer: inserting an empty file sets the fail bit on the
    // buffer only, so an empty file still counts as read and goes to the parser.
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

}  // namespace
}  // namespace sceneio

namespace {

SceneLoadResult loadParsed(Engine& engine, const JsonDocument& doc, const std::string& sceneName,
                           const std::string& file, const SceneLoadOptions& options) {
    SceneLoadResult result;
    for (const JsonIssue& issue : doc.issues)
        result.problems.push_back({file, issue.line, issue.column, {}, {}, {}, -1, issue.message});
    // Without a usable tree the parser's issues are the whole answer. When there is a tree, they
    // are kept and joined by the scene's own problems, and even one of them withholds the scene.
    if (!doc.parsed) return result;

    auto scene = std::make_unique<Scene>(engine, sceneName);
    sceneio::LoadContext ctx(*scene, file, options);
    sceneio::readScene(ctx, doc.root);
    result.problems.insert(result.problems.end(), std::make_move_iterator(ctx.problems.begin()),
                           std::make_move_iterator(ctx.problems.end()));
    sceneio::tidy(result.problems);
    if (result.problems.empty()) result.scene = std::move(scene);
    return result;
}

}  // namespace

SceneLoadResult loadScene(Engine& engine, std::string_view text, const std::string& sceneName,
                          const std::string& file, const SceneLoadOptions& options) {
    // The temporary document lives until loadParsed returns, which covers the context's pointers
    // into it.
    return loadParsed(engine, readJson(text), sceneName, file, options);
}

SceneLoadResult loadSceneFile(Engine& engine, const std::filesystem::path& file,
                              const SceneLoadOptions& options) {
    std::string text, error;
    if (!sceneio::readFile(file, text, error)) {
        SceneLoadResult result;
        result.problems.push_back({file.string(), 0, 0, {}, {}, {}, -1, error});
        return result;
    }
    return loadScene(engine, text, file.stem().string(), file.string(), options);
}

std::unique_ptr<Scene> loadSceneFileOrThrow(Engine& engine, const std::filesystem::path& file,
                                            const std::string& sceneName,
                                            const SceneLoadOptions& options) {
    std::string text, error;
    if (!sceneio::readFile(file, text, error))
        throw SceneLoadError({{file.string(), 0, 0, {}, {}, {}, -1, error}});
    SceneLoadResult result = loadScene(engine, text, sceneName, file.string(), options);
    if (!result.scene) throw SceneLoadError(std::move(result.problems));
    // The move is needed: a member of a local isn't moved implicitly on return, and a unique_ptr
    // can't be copied.
    return std::move(result.scene);
}

std::unique_ptr<Scene> loadSceneFileOrThrow(Engine& engine, const std::filesystem::path& file,
                                            const std::string& sceneName,
                                            const SceneLoadOptions& options,
                                            ParsedSceneFile& lastRead) {
    std::string text, error;
    if (!sceneio::readFile(file, text, error))
        throw SceneLoadError({{file.string(), 0, 0, {}, {}, {}, -1, error}});
    // The read flag tells a cache never filled from one holding an empty file, whose text would
    // equal the initial empty string.
    if (!lastRead.read || text != lastRead.text) {
        // Parsing comes before the text is replaced, so if it throws, the old text and the old
        // document still match.
        lastRead.doc = readJson(text);
        lastRead.text = std::move(text);
        lastRead.read = true;
    }
    // The cached document is passed as const and serves again on the next call, including its
    // parse issues, so an unchanged broken file fails the same way each time.
    SceneLoadResult result = loadParsed(engine, lastRead.doc, sceneName, file.string(), options);
    if (!result.scene) throw SceneLoadError(std::move(result.problems));
    return std::move(result.scene);
}

std::vector<SceneProblem> validateSceneFile(const std::filesystem::path& file,
                                            const SceneLoadOptions& options) {
    // Declared first so that it outlives the scene built on it, which is destroyed with the
    // temporary result in the return statement.
    Engine scratch;
    SceneLoadOptions checking = options;
    checking.validating = true;
    return loadSceneFile(scratch, file, checking).problems;
}

}  // namespace engine
