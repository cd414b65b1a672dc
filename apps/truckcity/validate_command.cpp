/*
 * Checks scene files and prints one line for each problem, then a summary that counts files and
 * problems. The options are parsed first, then the content folder is found, then the files are
 * chosen and checked in turn. All problems collect in one vector, which filesToCheck may start
 * filling before any scene is checked, so problems of the scene list come first in the output.
 * That vector alone decides the final status.
 */
#include "apps/truckcity/validate_command.hpp"

#include <filesystem>
#include <optional>

#include "apps/truckcity/command_line.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;

struct Request {
    // Empty when --content wasn't given; findContentDir then gets an empty path.
    std::optional<std::filesystem::path> content;
    std::vector<std::filesystem::path> files;
};

// The returned command keeps references to r and writes into it during parsing, so r must outlive
// it and stay in place.
std::unique_ptr<CLI::App> validateOptions(Request& r) {
    auto command = app::makeCommand(
        "truckcity validate",
        "Checks scene files without running them; without FILE, every scene in the content\n"
        "folder (DIR, else $TRUCKCITY_CONTENT, else the nearest content/ with a scenes.json).");
    command
        ->add_option_function<std::string>(
            "--content", [&r](const std::string& dir) { r.content = dir; }, "the content folder")
        ->type_name("DIR")
        ->check(app::kNotEmpty);
    command->add_option("FILE", r.files, "scene files to check")->type_name("");
    command->footer("Exit status: 0 clean, 1 problems or bad usage.");
    return command;
}

// The given files, or every content scene (with the play-order list's own problems).
std::vector<std::filesystem::path> filesToCheck(const Request& r,
                                                const std::filesystem::path& contentDir,
                                                std::vector<engine::SceneProblem>& problems) {
    // Named files are passed on without an existence check, and the scene list isn't read at all.
    // Listed scenes, below, are kept only if their file exists, so absent ones don't count in the
    // summary.
    if (!r.files.empty()) return r.files;
    std::vector<std::filesystem::path> files;
    for (const auto& s : engine::listContentScenes(contentDir, problems))
        if (std::filesystem::exists(s.file)) files.push_back(s.file);
    return files;
}

}  // namespace

int runValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request parsed;
    const auto command = validateOptions(parsed);
    // A status here means the run ends now; without one, parsed is filled in and the work goes on.
    // kProblems is passed along as the status for bad usage.
    if (auto status = app::parseCommand(*command, args, out, err, kProblems)) return *status;
    const Request* request = &parsed;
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
    // One file with two problems gives "validate: 1 scene, 2 problems". The scene count is of
    // files checked, while the problem count includes those of the scene list.
    out << "validate: " << files.size() << (files.size() == 1 ? " scene, " : " scenes, ")
        << (problems.empty() ? std::string("no problems")
                             : std::to_string(problems.size()) +
                                   (problems.size() == 1 ? " problem" : " problems"))
        << "\n";
    return problems.empty() ? kClean : kProblems;
}
