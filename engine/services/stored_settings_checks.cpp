#include "engine/services/stored_settings_checks.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::stored_detail {

namespace {

constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// The write-ahead log's layout, as SQLite documents its file format: a 32-byte header, then
// frames of a 24-byte header and one page each. Every frame carries the header's two salts
// and a checksum that runs on from the frame before it.
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kWalMagic = 0x377f0682;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// Spelled out rather than taken from <bit>, which the browser build's library lacks.
constexpr bool kLittleEndianMachine = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr bool isPowerOfTwo(std::uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// SQLite's log checksum over `size` bytes (a multiple of 8), in the byte order the magic
// number's last bit chose.
Checksum runOn(Checksum sum, const unsigned char* data, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t a = 0, b = 0;
        std::memcpy(&a, data + i, 4);
        std::memcpy(&b, data + i + 4, 4);
        if (bigEndianWords == kLittleEndianMachine) {
            a = __builtin_bswap32(a);
            b = __builtin_bswap32(b);
        }
        sum.s0 += a + sum.s1;
        sum.s1 += b + sum.s0;
    }
    return sum;
}

Checksum storedChecksum(const unsigned char* at) {
    return {bigEndian32(at), bigEndian32(at + 4)};
}

class WalFile {
public:
    explicit WalFile(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    bool hasHeader() const {
        return bytes_.size() >= kWalHeaderBytes && (magic() & ~1u) == kWalMagic &&
               isPowerOfTwo(pageSize()) && pageSize() >= 512 && pageSize() <= 65536;
    }
    bool headerIsSound() const {
        return runOn({}, bytes_.data(), 24, bigEndianWords()) == storedChecksum(&bytes_[24]);
    }
    std::size_t frames() const {
        return (bytes_.size() - kWalHeaderBytes) / (kFrameHeaderBytes + pageSize());
    }
    // Frames of an older generation of the log, left behind a restart, carry other salts.
    bool ofThisGeneration(std::size_t frame) const {
        return std::memcmp(at(frame) + 8, &bytes_[16], 8) == 0;
    }
    // Whether the frame's checksum follows from `before`, the checksum it runs on from.
    bool sound(std::size_t frame, Checksum before) const {
        const unsigned char* header = at(frame);
        Checksum sum = runOn(before, header, 8, bigEndianWords());
        sum = runOn(sum, header + kFrameHeaderBytes, pageSize(), bigEndianWords());
        return bigEndian32(header) != 0 && sum == storedChecksum(header + 16);
    }
    Checksum storedAfter(std::size_t frame) const { return storedChecksum(at(frame) + 16); }
    Checksum headerChecksum() const { return storedChecksum(&bytes_[24]); }

private:
    std::uint32_t magic() const { return bigEndian32(bytes_.data()); }
    bool bigEndianWords() const { return (magic() & 1u) != 0; }
    std::uint32_t pageSize() const { return bigEndian32(&bytes_[8]); }
    const unsigned char* at(std::size_t frame) const {
        return &bytes_[kWalHeaderBytes + frame * (kFrameHeaderBytes + pageSize())];
    }

    std::vector<unsigned char> bytes_;
};

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ULL;
    }
}

}  // namespace

bool startsAsSqliteDatabase(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    std::array<char, sizeof kSqliteHeader> start{};
    in.read(start.data(), start.size());
    if (in.gcount() == 0) return true;
    return in.gcount() == static_cast<std::streamsize>(start.size()) &&
           std::memcmp(start.data(), kSqliteHeader, start.size()) == 0;
}

std::optional<std::string> writeAheadLogDamage(const std::filesystem::path& wal) {
    const WalFile log(readAll(wal));
    if (!log.hasHeader() || log.frames() == 0) return std::nullopt;
    if (!log.headerIsSound()) return "the header of its log of recent changes is damaged";
    Checksum before = log.headerChecksum();
    for (std::size_t frame = 0; frame < log.frames() && log.ofThisGeneration(frame); ++frame) {
        if (log.sound(frame, before)) {
            before = log.storedAfter(frame);
            continue;
        }
        // A frame that fails: the end of what was written, unless whole frames follow it.
        for (std::size_t later = frame + 1; later < log.frames() && log.ofThisGeneration(later);
             ++later) {
            if (log.sound(later, log.storedAfter(later - 1))) {
                return "its log of recent changes is damaged at change " +
                       std::to_string(frame + 1) + " of " + std::to_string(log.frames());
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::int64_t rowChecksum(std::string_view key, std::string_view type, const StoredColumn& value) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    mix(hash, key.data(), key.size());
    mix(hash, "", 1);
    mix(hash, type.data(), type.size());
    const auto kind = static_cast<unsigned char>(value.kind);
    mix(hash, &kind, 1);
    if (value.kind == StoredColumn::Kind::Integer) mix(hash, &value.integer, sizeof value.integer);
    // The value's own bytes (the browser's library has no std::bit_cast).
    if (value.kind == StoredColumn::Kind::Real) mix(hash, &value.real, sizeof value.real);
    return static_cast<std::int64_t>(hash);
}

}  // namespace engine::stored_detail
