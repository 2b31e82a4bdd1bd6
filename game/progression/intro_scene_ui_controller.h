#pragma once

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/ui/image.h"

namespace game {

/// The intro screen: its loading bar follows the data store's progress, and it loads the main menu when
/// the game-wide controller says the data and the services are ready.
class IntroSceneUIController : public engine::ExpiringSingleton<IntroSceneUIController> {
public:
    /// The main menu's scene.
    static constexpr const char* kNextScene = "MainMenu";
    /// Seconds the bar takes to reach a new progress value.
    static constexpr float kFillSeconds = 0.2f;

    /// The loading bar (a filled image).
    engine::Ref<engine::ui::Image> myFillImage;
    /// The progress the bar last moved to.
    float previousProgressValue = 0.0f;

    /// Loads the main menu asynchronously.
    void loadScene();
    /// Moves the bar from the last progress value to this one (0 to 1) over kFillSeconds.
    void SetProgressValue(float value);

protected:
    void update() override;
};

}  // namespace game
