/*
 * Fills one mission button's texts and passes its presses on. One of three Init methods sets the
 * mission and the texts: InitCustomMission builds on InitMission, while InitBrokenMission works
 * without a mission. A click reaches ButtonPressed, which hands the stored mission to
 * onButtonPressed, and the arrow and any tutorial step follow from there. Text, arrow and circle
 * references may be empty, and each is tested before use.
 */
#include "game/menus/mission_buttons.h"

#include <fmt/format.h>

#include "game/data/global_data_handler.h"

namespace game {

void MissionButtons::awake() {
    if (!m_btn) {
        m_btn = getComponent<engine::ui::Button>();
    }
    if (engine::ui::Button* button = m_btn.get()) {
        // The handler holds a Ref and tests it at each press, so a click arriving after the
        // component has gone does nothing.
        const engine::Ref<MissionButtons> self(this);
        button->onClick.add([self] {
            if (self) {
                self->ButtonPressed();
            }
        });
    }
}

void MissionButtons::InitMission(std::shared_ptr<::game::LevelMeta> metaOfLevel) {
    m_levelMeta = std::move(metaOfLevel);
    if (!m_levelMeta) {
        return;
    }
    // Level numbers count from 0 but show from 1, so levelNumber 4 reads "05".
    const LevelInfo info = m_levelMeta->LevelInfo();
    const LevelRewards rewards = m_levelMeta->LevelRewards();
    if (engine::ui::Text* number = levelNum.get()) {
        number->setText(fmt::format("{:02}", info.levelNumber + 1));
    }
    if (engine::ui::Text* state = bottomTextLine.get()) {
        const auto highest = GlobalDataHandler::Instance()->GetHighestUnlockedMissionModelForRegionAndType(
            info.regionNumber, info.levelType);
        // If the highest open level is 3, level 2 reads CLEARED, 3 UNLOCKED and 4 LOCKED. Without
        // one, -1 lies below every level number from 0 up, so all read LOCKED.
        const int current = highest ? highest->LevelInfo().levelNumber : -1;
        state->setText(info.levelNumber < current    ? "CLEARED"
                       : info.levelNumber == current ? "UNLOCKED"
                                                     : "LOCKED");
    }
    if (engine::ui::Text* money = sideMainTextLine.get()) {
        money->setText(rewards.levelMoneyReward ? std::to_string(*rewards.levelMoneyReward) : std::string());
    }
    if (engine::ui::Text* xp = sideLowerTextLine.get()) {
        xp->setText(rewards.levelXpReward ? fmt::format("{:02}XP", *rewards.levelXpReward)
                                          : std::string("0XP"));
    }
}

void MissionButtons::InitCustomMission(std::shared_ptr<::game::LevelMeta> metaOfLevel, int position) {
    // InitMission must run first: it also writes a number and a state, which the chain position
    // and READY then replace.
    InitMission(std::move(metaOfLevel));
    if (engine::ui::Text* number = levelNum.get()) {
        number->setText(fmt::format("{:02}", position + 1));
    }
    if (engine::ui::Text* state = bottomTextLine.get()) {
        state->setText("READY");
    }
}

void MissionButtons::InitBrokenMission(const std::string& key, int position) {
    // With no mission stored, a press passes null to the callback and leaves the arrow off.
    m_levelMeta.reset();
    if (engine::ui::Text* number = levelNum.get()) {
        number->setText(fmt::format("{:02}", position + 1));
    }
    if (engine::ui::Text* state = bottomTextLine.get()) {
        state->setText("BROKEN");
    }
    if (engine::ui::Text* name = sideMainTextLine.get()) {
        name->setText(key);
    }
    if (engine::ui::Text* xp = sideLowerTextLine.get()) {
        xp->setText(std::string());
    }
}

void MissionButtons::ButtonPressed() {
    // The callback has to come before the arrow: the missions screen answers it by switching off
    // all the chain's arrows, which would wipe this one if it were already lit.
    if (onButtonPressed) {
        onButtonPressed(m_levelMeta);
    }
    // The arrow marks the mission to play; a button without one never becomes it.
    if (m_levelMeta) {
        EnableArrowSign();
    }
    // While the menu tutorial shows this button, pressing it is the step's event.
    if (TutorialAsset* step = tutorialTarget.get(); step != nullptr && step->m_stepFinished) {
        step->ExecuteEvent();
    }
}

void MissionButtons::EnableArrowSign() {
    if (engine::GameObject* arrow = arrowSign.get()) {
        arrow->setActive(true);
    }
}

void MissionButtons::DisableArrowSigns() {
    if (engine::GameObject* arrow = arrowSign.get()) {
        arrow->setActive(false);
    }
}

glm::vec2 MissionButtons::GetLineRendererConnectPosition() const {
    // The circle's position counts from the button, so adding both gives a point in the frame of
    // the button's parent: a button at (150, 200) with its circle at (0, -80) gives (150, 120).
    const auto* own = gameObject().getComponent<engine::ui::RectTransform>();
    glm::vec2 point = own != nullptr ? own->localPosition() : glm::vec2(0.0f);
    if (const engine::ui::RectTransform* circle = bottomCircle.get()) {
        point += circle->localPosition();
    }
    return point;
}

}  // namespace game
