#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/resource.h"

namespace game::TreasureChest {

/// The chest's step table, the resource "TreasureMetaData" (assets/Resources/TreasureMetaData.json,
/// {"RewardsArray": [3, 5, ...]}): the tasks each reward step needs.
class TreasureChestMetaData : public engine::content::Resource {
public:
    static constexpr std::string_view kKind = "treasure";
    static constexpr const char* kResourceName = "TreasureMetaData";

    /// Tasks required for reward step 0, 1, 2, ...; at least one entry, each at least 1.
    std::vector<std::int32_t> RewardsArray;

    /// Reads the table; nullptr with the reason in `error` for malformed JSON, no steps or a step
    /// below 1.
    static std::shared_ptr<TreasureChestMetaData> parse(std::string_view text, std::string& error);
    /// Registers the loader of this kind with Resources (".json" files).
    static void registerLoader();
};

}  // namespace game::TreasureChest
