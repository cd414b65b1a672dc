/*
 * Judges a clip by its headers, without decoding a sample. clipFileProblem checks the file's size,
 * reads it whole and hands the bytes to clipProblem, which tells the container by its first bytes:
 * Ogg goes to oggProblem, WAV is walked chunk by chunk. The walk keeps one Format, filled by "fmt
 * " and needed by "data", so those two must come in that order. The first thing wrong ends the
 * check and comes back as a message, and no state outlives a call.
 */
#include "engine/io/clip_check.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Clips are sound effects and music loops; a file beyond this is not one of ours.
constexpr std::uintmax_t kLargestClipBytes = 256u << 20;

// The caller makes sure that four bytes exist at `at`. Going through unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the higher ones; 10 01 00 00 (hex) reads as 272.
std::uint32_t little32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t little16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Format {
    std::uint16_t encoding = 0, channels = 0, bitsPerSample = 0;
    std::uint32_t sampleRate = 0;
};

std::optional<std::string> formatProblem(const Format& f) {
    if (f.encoding != 1 && f.encoding != 3)
        return "its samples are encoded as format " + std::to_string(f.encoding) +
               "; the game plays PCM (1) and float (3) WAV clips";
    if (f.channels < 1 || f.channels > 8)
        return "it says it has " + std::to_string(f.channels) + " channels";
    if (f.sampleRate < 1000 || f.sampleRate > 384000)
        return "it says it plays " + std::to_string(f.sampleRate) + " samples a second";
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 &&
        f.bitsPerSample != 32)
        return "it says its samples have " + std::to_string(f.bitsPerSample) + " bits";
    return std::nullopt;
}

// An Ogg file's first page carries the Vorbis identification header; the game has no Vorbis
// decoder of its own to try, so this is as far as the check goes.
std::optional<std::string> oggProblem(std::string_view bytes) {
    // The identification header takes 30 bytes, so a file under 58 bytes can't hold one.
    constexpr std::size_t kFirstPacket = 28;  // after the page header and one segment length
    if (bytes.size() < kFirstPacket + 30 || bytes.substr(kFirstPacket, 7) != "\x01vorbis")
        return "it is an Ogg file without a Vorbis stream";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> clipProblem(std::string_view bytes) {
    if (bytes.empty()) return "the file is empty";
    if (bytes.starts_with("OggS")) return oggProblem(bytes);
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "it is neither a WAV file (RIFF....WAVE) nor an Ogg Vorbis one (OggS)";
    std::optional<Format> format;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = little32(bytes, at + 4);
        // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction can't wrap,
        // whatever size the file claims.
        if (size > bytes.size() - at - 8)
            return "its \"" + std::string(id) + "\" chunk runs past the end of the file";
        if (id == "fmt ") {
            if (size < 16) return "its \"fmt \" chunk is too short";
            // The values follow Format's member order, not the file's: the bits per sample lie at
            // offset 22, after the rate at 12. The last byte read is at + 23, which the 16-byte
            // minimum covers.
            format = Format{little16(bytes, at + 8), little16(bytes, at + 10),
                            little16(bytes, at + 22), little32(bytes, at + 12)};
            if (auto wrong = formatProblem(*format)) return wrong;
        } else if (id == "data") {
            if (!format) return "its sound comes before its \"fmt \" chunk says what it is";
            // Stereo at 16 bits gives 2 * 2 = 4 bytes. formatProblem has ruled out zero channels
            // and zero bits, so a frame is at least one byte and an empty chunk is refused.
            const std::uint32_t frame = format->channels * (format->bitsPerSample / 8u);
            if (size < frame) return "it holds no sound (its \"data\" chunk is empty)";
            return std::nullopt;
        }
        at += 8 + size + (size & 1u);  // chunks are padded to an even size
    }
    return format ? "it holds no sound (it has no \"data\" chunk)"
                  : "it has no \"fmt \" chunk that says what its sound is";
}

std::optional<std::string> clipFileProblem(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "it can't be read: " + ec.message();
    if (size > kLargestClipBytes) return "it is " + std::to_string(size) + " bytes, too large";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that didn't open leaves the stream failed but not at its end.
    if (!in.eof() && !in) return "it can't be read";
    return clipProblem(bytes);
}

}  // namespace engine
