#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/weapon_stats.h"

namespace game {

/// One row comparing a figure a mission recommends with the equipped rifle's: the required value, and a
/// tick when the rifle meets it or a red warning sign when it falls short.
class RequirementsCell : public engine::Component {
public:
    ENGINE_CLONEABLE(RequirementsCell)

    engine::Ref<engine::ui::Text> reqValue;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::ui::Image> warningSign;
    engine::Color yellowColor{0.95f, 0.75f, 0.1f, 1.0f};
    engine::Color redColor{0.85f, 0.15f, 0.1f, 1.0f};
    float valueRequired = 0.0f;
    float valueCurrent = 0.0f;
    bool lowerIsBetter = false;

    /// Stores the values and shows the row; true when the rifle meets the requirement (equal meets).
    bool InitValues(float required, float current, const std::string& modifier, const std::string& appender,
                    bool isLowerBetter);
    /// Shows the stored values again.
    void InitCells(const std::string& modifier, const std::string& appender);

    /// A value in one of the row formats: "N0" (whole number with group separators), "P1" (a share as a
    /// percentage with one decimal), "F1" (one decimal).
    static std::string format(float value, std::string_view modifier);
    /// Fills the six rows (damage, range, stability, reload time, zoom, clip size) in order; a row whose
    /// requirement is 0 is hidden and does not count. True when every shown row is met.
    static bool fillRows(const std::vector<engine::Ref<RequirementsCell>>& cells, const WeaponStats& required,
                         const WeaponStats& current);
    bool isMet() const;
};

}  // namespace game
