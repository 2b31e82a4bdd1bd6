/*
 * Builds a region's row of mission buttons, lays it out and scrolls to the mission to play.
 * InitRegionalButtons picks the regional or the player-made build; both spawn buttons into
 * m_allMissionButtons and end in ArrangeAllMissionButtons, which places them, draws the line and
 * starts the scroll. The order of that list is the order on screen and along the line. Each
 * button's lockState, set when it is spawned, later decides which one gets the arrow and which one
 * a tutorial points at.
 */
#include "game/menus/mission_menu_region_ui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "game/data/custom_missions.h"
#include "game/data/global_data_handler.h"
#include "game/data/utilities.h"
#include "game/menus/missions_menu_ui.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

/// Gap between two buttons, and the margin before the first, in canvas units.
constexpr float kGap = 50.0f;
constexpr float kMargin = 50.0f;

// Layout code dereferences the result without a test, so every button template needs a
// RectTransform.
engine::ui::RectTransform* rectOf(const engine::Component& component) {
    return component.gameObject().getComponent<engine::ui::RectTransform>();
}

}  // namespace

void MissionMenuRegionUi::InitRegionalButtons(int region, MissionsMenuUI& menuUi) {
    // The menu reference has to be set before spawning, because each button's press handler takes
    // its own copy of it.
    m_missionsMenuUi = &menuUi;
    if (customMissions) {
        regionNumber = region;
        SpawnCustomMissionButtons();
    } else {
        SpawnAllMissionButtons(region, LevelTypeEnum::MainMissions);
    }
}

// Copies the template under the scroll content, or under this object when there is no scroll view,
// and appends it to the list. The prefab must not be null; callers test it first.
MissionButtons* MissionMenuRegionUi::spawnButton(const MissionButtons* prefab, std::size_t position,
                                                 LevelLockState state) {
    engine::ui::ScrollRect* scroll = missionsButtonScrollView.get();
    engine::Transform* content =
        scroll != nullptr && scroll->content() != nullptr ? &scroll->content()->transform() : &transform();
    engine::GameObject& copy = engine::Engine::current().instantiate(prefab->gameObject(), content);
    copy.setName("Mission " + std::to_string(position + 1));
    // The copy is switched on explicitly, so the template itself may be kept inactive in the
    // scene.
    copy.setActive(true);
    MissionButtons* button = copy.getComponent<MissionButtons>();
    button->lockState = state;
    button->DisableArrowSigns();
    m_allMissionButtons.emplace_back(button);
    return button;
}

void MissionMenuRegionUi::SpawnCustomMissionButtons() {
    const CustomMissionSet& installed = CustomMissions::installed();
    const engine::Ref<MissionsMenuUI> menu = m_missionsMenuUi;
    if (const MissionButtons* ready = currentButtonTemplate.get()) {
        for (const CustomMission& mission : installed.missions) {
            // The list size serves as the position, so numbering runs on from playable to broken
            // missions: after three playable ones, the first broken one has position 3 and reads
            // "04".
            const std::size_t position = m_allMissionButtons.size();
            MissionButtons* button = spawnButton(ready, position, LevelLockState::Unlocked);
            button->InitCustomMission(mission.meta, static_cast<int>(position));
            button->onButtonPressed = [menu](std::shared_ptr<LevelMeta> meta) {
                if (MissionsMenuUI* screen = menu.get()) {
                    screen->MainMissionsButtonPressed(std::move(meta));
                }
            };
        }
    }
    if (const MissionButtons* locked = lockedButtonTemplate.get()) {
        for (const BrokenCustomMission& broken : installed.broken) {
            const std::size_t position = m_allMissionButtons.size();
            MissionButtons* button = spawnButton(locked, position, LevelLockState::Locked);
            button->InitBrokenMission(broken.key, static_cast<int>(position));
            // The key and problem are copied into the handler, since a broken button has no
            // mission to pass on.
            button->onButtonPressed = [menu, broken](const std::shared_ptr<LevelMeta>&) {
                if (MissionsMenuUI* screen = menu.get()) {
                    screen->BrokenMissionPressed(broken.key, broken.problem);
                }
            };
        }
    }
    // Set even when no button was spawned. The screen tests it before building, and a second build
    // would append another set of buttons to the list.
    m_built = true;
    ArrangeAllMissionButtons();
}

