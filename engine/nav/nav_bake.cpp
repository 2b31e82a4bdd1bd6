#include "engine/nav/nav_bake.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/io/files.h"

namespace engine::nav {

namespace {

// The file: "SNAV", the format, the key, the data's size and its checksum (all little-endian), then the
// data as Detour packed it.
constexpr std::array<char, 4> kMagic = {'S', 'N', 'A', 'V'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 8 + 8;

std::uint64_t checksum(const std::vector<std::uint8_t>& data) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t byte : data) {
        h = (h ^ byte) * 0x100000001b3ull;
    }
    return h;
}

template <class T>
void put(std::vector<std::uint8_t>& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

template <class T>
T take(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(in[at + i]) << (8 * i);
    }
    return static_cast<T>(value);
}

}  // namespace

std::optional<NavBake> NavBake::read(const std::filesystem::path& path) {
    // A scene without a bake is usual (a scene made in code, a fresh edit): no error is logged for it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0 ||
        take<std::uint32_t>(bytes, 4) != kFormat) {
        return std::nullopt;
    }
    NavBake bake;
    bake.key = take<std::uint64_t>(bytes, 8);
    const auto size = take<std::uint64_t>(bytes, 16);
    const auto sum = take<std::uint64_t>(bytes, 24);
    if (size != bytes.size() - kHeaderSize) {
        return std::nullopt;
    }
    bake.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize), bytes.end());
    if (checksum(bake.data) != sum) {
        return std::nullopt;
    }
    return bake;
}

bool NavBake::write(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    put(out, kFormat);
    put(out, key);
    put(out, static_cast<std::uint64_t>(data.size()));
    put(out, checksum(data));
    out.insert(out.end(), data.begin(), data.end());
    return engine::io::writeBytes(path, out);
}

}  // namespace engine::nav
