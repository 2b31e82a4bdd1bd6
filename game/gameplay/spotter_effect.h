#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "game/gameplay/spotter_status.h"

namespace engine {
class GameObject;
}

namespace game {

class AS_BulletHiter;

/// The spotter's screen markers: one marker per criminal, kept over its head on screen for a while.
/// One per mission scene. The markers are interface elements placed in screen pixels.
class SpotterEffect : public engine::ExpiringSingleton<SpotterEffect>, public SpotterStatus {
public:
    /// One criminal and its marker.
    using MarkerEntry = std::pair<engine::Ref<AS_BulletHiter>, engine::Ref<engine::GameObject>>;

    /// World offset above a criminal's position where its marker sits; (0, 25, 0) once started.
    glm::vec3 markerOffset{0.0f};
    /// The marker template.
    engine::content::AssetRef markerTemplate;
    /// One marker per criminal, in the registry's order.
    std::vector<MarkerEntry> markerEnemy;
    /// Markers have been created.
    bool isMarkerOn = false;

    /// Markers are being shown; the spotter button is refused meanwhile.
    bool upgradeActive() const override { return m_upgradeActive; }
    void setUpgradeActive(bool active) { m_upgradeActive = active; }

    /// Marks every criminal for `time` game seconds, then takes the markers away.
    engine::Routine showMarkersForSeconds(float time);
    /// Waits 3 seconds, then marks the criminals for 20.
    engine::Routine test();
    /// Takes the markers away at once, if they were created.
    void HideMarker();
    /// Shows or hides every marker.
    void setMarkerState(bool value);
    void destroyAllMarkers();

protected:
    void start() override;
    void lateUpdate() override;

private:
    bool m_upgradeActive = false;
};

}  // namespace game
