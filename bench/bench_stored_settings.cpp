// Saving progress. A setInt, and an update that adds to the stored cash, are committed and
// synced before they return; their baseline is the least any save that survives a power cut
// must pay: writing a few bytes to a file and syncing it. A getInt is served from memory, every
// frame for the main menu's cash label; its baseline is a plain hash-map lookup.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.hpp"
#include "engine/services/stored_settings.hpp"

namespace {

// Benchmarks write where the tests write: the system's temp directory, on whatever disk holds
// it (a tmpfs would make every sync free and the comparison meaningless).
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "truckcity-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The keys a player's store holds after a few sessions.
template <typename Write>
void fillLikeAPlayer(Write write) {
    write("TotalCash", 4500);
    write("Save1", 1);
    for (int i = 0; i < 10; ++i) write("UnlockLevel" + std::to_string(i), 1);
    for (int i = 0; i < 8; ++i) write("Vehicle" + std::to_string(i), 1);
}

void BM_FileWriteFsync(benchmark::State& state) {
    ScratchDir dir;
    const int fd =
        open((dir.path() / "progress.bin").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("can't create the file");
        return;
    }
    std::int32_t cash = 0;
    for (auto _ : state) {
        ++cash;
        if (pwrite(fd, &cash, sizeof cash, 0) != sizeof cash || fsync(fd) != 0) {
            state.SkipWithError("write or fsync failed");
            break;
        }
    }
    close(fd);
}
BENCHMARK(BM_FileWriteFsync)->UseRealTime();

void BM_StoredSettingsSet(benchmark::State& state) {
    ScratchDir dir;
    engine::StoredSettings store(dir.path() / "settings.db");
    fillLikeAPlayer([&](const std::string& key, int value) { store.setInt(key, value); });
    std::int32_t cash = 0;
    for (auto _ : state) {
        if (!store.setInt("TotalCash", ++cash)) {
            state.SkipWithError("setInt failed");
            break;
        }
    }
}
BENCHMARK(BM_StoredSettingsSet)->UseRealTime();

// A reward: the cash read from the file and written back in one transaction, so that a second
// game on the same store is counted.
void BM_StoredSettingsAdd(benchmark::State& state) {
    ScratchDir dir;
    engine::StoredSettings store(dir.path() / "settings.db");
    fillLikeAPlayer([&](const std::string& key, int value) { store.setInt(key, value); });
    for (auto _ : state) {
        const bool saved = store.update([](const engine::StoredSettings& now) {
            return std::vector<engine::StoredEntry>{{"TotalCash", now.getInt("TotalCash") + 1}};
        });
        if (!saved) {
            state.SkipWithError("update failed");
            break;
        }
    }
}
BENCHMARK(BM_StoredSettingsAdd)->UseRealTime();

void BM_UnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, std::int32_t> values;
    fillLikeAPlayer([&](const std::string& key, int value) { values[key] = value; });
    const std::string key = "TotalCash";
    for (auto _ : state) benchmark::DoNotOptimize(values.find(key)->second);
}
BENCHMARK(BM_UnorderedMapFind);

void BM_StoredSettingsGet(benchmark::State& state) {
    ScratchDir dir;
    engine::StoredSettings store(dir.path() / "settings.db");
    fillLikeAPlayer([&](const std::string& key, int value) { store.setInt(key, value); });
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("TotalCash", 0));
}
BENCHMARK(BM_StoredSettingsGet);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndCompare(
        argc, argv,
        {{"BM_StoredSettingsSet/real_time", "BM_FileWriteFsync/real_time", 2.0},
         {"BM_StoredSettingsAdd/real_time", "BM_FileWriteFsync/real_time", 2.0},
         {"BM_StoredSettingsGet", "BM_UnorderedMapFind", 2.0}},
        {{"BM_StoredSettingsGet", 50e-9}});
}
