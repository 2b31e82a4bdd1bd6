/*
 * Turns the JSON step table into a TreasureChestMetaData and registers that conversion as a
 * resource loader. The loader reads the file, hands the text to parse, and puts the resource's
 * label in front of any reason for failure.
 */
#include "game/progression/treasure_chest_meta_data.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/resources.h"
#include "engine/io/files.h"

namespace game::TreasureChest {

// All or nothing: one bad step rejects the whole table, so a returned table has at least one entry
// and requiredTasks can index it.
std::shared_ptr<TreasureChestMetaData> TreasureChestMetaData::parse(std::string_view text,
                                                                    std::string& error) {
    // The false argument turns exceptions off; malformed text gives a discarded value, tested
    // next.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto steps = document.find("RewardsArray");
    if (steps == document.end() || !steps->is_array() || steps->empty()) {
        error = "\"RewardsArray\" must be a list of at least one step";
        return nullptr;
    }
    auto meta = std::make_shared<TreasureChestMetaData>();
    for (const nlohmann::json& step : *steps) {
        // The range is tested in 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping. A value written as 3.0 is refused too, as it is not an integer in JSON terms
        // here.
        if (!step.is_number_integer() || step.get<std::int64_t>() < 1 ||
            step.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            error =
                "every step of \"RewardsArray\" must be a whole number of tasks from 1, found " + step.dump();
            return nullptr;
        }
        meta->RewardsArray.push_back(step.get<std::int32_t>());
    }
    return meta;
}

void TreasureChestMetaData::registerLoader() {
    engine::content::Resources::registerLoader(
        std::string(kKind), {".json"},
        [](const engine::content::ResourceRequest& request,
           std::string& error) -> std::shared_ptr<engine::content::Resource> {
            const std::optional<std::string> text = engine::io::readText(request.file);
            if (!text) {
                error = request.label + ": cannot be read";
                return nullptr;
            }
            std::string reason;
            std::shared_ptr<TreasureChestMetaData> meta = parse(*text, reason);
            if (!meta) {
                error = request.label + ": " + reason;
            }
            return meta;
        });
}

}  // namespace game::TreasureChest
