/*
 * Builds the list of unlocked side missions and tracks the chosen one. Init replaces the cells
 * with copies of a template, each reporting its toggle to SideMissionBtnPressed, which fills the
 * info panel, stores the choice and sets it as the controller's level. Once the side-missions
 * tutorial is done, onEnable chooses the first cell by itself; until then the player has to
 * choose.
 */
#include "game/menus/side_missions_list_ui.h"

#include "engine/core/engine.h"
#include "game/data/global_data_handler.h"
#include "game/menus/main_menu_canvas_tutorial_ui.h"
#include "game/menus/missions_menu_ui.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

// A missing tutorial object or step counts as done, so the automatic choice also works without
// one.
bool sideTutorialDone() {
    const MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get();
    return tutorial == nullptr || !tutorial->sideMissionsTutorial ||
           tutorial->sideMissionsTutorial->IsTutorialDone();
}

}  // namespace

void SideMissionsListUi::Init() {
    for (const engine::Ref<SideMissionCellUi>& cell : m_cells) {
        if (cell) {
            engine::Engine::current().destroy(cell->gameObject());
        }
    }
    // The references and the old choice go with the destroyed cells, so a mission of the previous
    // region can't remain selected here.
    m_cells.clear();
    firstSideMission = nullptr;
    selectedMeta = nullptr;
    const SideMissionCellUi* prefab = cellTemplate.get();
    engine::ui::ScrollRect* scroll = scrollRect.get();
    if (prefab == nullptr) {
        return;
    }
    // Without a scroll view that has content, the copies become siblings of the template.
    engine::Transform* content = scroll != nullptr && scroll->content() != nullptr
                                     ? &scroll->content()->transform()
                                     : prefab->transform().parent();
    const auto missions = GlobalDataHandler::Instance()->GetAllLevelsForRegionAndMissionTypeAndState(
        MissionsMenuUI::m_regionNumber, LevelTypeEnum::SideMissions, LevelLockState::Unlocked);
    const engine::Ref<SideMissionsListUi> self(this);
    int number = 0;
    for (const std::shared_ptr<LevelMeta>& meta : missions) {
        engine::GameObject& copy = engine::Engine::current().instantiate(prefab->gameObject(), content);
        copy.setName("Side Mission " + std::to_string(number + 1));
        // The copy is switched on explicitly, so the template itself can stay inactive in the
        // scene.
        copy.setActive(true);
        SideMissionCellUi* cell = copy.getComponent<SideMissionCellUi>();
        cell->InitCell(meta, number, [self](bool isOn, std::shared_ptr<LevelMeta> chosen) {
            if (self) {
                self->SideMissionBtnPressed(isOn, std::move(chosen));
            }
        });
        if (engine::ui::Toggle* toggle = cell->toggleButton.get()) {
            toggle->setGroup(toggleGroup.get());
            if (!sideTutorialDone()) {
                // Cleared silently while the tutorial is pending, so no cell starts out chosen and
                // no choice is reported.
                toggle->setIsOnWithoutNotify(false);
            }
        }
        if (number == 0) {
            firstSideMission = &copy;
        }
        m_cells.emplace_back(cell);
        ++number;
    }
    // A list already on screen gets no new enable event after a rebuild, so the first cell is
    // chosen from here.
    if (gameObject().activeInHierarchy()) {
        onEnable();
    }
}

void SideMissionsListUi::onEnable() {
    if (!sideTutorialDone() || m_cells.empty() || !m_cells.front()) {
        return;
    }
    if (engine::ui::Toggle* first = m_cells.front()->toggleButton.get()) {
        // Switching it off first makes sure the change is heard even when the cell was already on.
        first->setIsOnWithoutNotify(false);
        // This notifies the cell's listener, which leads back to SideMissionBtnPressed, so panel
        // and level follow as for a player's tap.
        first->setIsOn(true);
    }
}

void SideMissionsListUi::SideMissionBtnPressed(bool isOn, std::shared_ptr<LevelMeta> meta) {
    // A cell switching off is ignored: the previous choice stays until another cell switches on.
    if (!isOn) {
        return;
    }
    if (SideMissionInfoPanel* panel = sideMissionInfoPanel.get()) {
        panel->Init(meta);
    }
    selectedMeta = meta;
    // The last use of meta, so it can be moved; the panel and selectedMeta took their copies
    // above.
    GlobalGameController::Instance()->SetThisLevel(std::move(meta));
}

}  // namespace game
