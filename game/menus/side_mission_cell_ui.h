#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/data/level_meta.h"

namespace game {

/// One side mission in the side-missions list: its name on a toggle that selects it.
class SideMissionCellUi : public engine::Component {
public:
    /// The background alpha of every other cell.
    static constexpr float kOddAlpha = 62.0f / 255.0f;

    engine::Ref<engine::ui::Toggle> toggleButton;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Image> stateImage;
    engine::Ref<engine::ui::Image> bgImage;
    std::function<void(bool, std::shared_ptr<LevelMeta>)> m_togglePressed;

    void InitCell(std::shared_ptr<LevelMeta> meta, int cellNumber,
                  std::function<void(bool, std::shared_ptr<LevelMeta>)> toggleAction);
    void ToggleButtonPressed(bool isOn);
    const std::shared_ptr<LevelMeta>& levelMeta() const { return m_lvlMeta; }

private:
    std::shared_ptr<LevelMeta> m_lvlMeta;
};

}  // namespace game
