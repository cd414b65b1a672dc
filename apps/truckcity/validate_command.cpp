#include "apps/truckcity/validate_command.hpp"

#include <filesystem>
#include <optional>

#include "engine/io/content_scenes.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;

constexpr const char* kUsage =
    "usage: truckcity validate [--content DIR] [FILE...]\n"
    "Checks scene files without running them; without FILE, every scene in the content folder\n"
    "(DIR, else $TRUCKCITY_CONTENT, else the nearest content/ with a scenes.json).\n"
    "Exit status: 0 clean, 1 problems or bad usage.\n";

struct Request {
    std::optional<std::filesystem::path> content;
    std::vector<std::filesystem::path> files;
    bool help = false;
};

std::optional<Request> parse(const std::vector<std::string>& args) {
    Request r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            r.help = true;
        } else if (args[i] == "--content") {
            if (i + 1 == args.size() || args[i + 1].empty()) return std::nullopt;
            r.content = args[++i];
        } else if (args[i].starts_with("--")) {
            return std::nullopt;
        } else {
            r.files.emplace_back(args[i]);
        }
    }
    return r;
}

// The given files, or every content scene (with the play-order list's own problems).
std::vector<std::filesystem::path> filesToCheck(const Request& r,
                                                const std::filesystem::path& contentDir,
                                                std::vector<engine::SceneProblem>& problems) {
    if (!r.files.empty()) return r.files;
    std::vector<std::filesystem::path> files;
    for (const auto& s : engine::listContentScenes(contentDir, problems))
        if (std::filesystem::exists(s.file)) files.push_back(s.file);
    return files;
}

}  // namespace

int runValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Request> request = parse(args);
    if (!request) {
        err << kUsage;
        return kProblems;
    }
    if (request->help) {
        out << kUsage;
        return kClean;
    }
    std::filesystem::path contentDir;
    try {
        contentDir = engine::findContentDir(request->content.value_or(std::filesystem::path{}));
    } catch (const engine::Error& e) {
        // Single files can still be checked, short of their assets.
        if (request->files.empty() || request->content) {
            err << "validate: " << e.what() << "\n";
            return kProblems;
        }
    }

    std::vector<engine::SceneProblem> problems;
    const auto files = filesToCheck(*request, contentDir, problems);
    engine::SceneLoadOptions options;
    options.contentDir = contentDir;
    for (const auto& file : files) {
        auto found = engine::validateSceneFile(file, options);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const engine::SceneProblem& p : problems) out << p.text() << "\n";
    out << "validate: " << files.size() << (files.size() == 1 ? " scene, " : " scenes, ")
        << (problems.empty() ? std::string("no problems")
                             : std::to_string(problems.size()) +
                                   (problems.size() == 1 ? " problem" : " problems"))
        << "\n";
    return problems.empty() ? kClean : kProblems;
}
