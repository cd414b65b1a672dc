#pragma once
// A folder of its own under the system's temporary directory, removed with everything in it
// when the object goes: where a headless run keeps a store nobody asked to keep.

#include <filesystem>

namespace app {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace app
