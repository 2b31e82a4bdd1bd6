/*
 * Supplies the fallback link used until a mission installs its own: it reports an unfinished
 * mission and ignores warnings and damage. Only the scope camera is really looked up in the scene.
 */
#include "game/characters/combat_link.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/camera.h"

namespace game {

namespace {

class NoCombat : public CombatLink {
public:
    bool isGameFinished() const override { return false; }
    void showRedMessageForTime(engine::Component&, const std::string&, const std::string&, float) override {}
    void damagePlayer(engine::GameObject&, int) override {}
    engine::Transform* scopeCamera() const override {
        // Engine::current() is reached only once an engine exists; without one the result is
        // nullptr, so callers must check it.
        if (!engine::Engine::exists()) {
            return nullptr;
        }
        if (engine::GameObject* view = engine::Engine::current().find("FPSCamera")) {
            return &view->transform();
        }
        engine::scene::Camera* main = engine::scene::Camera::main();
        return main != nullptr ? &main->transform() : nullptr;
    }
};

}  // namespace

CombatLink& CombatLink::none() {
    static NoCombat s_none;
    return s_none;
}

}  // namespace game
