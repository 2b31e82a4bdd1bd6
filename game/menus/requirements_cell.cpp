#include "game/menus/requirements_cell.h"

#include <cmath>

#include <fmt/format.h>

#include "game/menus/stat_formats.h"

namespace game {

std::string RequirementsCell::format(float value, const std::string& modifier) {
    if (modifier == "P1") {
        return fmt::format("{:.1f} %", value * 100.0f);
    }
    if (modifier == "F1") {
        return StatFormats::f1(value);
    }
    return StatFormats::n0(std::llround(value));
}

bool RequirementsCell::InitValues(float required, float current, const std::string& modifier,
                                  const std::string& appender, bool isLowerBetter) {
    valueRequired = required;
    valueCurrent = current;
    lowerIsBetter = isLowerBetter;
    InitCells(modifier, appender);
    const bool met = isLowerBetter ? !(required < current) : !(required > current);
    if (engine::ui::Image* warning = warningSign.get()) {
        warning->gameObject().setActive(!met);
        warning->setColor(redColor);
    }
    if (engine::GameObject* mark = tick.get()) {
        mark->setActive(met);
    }
    return met;
}

void RequirementsCell::InitCells(const std::string& modifier, const std::string& appender) {
    if (engine::ui::Text* text = reqValue.get()) {
        text->setText(format(valueRequired, modifier) + appender);
    }
}

}  // namespace game
