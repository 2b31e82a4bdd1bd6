/*
 * Tests the garage list, buying and equipping a car, and the repair window. The price rule is
 * checked by itself as a static function; the other tests open the real menu through a ShopWorld
 * and follow a press to the labels, the balance and the saved file. The list keeps the selected
 * car's key, and the garage's buy and equip buttons act on that car, so a test selects before it
 * presses.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/global_data_handler.h"
#include "game/menus/scroll_rect_snap_cs.h"
#include "game/menus/vehicle_menu_features_panel.h"
#include "game/menus/vehicle_rpair_menu.h"
#include "game/menus/vehicle_showcase_ui_rotator.h"
#include "game/menus/vehicles_menu_garage.h"
#include "game/menus/vehicles_menu_garage_scroll_panel_buttons.h"
#include "tests/game/menus/shop_world.h"

namespace game {
namespace {

constexpr const char* kGarage = "/Menu Canvas/Vehicles Menu - Garage";
constexpr const char* kRepair = "/Menu Canvas/Vehicles Menu - Repair";

TEST(VehicleRpairMenu, a_repair_costs_fifteen_a_missing_point_and_never_pays_the_player) {
    struct Case {
        int health;
        int price;
    };
    // The price is 15 times the points missing from 100: health 54 lacks 46, which makes 690.
    // Health is first held between 0 and 100, so 130 costs 0 instead of a negative price that
    // would pay the player, and -20 costs no more than 1500.
    for (const Case& c :
         {Case{54, 690}, Case{100, 0}, Case{0, 1500}, Case{99, 15}, Case{130, 0}, Case{-20, 1500}}) {
        EXPECT_EQ(VehicleRpairMenu::repairPrice(c.health), c.price) << c.health;
    }
}

/// The garage and the repair window of the main menu on a fresh save (the pickup owned and equipped).
class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.open("garageButtonPressed"));
        garage = &world.component<VehiclesMenuGarage>(kGarage);
        list = &world.component<VehiclesMenuGarageScrollPanelButtons>(std::string(kGarage) + "/Garage List");
    }
    std::string text(const std::string& path) { return world.component<engine::ui::Text>(path).text(); }

    testing::ShopWorld world;
    VehiclesMenuGarage* garage = nullptr;
    VehiclesMenuGarageScrollPanelButtons* list = nullptr;
};

TEST_F(GarageTest, the_car_under_the_snap_point_is_the_selected_one_without_a_tap) {
    garage->show();
    world.host.runFrames(2);
    // Pins the starting choice, so that the limo found later is known to come from the drag.
    ASSERT_EQ(list->currentSelectedCarKey, "sedan");
    auto& snap = world.component<ScrollRectSnap_CS>(std::string(kGarage) + "/Garage List");
    // Dragged until the limo (fifth) is under the snap point, then let go.
    snap.StartDrag();
    // The cars lie 300 apart, so the fifth is centred at -1200. Stopping at -1180, 20 short,
    // leaves the snap to close the gap and pick the nearest car.
    snap.panel->setAnchoredPosition({-4.0f * 300.0f + 20.0f, 0.0f});
    world.host.runFrames(2);
    snap.EndDrag();
    // Gives the list time to settle after the release; the carousel and the features must have
    // followed by then.
    world.host.runGameSeconds(1.5f);
    EXPECT_EQ(list->currentSelectedCarKey, "limo");
    EXPECT_EQ(world.component<VehicleShowcaseUIRotator>("/GarageShowcase/VH_HOLDER").currentButtonIndex, 4);
    EXPECT_EQ(text(std::string(kGarage) + "/Features/Speed/Value"), "170mph");
    EXPECT_EQ(text(std::string(kGarage) + "/Features/Acceleration/Value"), "5s") << "11 less the figure";
    EXPECT_TRUE(world.at(std::string(kGarage) + "/MixButton").activeSelf());
}

TEST_F(GarageTest, a_car_is_bought_only_with_the_price_in_hand_and_saved_at_once) {
    garage->show();
    world.host.runFrames(2);
    list->changeSelectedCar("limo", 4);
    // One gold short of the price of 240, to test the boundary from below.
    world.setGold(239);
    garage->buyWithgoldPressed();
    EXPECT_FALSE(world.controller().isCarOwned("limo"));
    world.setGold(240);
    // With 240 gold the car is within reach, but 37999 money is not enough, so the money button
    // must refuse: one currency does not stand in for the other.
    world.setMoney(37999);
    garage->buyButtonPressed();
    EXPECT_FALSE(world.controller().isCarOwned("limo"));
    // Unlike the arsenal, the garage buys on the press itself, with no confirmation to answer. The
    // 240 gold goes down to exactly 0.
    garage->buyWithgoldPressed();
    EXPECT_TRUE(world.controller().isCarOwned("limo"));
    EXPECT_EQ(world.controller().getGold(), 0);
    EXPECT_EQ(world.controller().getMoney(), 37999) << "a gold purchase leaves the money alone";
    garage->buyButtonPressed();
    EXPECT_EQ(world.controller().getMoney(), 37999) << "an owned car is not bought again";
    garage->equipButtonPressed();
    EXPECT_EQ(world.controller().equippedCarKey, "limo");
    const engine::io::Hashtable saved = world.savedFile();
    EXPECT_EQ(saved->at("equippedCar").toString(), "limo");
    EXPECT_EQ(saved->at("gold").toString(), "0");
    EXPECT_TRUE((*saved->at("isBought").get<engine::io::Hashtable>())->contains("limo"));
}

TEST_F(GarageTest, the_repair_window_prices_the_equipped_cars_damage_and_repairs_it_once_paid) {
    auto& repair = world.component<VehicleRpairMenu>(kRepair);
    // The health is stored before the window is shown, because the price is read straight after
    // show() with no frame in between.
    GlobalDataHandler::Instance()->SaveCarHealth("pickup", 54);
    repair.show();
    EXPECT_EQ(text(std::string(kRepair) + "/Repair Panel/Price"), "690");
    EXPECT_FALSE(world.at(std::string(kRepair) + "/Repair Panel/No Repair Needed").activeSelf());
    // One short of 690: neither the health nor the balance may change.
    world.setMoney(689);
    repair.repairButtonPressed();
    EXPECT_EQ(GlobalDataHandler::Instance()->GetCarHealth("pickup"), 54);
    EXPECT_EQ(world.controller().getMoney(), 689);
    // 700 less 690 leaves 10. The price, the notice and the health label must refresh in the open
    // window, as it is not shown again.
    world.setMoney(700);
    repair.repairButtonPressed();
    EXPECT_EQ(world.controller().getMoney(), 10);
    EXPECT_EQ(text(std::string(kRepair) + "/Repair Panel/Price"), "0");
    EXPECT_TRUE(world.at(std::string(kRepair) + "/Repair Panel/No Repair Needed").activeSelf());
    EXPECT_EQ(text(std::string(kRepair) + "/Features/Health"), "100%");
    // Read straight after the repair, so paying must itself write the health of 100 to the file.
    const engine::io::Hashtable saved = world.savedFile();
    EXPECT_EQ((*saved->at("carHealths").get<engine::io::Hashtable>())->at("pickup").toString(), "100");
}

}  // namespace
}  // namespace game
