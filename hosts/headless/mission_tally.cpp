/*
 * Counts fallen enemies from two sources: the driving rules' own counter and the characters in the
 * registry that are dead. Either source may be absent and then adds nothing, so the count also
 * works in missions without driving.
 */
#include "hosts/headless/mission_tally.h"

#include "engine/core/ref.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_npc.h"
#include "game/driving/driving_game_controller.h"

namespace hosts {

bool isDown(const game::AS_BulletHiter& character) {
    if (const auto* npc = dynamic_cast<const game::NPC*>(&character)) {
        return npc->isDead;
    }
    // Both character types carry their own isDead, hence a cast for each; a character of neither
    // type counts as standing.
    if (const auto* zombie = dynamic_cast<const game::ZombieNPC*>(&character)) {
        return zombie->isDead;
    }
    return false;
}

std::vector<game::AS_BulletHiter*> enemies(const game::GlobalNPCHolder& registry) {
    std::vector<game::AS_BulletHiter*> all;
    for (game::NPC* criminal : registry.getAllCriminals()) {
        all.push_back(criminal);
    }
    for (const engine::Ref<game::ZombieNPC>& zombie : registry.allZombies) {
        // References in the registry can be empty, and callers dereference what they get.
        if (zombie) {
            all.push_back(zombie.get());
        }
    }
    return all;
}

int enemiesDown() {
    int down = 0;
    if (const game::DrivingGameController* rules = game::DrivingGameController::Instance()) {
        down += rules->totalZombiesKilled;
    }
    if (const game::GlobalNPCHolder* registry = game::GlobalNPCHolder::Instance()) {
        for (const game::AS_BulletHiter* enemy : enemies(*registry)) {
            // With 3 zombies run down and 2 of 5 registered enemies dead, the result is 5.
            down += isDown(*enemy) ? 1 : 0;
        }
    }
    return down;
}

}  // namespace hosts
