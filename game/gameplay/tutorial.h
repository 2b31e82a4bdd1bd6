#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/tutorial_asset.h"

namespace game {

/// Base of the menu tutorials: an ordered list of steps whose progress, the number of finished steps,
/// is stored under the tutorial's own preference key.
class Tutorial : public engine::Component {
public:
    std::vector<engine::Ref<TutorialAsset>> tutorialAssets;
    /// The stored-preference key of the tutorial's progress.
    std::string TutorialFinishKey;

    /// The stored step count covers every step.
    bool IsTutorialDone() const;
    /// The step a tutorial starts from.
    int GetValidTutorialStep() const { return 0; }
    /// Stores the step number as the tutorial's progress.
    void SetTutorialStepFinished(int stepNumber);

protected:
    Tutorial() = default;
};

}  // namespace game
