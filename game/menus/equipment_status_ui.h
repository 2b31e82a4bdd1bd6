#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

/// The status and vehicle windows' panel: the equipped rifle's name and figures, the equipped car's name.
/// It fills itself each time its window is shown.
class EquipmentStatusUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> rifleName;
    /// One value a line, beside the scene's labels: damage, zoom, clip, range, stability, reload time.
    engine::Ref<engine::ui::Text> rifleStats;
    engine::Ref<engine::ui::Text> carName;

    void refresh();

protected:
    void onEnable() override;
};

}  // namespace game