void MissionMenuRegionUi::SpawnAllMissionButtons(int region, LevelTypeEnum typeOfMissions) {
    regionNumber = region;
    GlobalDataHandler& data = *GlobalDataHandler::Instance();
    const int total = data.GetTotalNumberOfPlistLevels(typeOfMissions, region);
    // A region without saved progress has no current mission: every button is locked.
    const auto highest = data.GetHighestUnlockedMissionModelForRegionAndType(region, typeOfMissions);
    const int current = highest ? highest->LevelInfo().levelNumber : -1;
    // With five levels and level 2 the highest open one, levels 0 and 1 use the cleared template,
    // 2 the current one, and 3 and 4 the locked one. A level whose template is missing is left out
    // of the chain.
    for (int i = 0; i < total; ++i) {
        const MissionButtons* prefab = i < current    ? clearedButtonTemplate.get()
                                       : i == current ? currentButtonTemplate.get()
                                                      : lockedButtonTemplate.get();
        if (prefab == nullptr) {
            continue;
        }
        MissionButtons* button = spawnButton(prefab, static_cast<std::size_t>(i),
                                             i < current    ? LevelLockState::Cleared
                                             : i == current ? LevelLockState::Unlocked
                                                            : LevelLockState::Locked);
        button->InitMission(
            data.getLevelForKey(Utilities::GetLevelKeyForRegionTypeAndMissions(region, typeOfMissions, i)));
        const engine::Ref<MissionsMenuUI> menu = m_missionsMenuUi;
        button->onButtonPressed = [menu](std::shared_ptr<LevelMeta> meta) {
            if (MissionsMenuUI* screen = menu.get()) {
                screen->MainMissionsButtonPressed(std::move(meta));
            }
        };
    }
    m_built = true;
    ArrangeAllMissionButtons();
}

void MissionMenuRegionUi::ArrangeAllMissionButtons() {
    engine::ui::ScrollRect* scroll = missionsButtonScrollView.get();
    if (m_allMissionButtons.empty() || scroll == nullptr || scroll->content() == nullptr) {
        return;
    }
    // The first button's size stands for all of them, so the templates are expected to share one
    // size.
    engine::ui::RectTransform& first = *rectOf(*m_allMissionButtons.front());
    const float w = first.rect().width();
    const float h = first.rect().height();
    const float v = scroll->viewport().rect().height();
    const auto count = static_cast<float>(m_allMissionButtons.size());
    engine::ui::RectTransform& content = *scroll->content();
    // For three buttons 200 wide this gives 3 * 50 + 2 * 50 + 600 = 850. The content must be this
    // wide before the line is placed and the scroll worked out, as both read its width.
    content.setSizeDelta({count * kGap + 2.0f * kMargin + w * count, content.sizeDelta().y});
    for (std::size_t i = 0; i < m_allMissionButtons.size(); ++i) {
        engine::ui::RectTransform& rect = *rectOf(*m_allMissionButtons[i]);
        const auto at = static_cast<float>(i);
        // Anchoring to the bottom left corner makes the position below count from there. With
        // width 200, the third button gets x = 400 + 100 + 50 + 100 = 650. The maximum in the y
        // range keeps it valid when the view is lower than a button: both ends become h / 2.
        rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // Each build zigzags anew between the view's top and bottom.
        const float y = engine::Random::range(h / 2.0f, std::max(h / 2.0f, v - h / 2.0f));
        rect.setAnchoredPosition({w * at + w / 2.0f + kMargin + kGap * at, y});
    }
    // Both calls read the buttons' positions, so they come after the loop.
    RenderConnectingLine();
    AutoScrollToCell();
}

