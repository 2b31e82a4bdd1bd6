#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/mission_messages.h"

namespace game {

/// The short warnings of a mission: the yellow caution, the red danger, the head shot, the reload
/// notice and the blood over the screen. Warnings are never queued: one that arrives while another
/// shows is dropped, except a red warning, which replaces a yellow one. After the last criminal dies no
/// warning shows. One per mission scene.
class UIIngameMessagesHandler : public engine::ExpiringSingleton<UIIngameMessagesHandler>,
                                public MissionMessages {
public:
    engine::Ref<engine::GameObject> yellowMessage;
    engine::Ref<engine::ui::Text> yellowMessageHeading;
    engine::Ref<engine::ui::Text> yellowMessageContent;
    engine::Ref<engine::GameObject> redMessage;
    engine::Ref<engine::ui::Text> redMessageHeading;
    engine::Ref<engine::ui::Text> redMessageContent;
    engine::Ref<engine::ui::Text> headShotMessage;
    /// Holds a text named "Text" that fades in and out.
    engine::Ref<engine::GameObject> reloadMessage;
    /// Full-screen image.
    engine::Ref<engine::ui::Image> bloodFx;
    /// Spare tuning value.
    float moveSpeed = 300.0f;

    /// Routines, started by the caller on its own object.
    engine::Routine showYellowMessageForTime(std::string heading, std::string content, float time) override;
    engine::Routine showRedMessageForTime(std::string heading, std::string content, float time);
    engine::Routine showHeadShotMessage() override;
    engine::Routine showReloadMessage() override;
    void showBloodEffect() override;

    bool isYellowShowing() const;
    bool isRedShowing() const;

protected:
    void start() override;

private:
    /// No warning shows once every criminal of the mission is dead.
    static bool allCriminalsDead();
    engine::ui::Text* reloadText() const;
    engine::Routine hideAfter(engine::Ref<engine::GameObject> message, float time, const int& showings,
                              int showing);
    engine::Routine fadeReloadAfter(engine::Ref<engine::ui::Text> label, int showing);

    // Each showing counts up, so a warning's timer only hides the showing it belongs to.
    int m_yellowShowing = 0;
    int m_redShowing = 0;
    int m_reloadShowing = 0;
};

}  // namespace game
