#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// `stillshot validate`: checks the installed "StaticData.plist" and "GameStateData.plist" against
/// their schemas and each other (weapons, cars and missions named by the data exist, mission types
/// match their lists, the equipped items exist and are owned). One line per problem; none when clean.
std::vector<std::string> validateGameData(const std::filesystem::path& assetDir);

/// The same checks on the two documents' texts.
std::vector<std::string> validateGameDataTexts(std::string_view staticData, std::string_view gameState);

}  // namespace game
