/*
 * Computes one 64-bit hash over the .json and .plist files below a folder, covering their relative
 * paths and bytes, so a rename changes it as an edit does. contentHash gathers and sorts the
 * paths, then feeds each name and content through mix.
 */
#include "engine/automation/content_hash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine::automation {

namespace {

constexpr std::uint64_t kPrime = 1099511628211ull;

void mix(std::uint64_t& hash, std::string_view bytes) {
    for (char c : bytes) {
        // Without the cast, bytes above 127 would sign-extend where char is signed and change the
        // hash.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * kPrime;
    }
    // The length ends each part, so "ab" + "c" and "a" + "bc" differ.
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: a length of 300 adds 44, 1, then six zeros.
        hash = (hash ^ ((bytes.size() >> (8 * i)) & 0xff)) * kPrime;
    }
}

}  // namespace

std::uint64_t contentHash(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path& path = it->path();
        const std::string extension = path.extension().string();
        if (it->is_regular_file(error) && (extension == ".json" || extension == ".plist")) {
            // Relative, forward-slash paths keep the folder's location out of the hash.
            files.push_back(path.lexically_relative(folder).generic_string());
        }
    }
    // Directory iteration order is unspecified, and the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        mix(hash, name);
        mix(hash, bytes);
    }
    return hash;
}

}  // namespace engine::automation