void MissionMenuRegionUi::RenderConnectingLine() {
    engine::ui::UiLine* line = uiLineRenderer.get();
    engine::ui::ScrollRect* scroll = missionsButtonScrollView.get();
    if (line == nullptr || scroll == nullptr || scroll->content() == nullptr) {
        return;
    }
    std::vector<glm::vec2> points;
    for (const engine::Ref<MissionButtons>& button : m_allMissionButtons) {
        if (button) {
            points.push_back(button->GetLineRendererConnectPosition());
        }
    }
    line->setPoints(std::move(points));
    // The points are the buttons' positions from the content's pivot; the line is put with its own
    // origin on that pivot, so both share one frame whatever pivot the content has.
    const engine::ui::RectTransform& content = *scroll->content();
    // With the line anchored at the content's centre, the offset is the pivot's distance from that
    // centre: a pivot of x = 0 in a content 1000 wide gives (0 - 0.5) * 1000 = -500, the left
    // edge.
    const engine::ui::Rect area = content.rect();
    if (auto* rect = line->gameObject().getComponent<engine::ui::RectTransform>()) {
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setPivot({0.5f, 0.5f});
        rect->setAnchoredPosition((content.pivot() - glm::vec2(0.5f)) *
                                  glm::vec2(area.width(), area.height()));
    }
}

void MissionMenuRegionUi::AutoScrollToCell() {
    // All arrows go off first, so that one left on by an earlier press does not stay lit beside
    // the new one.
    DisableAllArrowSigns();
    float target = 0.0f;
    // Stops at the first unlocked button. If there is none, as in a chain of broken missions, the
    // controller's level is not touched and the view scrolls to the start.
    for (const engine::Ref<MissionButtons>& button : m_allMissionButtons) {
        if (!button || button->lockState != LevelLockState::Unlocked) {
            continue;
        }
        const engine::ui::RectTransform& rect = *rectOf(*button);
        // Aims one and a half button widths before the button, so that it does not sit at the very
        // edge of the view.
        target = rect.localPosition().x - 1.5f * rect.rect().width();
        button->EnableArrowSign();
        GlobalGameController::Instance()->SetThisLevel(button->levelMeta());
        break;
    }
    engine::ui::ScrollRect* scroll = missionsButtonScrollView.get();
    if (scroll == nullptr || scroll->content() == nullptr) {
        return;
    }
    const float width = scroll->content()->rect().width();
    // A button at x 650, 200 wide, in a content of 1350 gives (650 - 300) / 1350, about 0.26.
    // Early buttons give a negative target, which is clamped to 0, and an empty width skips the
    // division.
    const float position = width > 0.0f ? std::clamp(target / width, 0.0f, 1.0f) : 0.0f;
    // The scroll lasts two seconds, so a new call can come while the last one runs; without this,
    // two tweens would pull at the same position.
    engine::tween::killTweensOf(*scroll);
    engine::tween::horizontalNormalizedPos(*scroll, position, kScrollSeconds)
        .setEase(engine::tween::Ease::InOutSine)
        .setTarget(*scroll);
}

void MissionMenuRegionUi::onEnable() {
    // The list is empty until the chain is built, and the build does its own scroll; this serves
    // later activations.
    if (!m_allMissionButtons.empty()) {
        AutoScrollToCell();
    }
}

void MissionMenuRegionUi::DisableAllArrowSigns() {
    for (const engine::Ref<MissionButtons>& button : m_allMissionButtons) {
        if (button) {
            button->DisableArrowSigns();
        }
    }
}

// Gives up at the first button in that state: if it has no tutorial step, the result is null even
// when a later button has one.
TutorialAsset* MissionMenuRegionUi::firstButtonIn(LevelLockState state) const {
    for (const engine::Ref<MissionButtons>& button : m_allMissionButtons) {
        if (button && button->lockState == state) {
            return button->tutorialTarget.get();
        }
    }
    return nullptr;
}

TutorialAsset* MissionMenuRegionUi::GetFirstGreenButton() const {
    return firstButtonIn(LevelLockState::Unlocked);
}

TutorialAsset* MissionMenuRegionUi::GetFirstGreyButton() const {
    return firstButtonIn(LevelLockState::Locked);
}

TutorialAsset* MissionMenuRegionUi::GetFirstBlueButton() const {
    return firstButtonIn(LevelLockState::Cleared);
}

}  // namespace game
