#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace game {

/// The screen shown while a mission's scene loads: a day or a night picture and a tip.
class LoadingScreenUIHandler : public engine::Component {
public:
    /// The driving missions' car path; a scene that has it keeps the screen a little longer.
    static constexpr const char* kCarPathName = "CarPath";

    std::vector<std::string> recLines;
    engine::Ref<engine::ui::Text> recText;
    engine::Ref<engine::GameObject> dayImage;
    engine::Ref<engine::GameObject> nightImage;
    std::string loadingScreenName;
    float delayTimeForCarLoading = 1.0f;

    /// The tip on screen.
    std::string currentTip() const;

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Routine hideAfter(float seconds);
};

}  // namespace game
