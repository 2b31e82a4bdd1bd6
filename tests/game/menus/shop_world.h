#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/plist_codec.h"
#include "game/data/global_data_handler.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/setup/game_setup.h"
#include "tests/game/menus/menus_world.h"

namespace game::testing {

/// A booted game (fresh save) in the main menu, with a shop window opened as its button opens it.
class ShopWorld : public MenusWorld {
public:
    ShopWorld() { registerGameComponents(engine::content::ComponentRegistry::instance()); }

    /// Boots, loads the main menu and runs the navigator's operation that opens a window; false when
    /// any of it fails.
    bool open(const std::string& operation) {
        if (!boot() || !engine.loadScene("MainMenu")) {
            return false;
        }
        host.runFrames(1);
        MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
        if (navigator == nullptr || !navigator->runOperation(operation)) {
            return false;
        }
        host.runFrames(1);
        return true;
    }

    /// An object of the main menu by its path, shown or not.
    engine::GameObject& at(const std::string& path) {
        const std::string_view fromRoot = std::string_view(path).substr(path.starts_with('/') ? 1 : 0);
        engine::GameObject* object = engine.activeScene().find(fromRoot);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    template <class T>
    T& component(const std::string& path) {
        T* found = at(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    /// The saved state as the file on disk holds it now.
    engine::io::Hashtable savedFile() const {
        engine::io::Hashtable table;
        EXPECT_TRUE(engine::io::PlistCodec::parseFile(GlobalDataHandler::Instance()->gameStatePath(), table));
        return table;
    }
    /// Sets a currency to an amount through the controller's own rule.
    void setMoney(int amount) { controller().setMoney(amount - controller().getMoney()); }
    void setGold(int amount) { controller().setGold(amount - controller().getGold()); }
};

}  // namespace game::testing
