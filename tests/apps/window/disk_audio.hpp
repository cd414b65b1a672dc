#pragma once
// The game's SDL sound writing to a file through SDL's disk driver, and what a test reads
// back from it: the stream is interleaved stereo 32-bit floats at the device's rate.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/truckcity/play/sdl_audio.hpp"
#include "apps/truckcity/temporary_directory.hpp"

namespace disk {

using namespace std::chrono_literals;

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        audio = std::make_unique<app::SdlAudioBackend>(
            std::filesystem::path(TC_SOURCE_DIR) / "content" / "audio",
            [this](const std::string& m) { log += m + "\n"; });
        ASSERT_TRUE(audio->hasDevice()) << log;
    }
    std::string output() const { return (dir.path() / "out.raw").string(); }
    // The left channel from byte `from` on, at most `frames` frames.
    std::vector<float> leftSince(std::size_t from, std::size_t frames = SIZE_MAX) const {
        std::ifstream in(output(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<float> left;
        float pair[2];
        while (left.size() < frames && in.read(reinterpret_cast<char*>(pair), sizeof pair))
            left.push_back(pair[0]);
        return left;
    }
    // The loudest sample written since `from` bytes into the file.
    float loudestSince(std::size_t from) const {
        std::ifstream in(output(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        float loudest = 0, sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            loudest = std::max(loudest, std::fabs(sample));
        return loudest;
    }
    std::size_t written() const {
        std::error_code ec;
        return static_cast<std::size_t>(std::filesystem::file_size(output(), ec));
    }
    // Waits until `done` holds, for at most `limit`.
    template <class F>
    bool within(std::chrono::milliseconds limit, F done) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        return done();
    }

    app::TemporaryDirectory dir;
    std::string log;
    std::unique_ptr<app::SdlAudioBackend> audio;
};

}  // namespace disk
