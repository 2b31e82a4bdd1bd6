#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

/// Parses JSON from outside (a web reply, a file someone may have edited). Nothing is thrown: a text
/// that is not JSON, or nests deeper than `maxDepth`, gives nothing and the reason in `error`.
std::optional<nlohmann::json> parseUntrustedJson(std::string_view text, int maxDepth, std::string& error);

/// The JSON object kept in a service's file; an empty object when the file is missing. A file that
/// cannot be read as an object is logged as an error and kept beside it as "<name>.broken", so the
/// next write does not destroy what someone may want to recover.
nlohmann::json readJsonObjectFile(const std::filesystem::path& file);

/// Replaces the file with the JSON text, atomically; false (logged) when that fails.
bool writeJsonFile(const std::filesystem::path& file, const nlohmann::json& value);

}  // namespace engine::sdk
