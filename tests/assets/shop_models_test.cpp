/*
 * Checks the shop's rifle and car models against the game's data and against what is used in play.
 * The fixture installs the shipped content on an engine with component types registered and fills
 * a GameDataStore from StaticData.plist; no frames are stepped, so the tests look at models as
 * they stand after instantiation. place() instantiates a template by name, and the tests then
 * follow fixed child paths and names, so renaming a piece in a template can break them. Upgrade
 * counts, piece visibility, barrel and scope lengths, muzzle flash position and car parts are
 * compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/resources.h"
#include "engine/content/template_asset.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/setup/engine_setup.h"
#include "game/data/game_data_store.h"
#include "game/gameplay/gun_visual_upgrader.h"
#include "game/setup/game_setup.h"

using engine::GameObject;

namespace {

/// The shipped content on a bare engine, with the game's components registered.
class ShopModels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsoleEnabled(false);
        auto& registry = engine::content::ComponentRegistry::instance();
        engine::registerEngineComponents(registry);
        game::registerGameComponents(registry);
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        std::string text;
        ASSERT_TRUE(readText(std::string(STILLSHOT_ASSETS) + "/StaticData.plist", text));
        store.parseStaticSections(game::GameDataStore::readStaticDocument(text));
    }
    static bool readText(const std::string& path, std::string& out);

    GameObject& place(const std::string& name) {
        GameObject* made = engine::content::Templates::instantiate(name);
        EXPECT_NE(made, nullptr) << name;
        return *made;
    }

    engine::Engine engine;
    game::GameDataStore store;
};

bool ShopModels::readText(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set and no end-of-file bit, so both tests
    // are false and SetUp() stops. An empty file still counts as read.
    return file.good() || file.eof();
}

// The order carries meaning: index n goes with the sniper node numbered n + 1, and barrel and
// scope must grow from one entry to the next. Seal570 at index 4 is sniper5.
const char* const kRifles[] = {"M24", "SV-98", "Barrett-88", "Fury07", "Seal570", "Thunder2000", "Blaze A80"};

/// The names of a rifle's own pieces under its "sniper<n>", its silhouette in words.
std::set<std::string> pieceNames(const engine::Transform& sniper) {
    std::set<std::string> names;
    for (int i = 0; i < sniper.childCount(); ++i) {
        names.insert(sniper.child(i).gameObject().name());
    }
    return names;
}

// Reads the length from the local y scale, a cylinder of scale 1 being 2 units long: a scale of
// 0.6 gives 1.2.
float lengthAlongZ(const engine::Transform& cylinder) {
    return cylinder.localScale().y * 2.0f;
}

TEST_F(ShopModels, every_rifle_is_built_from_its_own_figures_with_a_piece_per_upgrade_level) {
    // A set of sets drops duplicates, so it reaches 7 only if no two rifles have the same piece
    // names.
    std::set<std::set<std::string>> silhouettes;
    float previousBarrel = 0.0f;
    float previousScope = 0.0f;
    for (int n = 0; n < 7; ++n) {
        const std::string key = kRifles[n];
        SCOPED_TRACE(key);
        const auto model = store.allWeapons().at(key);
        GameObject& rifle = place("Rifle_" + key);
        auto* upgrader = rifle.getComponent<game::GunVisualUpgrader>();
        ASSERT_NE(upgrader, nullptr);
        EXPECT_EQ(upgrader->gunKey, key);
        using T = game::Utilities::UpgradeType;
        // One piece more than there are upgrades, because the rifle without upgrades has a base
        // piece too: 3 muzzle upgrades need 4 pieces.
        EXPECT_EQ(upgrader->muzzleUpgrades.size(), model->howManyUpgradesOfThisType(T::Muzzle) + 1u);
        EXPECT_EQ(upgrader->scopeUpgrades.size(), model->howManyUpgradesOfThisType(T::Scope) + 1u);
        EXPECT_EQ(upgrader->magazineUpgrades.size(), model->howManyUpgradesOfThisType(T::Clip) + 1u);
        for (const auto* list :
             {&upgrader->muzzleUpgrades, &upgrader->scopeUpgrades, &upgrader->magazineUpgrades}) {
            for (std::size_t level = 0; level < list->size(); ++level) {
                ASSERT_TRUE((*list)[level]);
                EXPECT_EQ((*list)[level]->activeSelf(), level == 0) << "only the base piece shows at first";
            }
        }
        // The pieces the upgrade screen frames, under the rifle's number.
        const std::string sniperPath = "player_weapon/sniper" + std::to_string(n + 1);
        engine::Transform* sniper = rifle.transform().find(sniperPath);
        ASSERT_NE(sniper, nullptr);
        for (const char* piece : {"body", "bullet_case", "trigger", "muzzle_brakes/muzzle_brake1",
                                  "scopes/scope1", "magazines/magazine1"}) {
            EXPECT_NE(sniper->find(piece), nullptr) << piece;
        }
        // A longer range takes a longer barrel, a higher zoom a longer scope.
        const float barrel = lengthAlongZ(*sniper->find("barrel"));
        const float scope = lengthAlongZ(*sniper->find("scopes/scope1/tube"));
        // Strictly longer than the rifle before; the start values of 0 let the first rifle pass
        // with any positive length.
        EXPECT_GT(barrel, previousBarrel);
        EXPECT_GT(scope, previousScope);
        previousBarrel = barrel;
        previousScope = scope;
        silhouettes.insert(pieceNames(*sniper));
    }
    EXPECT_EQ(silhouettes.size(), 7u) << "each rifle has a stock and fittings of its own";
}

TEST_F(ShopModels, a_rifle_model_shows_the_pieces_of_its_bought_levels) {
    GameObject& rifle = place("Rifle_Seal570");
    auto* upgrader = rifle.getComponent<game::GunVisualUpgrader>();
    game::WeaponUpgradeStatus status;
    // Level 0 is the base piece numbered 1, so a bought level n shows piece n + 1: barrel 3 shows
    // muzzle_brake4, scope 5 shows scope6, clip 4 shows magazine5.
    status.barrelUpgrade = 3;
    status.scopeUpgrade = 5;
    status.clipUpgrade = 4;
    upgrader->updateGunWithUpgrades(status);
    const std::string at = "player_weapon/sniper5/";
    for (int level = 1; level <= 6; ++level) {
        // Comparing with level == 4 also requires the five other muzzle pieces to be hidden, so
        // earlier levels don't stay visible beneath the new one.
        EXPECT_EQ(rifle.transform()
                      .find(at + "muzzle_brakes/muzzle_brake" + std::to_string(level))
                      ->gameObject()
                      .activeSelf(),
                  level == 4);
        EXPECT_EQ(
            rifle.transform().find(at + "scopes/scope" + std::to_string(level))->gameObject().activeSelf(),
            level == 6);
    }
    EXPECT_TRUE(rifle.transform().find(at + "magazines/magazine5")->gameObject().activeSelf());
}

TEST_F(ShopModels, each_rifle_of_the_players_rig_carries_its_own_model_and_flashes_at_its_own_muzzle) {
    GameObject& rig = place("PlayerRig");
    engine::Transform* rifles = rig.transform().find("Player/FPSCamera/Rifles");
    ASSERT_NE(rifles, nullptr);
    ASSERT_EQ(rifles->childCount(), 7);
    for (int n = 0; n < 7; ++n) {
        engine::Transform& rifle = rifles->child(n);
        const std::string key = rifle.gameObject().name();
        SCOPED_TRACE(key);
        engine::Transform* model = rifle.find("Model");
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->gameObject().getComponent<game::GunVisualUpgrader>()->gunKey, key);
        // The child's place in the rig decides the number, so child n must hold the model whose
        // node is sniper n + 1.
        engine::Transform* barrel = model->find("player_weapon/sniper" + std::to_string(n + 1) + "/barrel");
        ASSERT_NE(barrel, nullptr);
        // The barrel's position is its middle, so half its length is added to reach the tip: a
        // middle at 0.5 and a length of 0.8 end at 0.9, and the flash must then sit between 0.9
        // and 1.0.
        const float barrelEnd = barrel->localPosition().z + lengthAlongZ(*barrel) / 2.0f;
        const float flash = rifle.find("shoot FX")->localPosition().z;
        EXPECT_GT(flash, barrelEnd);
        EXPECT_LT(flash, barrelEnd + 0.1f);
    }
}

TEST_F(ShopModels, every_car_looks_like_itself_in_the_garage_and_on_the_road) {
    struct Car {
        const char* key;
        const char* model;
    };
    const Car cars[] = {{"sedan", "Sedan"}, {"suv", "SUV"},       {"coupe", "Coupe"},  {"taxi", "Taxi"},
                        {"limo", "Limo"},   {"pickup", "Pickup"}, {"copcar", "CopCar"}};
    std::set<std::set<std::string>> bodies;
    float longest = 0.0f;
    std::string longestKey;
    for (const Car& car : cars) {
        SCOPED_TRACE(car.key);
        GameObject& shown = place(std::string("Car_") + car.key);
        EXPECT_EQ(shown.name(), car.model) << "the carousel finds its models by these names";
        engine::Transform* body = shown.transform().find("Model");
        ASSERT_NE(body, nullptr);
        auto road = engine::content::Resources::load<engine::content::TemplateAsset>(car.key);
        ASSERT_NE(road, nullptr);
        GameObject& driven = road->instantiate();
        std::set<std::string> garageParts;
        std::set<std::string> roadParts;
        for (int i = 0; i < body->childCount(); ++i) {
            garageParts.insert(body->child(i).gameObject().name());
        }
        // The driven car also carries the invisible trigger volumes the driving rules look for.
        for (int i = 0; i < driven.transform().childCount(); ++i) {
            GameObject& part = driven.transform().child(i).gameObject();
            // A part joins the comparison when a MeshRenderer is found in it, which leaves the
            // trigger volumes out.
            if (!part.getComponentsInChildren<engine::scene::MeshRenderer>(true).empty()) {
                roadParts.insert(part.name());
            }
        }
        EXPECT_EQ(garageParts, roadParts) << "the garage shows the car that is driven";
        // Holds both ways: the light bar must be on the copcar and must be missing elsewhere. The
        // key is wrapped in std::string because == on two char pointers would compare addresses.
        EXPECT_EQ(garageParts.contains("Light Bar Red"), std::string(car.key) == "copcar");
        bodies.insert(garageParts);
        const float length = body->find("Body")->localScale().z;
        // Strictly greater, so of two equally long cars the one listed earlier is kept.
        if (length > longest) {
            longest = length;
            longestKey = car.key;
        }
    }
    EXPECT_EQ(longestKey, "limo");
    EXPECT_EQ(bodies.size(), 6u) << "only the sedan and the limo share their parts; they differ in length";
}

}  // namespace
