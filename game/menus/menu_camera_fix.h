#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

/// Keeps the menu camera facing the front of its rig (the rig may swing) on the title menu and the
/// status menu.
class MenuCameraFix : public engine::Component {
public:
    static constexpr glm::vec3 kFront{0.0f, 90.0f, 0.0f};

    engine::Ref<engine::GameObject> cameraGO;
    glm::vec3 startingPos{0.0f};

protected:
    void start() override;
    void update() override;

private:
    engine::Routine faceFrontLater();
};

}  // namespace game
