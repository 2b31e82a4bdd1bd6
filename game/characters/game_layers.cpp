/*
 * Enters the game's "dummy" layer in the engine's layer table.
 */
#include "game/characters/game_layers.h"

#include "engine/core/layers.h"

namespace game {

void GameLayers::define() {
    engine::Layers::define(kDummy, kDummyName);
}

}  // namespace game
