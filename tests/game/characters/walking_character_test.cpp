/*
 * Checks that people and zombies pick their visible body model by the same rule, although each
 * keeps its own list. Every case gives both the same fixed index, calls their model choice
 * directly without running a frame, and compares the models left active and the warnings logged.
 */
#include "game/characters/walking_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_npc.h"

namespace {

// The body models shown among `models`, by index.
std::vector<int> shownModels(const std::vector<engine::Ref<engine::GameObject>>& models) {
    // Indices come out in ascending order, so the result can be compared directly with a case's
    // list.
    std::vector<int> shown;
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i]->activeSelf()) {
            shown.push_back(static_cast<int>(i));
        }
    }
    return shown;
}

std::vector<engine::Ref<engine::GameObject>> hiddenModels(engine::Engine& engine, const std::string& name) {
    std::vector<engine::Ref<engine::GameObject>> models;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& model = engine.createObject(name + "Model" + std::to_string(i));
        // All models start hidden, so one found active later was switched on by the call under
        // test.
        model.setActive(false);
        models.emplace_back(&model);
    }
    return models;
}

}  // namespace

TEST(WalkingCharacter, people_and_zombies_show_their_fixed_body_model_and_warn_of_an_index_naming_none) {
    struct Case {
        int fixedIndex;
        std::vector<int> shown;
        bool warns;
    };
    // With three models the valid indices are 0 to 2; 3 is the first past the end and -1 lies
    // below the start. Both must show nothing and warn.
    for (const Case& c : {Case{2, {2}, false}, Case{0, {0}, false}, Case{3, {}, true}, Case{-1, {}, true}}) {
        engine::Engine engine;
        game::NPC& person = engine.createObject("Person").addComponent<game::NPC>();
        person.citizens = hiddenModels(engine, "Person");
        game::ZombieNPC& zombie = engine.createObject("Zombie").addComponent<game::ZombieNPC>();
        zombie.zombies = hiddenModels(engine, "Zombie");
        person.fixedNpcModelIndex = zombie.fixedNpcModelIndex = c.fixedIndex;

        // Capturing starts after the setup, just ahead of the two calls.
        engine::LogCapture log;
        person.asignCorrectModel();
        zombie.asignCorrectModel();
        EXPECT_EQ(shownModels(person.citizens), c.shown) << c.fixedIndex;
        EXPECT_EQ(shownModels(zombie.zombies), c.shown) << c.fixedIndex;
        // The warning starts with the object's name, which tells the person's from the zombie's.
        const std::string missing = " has no body model " + std::to_string(c.fixedIndex);
        EXPECT_EQ(log.has(engine::LogLevel::Warning, "Person" + missing), c.warns) << c.fixedIndex;
        EXPECT_EQ(log.has(engine::LogLevel::Warning, "Zombie" + missing), c.warns) << c.fixedIndex;
    }
}
