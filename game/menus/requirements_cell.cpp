/*
 * Compares a rifle's figures with the recommended ones and shows the outcome row by row. fillRows
 * walks the cells alongside a fixed table, which says where each figure lives and how it is scaled
 * and written. It passes each pair to InitValues, which stores the values, has InitCells draw them
 * and returns the verdict of isMet.
 */
#include "game/menus/requirements_cell.h"

#include <cmath>

#include <fmt/format.h>

#include "game/menus/menu_objects.h"

namespace game {

namespace {

// Exactly one of floatStat and intStat is set in each row; valueOf falls back to intStat when
// floatStat is null.
struct Row {
    float WeaponStats::*floatStat;
    std::int32_t WeaponStats::*intStat;
    const char* modifier;
    const char* appender;
    bool lowerIsBetter;
    /// Stability is kept in whole percent and compared as a share.
    float scale;
};

constexpr Row kRows[] = {
    {&WeaponStats::damage, nullptr, "N0", "", false, 1.0f},
    {&WeaponStats::range, nullptr, "N0", "m", false, 1.0f},
    {&WeaponStats::stability, nullptr, "P1", "", false, 0.01f},
    {&WeaponStats::reloadTime, nullptr, "F1", "s", true, 1.0f},
    {nullptr, &WeaponStats::zoomValue, "N0", "x", false, 1.0f},
    {nullptr, &WeaponStats::clipSize, "N0", "", false, 1.0f},
};

float valueOf(const WeaponStats& stats, const Row& row) {
    return (row.floatStat != nullptr ? stats.*row.floatStat : static_cast<float>(stats.*row.intStat)) *
           row.scale;
}

}  // namespace

std::string RequirementsCell::format(float value, std::string_view modifier) {
    if (modifier == "P1") {
        return fmt::format("{:.1f} %", value * 100.0f);
    }
    if (modifier == "F1") {
        return fmt::format("{:.1f}", value);
    }
    // Any other modifier ends up here, not just "N0". Halves round away from zero, so 2.5 shows as
    // 3.
    return menu_objects::groupedWhole(std::llround(value));
}

bool RequirementsCell::isMet() const {
    // The negated comparisons make equal values pass. A reload time of 3.0 against a required 2.5
    // fails, since 2.5 < 3.0.
    return lowerIsBetter ? !(valueRequired < valueCurrent) : !(valueRequired > valueCurrent);
}

bool RequirementsCell::InitValues(float required, float current, const std::string& modifier,
                                  const std::string& appender, bool isLowerBetter) {
    valueRequired = required;
    valueCurrent = current;
    lowerIsBetter = isLowerBetter;
    InitCells(modifier, appender);
    return isMet();
}

void RequirementsCell::InitCells(const std::string& modifier, const std::string& appender) {
    if (engine::ui::Text* text = reqValue.get()) {
        text->setText(format(valueRequired, modifier) + appender);
    }
    const bool met = isMet();
    if (engine::ui::Image* warning = warningSign.get()) {
        warning->gameObject().setActive(!met);
        warning->setColor(redColor);
    }
    if (engine::GameObject* mark = tick.get()) {
        mark->setActive(met);
    }
}

bool RequirementsCell::fillRows(const std::vector<engine::Ref<RequirementsCell>>& cells,
                                const WeaponStats& required, const WeaponStats& current) {
    bool allMet = true;
    // Stops at the shorter of the two lists, so cells past the sixth are left untouched and an
    // empty list returns true.
    for (std::size_t i = 0; i < cells.size() && i < std::size(kRows); ++i) {
        RequirementsCell* cell = cells[i].get();
        // An empty reference is skipped without affecting the result, even if the rifle falls
        // short on that figure.
        if (cell == nullptr) {
            continue;
        }
        const Row& row = kRows[i];
        const float need = valueOf(required, row);
        // Set on every call, so a row hidden for one mission reappears when the next one has a
        // requirement for it.
        cell->gameObject().setActive(need != 0.0f);
        if (need == 0.0f) {
            continue;
        }
        if (!cell->InitValues(need, valueOf(current, row), row.modifier, row.appender, row.lowerIsBetter)) {
            allMet = false;
        }
    }
    return allMet;
}

}  // namespace game
