#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// One row comparing a mission's recommended figure with the rifle's: the figure, and a tick when the
/// rifle meets it or a red warning sign when it falls short.
class RequirementsCell : public engine::Component {
public:
    ENGINE_CLONEABLE(RequirementsCell)

    engine::Ref<engine::ui::Text> reqValue;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::ui::Image> warningSign;
    engine::Color yellowColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color redColor{0.85f, 0.15f, 0.1f, 1.0f};
    float valueRequired = 0.0f;
    float valueCurrent = 0.0f;
    bool lowerIsBetter = false;

    /// How a figure is written: "N0" (grouped whole number), "P1" (a fraction as a percentage with one
    /// decimal) or "F1" (one decimal).
    static std::string format(float value, const std::string& modifier);

    /// Stores the figures, writes the required one with its form and suffix and shows the tick or the
    /// warning. True when the rifle meets the figure (equal figures meet it).
    bool InitValues(float required, float current, const std::string& modifier, const std::string& appender,
                    bool isLowerBetter);
    /// Writes the stored required figure again with a form and suffix.
    void InitCells(const std::string& modifier, const std::string& appender);
};

}  // namespace game
