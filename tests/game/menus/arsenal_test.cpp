/*
 * Tests the arsenal screen and the widgets around it by pressing what a player would press, then
 * reading back texts, bars, balances and the saved file. The fixture tests open the real menu
 * through a ShopWorld and choose a rifle either through the scroll panel or by telling the menu
 * directly. Purchases go through the navigator's confirmation window before the balance, the
 * action area and the save are checked. The last three tests build a small object tree by hand
 * instead, so they need no arsenal. Time moves only when a test runs frames or game seconds, so
 * animated values are read after such a run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/arsenal_features_panel.h"
#include "game/menus/arsenal_scroll_panel.h"
#include "game/menus/arsenalmenu.h"
#include "game/menus/gun_status_menu_ui.h"
#include "game/menus/owned_graphic.h"
#include "game/menus/show_case_weapon_handler.h"
#include "game/menus/upgrade_showcase.h"
#include "game/menus/weapons_how_case_ui_rotator.h"
#include "tests/game/menus/shop_world.h"

namespace game {
namespace {

constexpr const char* kArsenal = "/Menu Canvas/Status Menu - Arsenal";

// Reads one value of the saved table as text. A missing key gives "", so a comparison with a
// non-empty expected value fails cleanly instead of dereferencing the end iterator.
std::string plistText(const engine::io::Hashtable& table, const std::string& key) {
    auto it = table->find(key);
    return it != table->end() ? it->second.toString() : "";
}

/// The arsenal opened from the main menu over its carousel, on a fresh save.
class ArsenalTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so tests can use menu and panel
    // without checking them.
    void SetUp() override {
        ASSERT_TRUE(world.open("arsenalButtonPressed"));
        menu = &world.component<Arsenalmenu>(kArsenal);
        panel = &world.component<ArsenalScrollPanel>(std::string(kArsenal) + "/Weapons");
    }
    bool shown(const std::string& control) {
        return world.at(std::string(kArsenal) + "/" + control).activeSelf();
    }
    std::string text(const std::string& path) {
        return world.component<engine::ui::Text>(std::string(kArsenal) + "/" + path).text();
    }
    // Goes through the panel as a tap does, so the carousel and the button marks follow too; the
    // single frame lets the menu take the change in. Calling weaponSelectionChanged on the menu
    // instead leaves the panel's own choice as it was.
    void select(const std::string& key) {
        panel->ScrollButtonPressed(key);
        world.host.runFrames(1);
    }
    /// Asks for a purchase and answers the confirmation.
    void buy(void (Arsenalmenu::*purchase)(), bool yes = true) {
        // The purchase is a member pointer so that the money, gold and general buy buttons share
        // this path. The question comes up even for a purchase that will then be refused, because
        // the balance decides only after "yes".
        const MainMenuUINavigator& navigator = *MainMenuUINavigator::Instance();
        (menu->*purchase)();
        // An ASSERT leaves this helper but not the calling test, which carries on with its own
        // checks.
        ASSERT_TRUE(navigator.confirmWindow->activeSelf());
        ASSERT_EQ(navigator.confirmWindowText->text(), "Are you sure ?");
        (yes ? navigator.yesButton : navigator.noButton)->click();
        // Either answer has to close the window, or the next call could find it still open from
        // this one.
        EXPECT_FALSE(navigator.confirmWindow->activeSelf());
    }

    testing::ShopWorld world;
    Arsenalmenu* menu = nullptr;
    ArsenalScrollPanel* panel = nullptr;
};

// Each case selects a rifle and checks which one of the five controls is offered. The re-pricing
// works through the shared model: the menu sees the new figures because the handler hands out the
// same object that is changed here.
TEST_F(ArsenalTest, the_action_area_offers_what_the_rifle_costs_or_equips_an_owned_one) {
    // The shipped rifles all have both prices; the other offers are tried on a rifle re-priced here.
    const std::shared_ptr<WeaponModel> fury = GlobalDataHandler::Instance()->getWeaponModelForKey("Fury07");
    struct Case {
        const char* key;
        int price;
        int goldPrice;
        const char* control;
        const char* moneyShown;
        const char* goldShown;
    };
    // A price of -1 keeps the shipped figures. With 0 money and 170 gold the rifle is offered for
    // gold alone, with 26000 and 0 for money alone, and with 0 and 0 it falls to the money button,
    // which then reads "0". An empty path means that there is no price label to check.
    const Case cases[] = {
        {"M24", -1, -1, "Equipped", "", ""},
        {"SV-98", -1, -1, "MixButton", "MixButton/Money/Price", "MixButton/Gold/Price"},
        {"Fury07", 0, 170, "GoldButton", "", "GoldButton/Price"},
        {"Fury07", 26000, 0, "MoneyButton", "MoneyButton/Price", ""},
        {"Fury07", 0, 0, "MoneyButton", "MoneyButton/Price", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.price) + "/" + std::to_string(c.goldPrice));
        if (c.price >= 0) {
            fury->price = c.price;
            fury->goldPrice = c.goldPrice;
        }
        menu->weaponSelectionChanged(c.key);
        // Counting the visible controls catches a leftover from the previous case, which checking
        // the expected control by itself would miss.
        int controls = 0;
        for (const char* control : {"Equip", "Equipped", "MoneyButton", "GoldButton", "MixButton"}) {
            controls += shown(control) ? 1 : 0;
        }
        EXPECT_EQ(controls, 1);
        EXPECT_TRUE(shown(c.control));
        // Read again from the handler, so cases with shipped prices and re-priced ones compare
        // against the same source the menu uses.
        const std::shared_ptr<WeaponModel> model = GlobalDataHandler::Instance()->getWeaponModelForKey(c.key);
        if (*c.moneyShown != '\0') {
            EXPECT_EQ(text(c.moneyShown), std::to_string(model->price));
        }
        if (*c.goldShown != '\0') {
            EXPECT_EQ(text(c.goldShown), std::to_string(model->goldPrice));
        }
    }
}

// Walks one rifle through refusal, a declined question, payment and equipping. The steps build on
// each other: the balance of 500 and the ownership left by the purchase are what the later checks
// start from.
TEST_F(ArsenalTest, a_purchase_is_asked_for_refused_when_short_and_saved_at_once_when_paid) {
    select("SV-98");
    // Short of both currencies: nothing is bought, nothing is spent, and the file still says so.
    buy(&Arsenalmenu::buyWithMoney);
    buy(&Arsenalmenu::buyWithGold);
    EXPECT_FALSE(world.controller().isWeaponOwned("SV-98"));
    EXPECT_EQ(world.controller().getMoney(), 1000);
    EXPECT_EQ(world.controller().getGold(), 10);

    // A "no" buys nothing even with the money there.
    world.setMoney(8500);
    buy(&Arsenalmenu::buyButtonPressed, false);
    EXPECT_FALSE(world.controller().isWeaponOwned("SV-98"));
    EXPECT_EQ(world.controller().getMoney(), 8500);

    // The effects source must still be silent at this point, so that the sound found after the
    // next purchase can only come from that purchase.
    engine::audio::AudioSource* effects = SoundManager::Instance()->efxSource.get();
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(effects->hasSounds()) << "a refused purchase plays nothing";
    buy(&Arsenalmenu::buyButtonPressed);
    EXPECT_TRUE(effects->hasSounds()) << "the money sound";
    EXPECT_TRUE(world.controller().isWeaponOwned("SV-98"));
    // The rifle costs 8000, so 8500 leaves 500.
    EXPECT_EQ(world.controller().getMoney(), 500);
    EXPECT_EQ(world.controller().getGold(), 10) << "a money purchase leaves the gold alone";
    // The action area has to change by itself: the rifle was not selected again after the payment.
    EXPECT_TRUE(shown("Equip"));
    EXPECT_EQ(text("Weapons/SV-98/Badge/Text"), "Owned!");

    // The file is read with no save call in between, so the purchase itself must have written it.
    const engine::io::Hashtable saved = world.savedFile();
    EXPECT_EQ(plistText(saved, "money"), "500");
    // Owned items sit in a nested table inside the save. The pointer is checked first, since it is
    // dereferenced on the next step.
    const engine::io::Hashtable* bought = saved->at("isBought").get<engine::io::Hashtable>();
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE((*bought)->contains("SV-98"));

    // An owned rifle is never charged again, whatever asks for it.
    buy(&Arsenalmenu::buyWithMoney);
    EXPECT_EQ(world.controller().getMoney(), 500);

    // Equipping asks no question, so it is called directly and not through buy(). It too must
    // reach the file at once.
    menu->equipButtonPressed();
    EXPECT_EQ(world.controller().equippedWeaponKey, "SV-98");
    EXPECT_TRUE(shown("Equipped"));
    EXPECT_EQ(plistText(world.savedFile(), "equippedGun"), "SV-98");
}

// A gold price of 0 means "not for sale for gold", not "free". The player holds 10 gold, so a
// plain check of balance against price would let this through (10 is at least 0); the refusal has
// to come from the missing price.
TEST_F(ArsenalTest, a_rifle_without_a_gold_price_cannot_be_taken_for_gold) {
    const std::shared_ptr<WeaponModel> fury = GlobalDataHandler::Instance()->getWeaponModelForKey("Fury07");
    fury->goldPrice = 0;
    select("Fury07");
    buy(&Arsenalmenu::buyWithGold);
    EXPECT_FALSE(world.controller().isWeaponOwned("Fury07"));
    EXPECT_EQ(world.controller().getGold(), 10);
}

// The fully upgraded mark adds every level of each part but its last.
TEST_F(ArsenalTest, the_stats_show_each_figure_now_and_fully_upgraded_as_bars_on_the_arsenal_scales) {
    // Each text holds the present figure followed by the fully upgraded one in a colour tag, and
    // the doubled # is part of the expected string.
    select("Barrett-88");
    world.host.runGameSeconds(0.6f);
    EXPECT_EQ(text("Features/Gun Name"), "Barrett-88");
    EXPECT_EQ(text("Features/Damage/Value"), "170<color=##ECAF48> /248</color>");
    EXPECT_EQ(text("Features/Range/Value"), "1150m<color=##ECAF48> /1470m</color>");
    EXPECT_EQ(text("Features/Stability/Value"), "50%<color=##ECAF48> /68.0%</color>");
    EXPECT_EQ(text("Features/Zoom/Value"), "9x<color=##ECAF48> /13x</color>");
    EXPECT_EQ(text("Features/Clip/Value"), "6<color=##ECAF48> /9</color>");
    EXPECT_EQ(text("Features/Reload/Value"), "3.00s<color=##ECAF48> /2.70s</color>");
    auto fill = [&](const std::string& bar) {
        return world.component<engine::ui::Image>(std::string(kArsenal) + "/Features/" + bar).fillAmount();
    };
    // Each bar is a share of a fixed scale: 170 of 850 fills 0.2, and 13 of 25 fills 0.52. Reload
    // is turned round, 1.5 divided by the seconds, so 3.00s fills 0.5 and a quicker rifle fills
    // more.
    EXPECT_FLOAT_EQ(fill("Damage/Bar/Current"), 170.0f / 850.0f);
    EXPECT_FLOAT_EQ(fill("Damage/Bar/Max"), 248.0f / 850.0f) << "the last level of each part is left out";
    EXPECT_FLOAT_EQ(fill("Reload/Bar/Current"), 1.5f / 3.0f) << "a shorter reload fills more";
    EXPECT_FLOAT_EQ(fill("Zoom/Bar/Max"), 13.0f / 25.0f);
}

// The carousel has seven places, 360/7 or about 51.4 degrees apart, so index 4 rests at about
// 205.7 degrees. The 1.1 game seconds give it time to get there before the angle is read.
TEST_F(ArsenalTest, choosing_a_rifle_turns_the_carousel_and_marks_its_button) {
    auto& carousel = world.component<WeaponsHowCaseUIRotator>("/ArsenalShowcase/WP_HOLDER");
    select("Seal570");
    world.host.runGameSeconds(1.1f);
    EXPECT_EQ(carousel.currentButtonIndex, 4);
    EXPECT_NEAR(carousel.transform().localEulerAngles().y, 4.0f * 360.0f / 7.0f, 0.01f);
    // The active object is the turning model inside the rifle, so the rifle's key is found on its
    // parent.
    EXPECT_EQ(carousel.activeWArsenal->gameObject().name(), "player_weapon");
    EXPECT_EQ(carousel.activeWArsenal->parent()->gameObject().name(), "Seal570");
    EXPECT_TRUE(world.at(std::string(kArsenal) + "/Weapons/Seal570/Selected").activeSelf());
    EXPECT_FALSE(world.at(std::string(kArsenal) + "/Weapons/M24/Selected").activeSelf());

    // Reselecting the chosen rifle changes nothing.
    menu->weaponSelectionChanged("M24");
    panel->ChangeSelectedGun("Seal570", 4);
    EXPECT_TRUE(shown("Equipped")) << "the action area was not rebuilt";

    // Valid places run from 0 to 6, so 7 is one past the end and must give an empty name.
    carousel.currentButtonIndex = 7;
    EXPECT_EQ(carousel.GetArsenalLastWeaponName(), "");
}

TEST(GunStatusMenuUI, shows_the_equipped_rifle_with_its_bought_levels_and_the_range_in_feet) {
    testing::MenusWorld world;
    ASSERT_TRUE(world.boot());
    GlobalDataHandler::Instance()->SaveWeaponUpgradeState("SV-98", "bu", "2");
    world.controller().equipThisWeapon("SV-98");
    engine::GameObject& view = world.child("Status");
    // The view is switched off while its fields are filled in and on again afterwards, so the
    // component first shows itself with every row in place. The upgrade and the equipped rifle are
    // set before that for the same reason.
    view.setActive(false);
    auto& status = view.addComponent<GunStatusMenuUI>();
    status.weaponName = &world.text("Name", &view);
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& row = world.child("Row" + std::to_string(i), &view);
        status.allTexts.emplace_back(&row.addComponent<engine::ui::Text>());
        status.allSliders.emplace_back(&world.child("Slider", &row).addComponent<engine::ui::Image>());
    }
    view.setActive(true);
    // Texts and sliders are matched by index, so the order of the rows matters: row 0 is damage on
    // the scale of 850 and row 5 is reload, filled as 1.5 / 3.1.
    const char* texts[6] = {"118", "954ft", "45.0%", "8x", "5", "3.1s"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(status.allTexts[i]->text(), texts[i]);
    }
    EXPECT_EQ(status.weaponName->text(), "SV-98");
    EXPECT_FLOAT_EQ(status.allSliders[0]->fillAmount(), 118.0f / 850.0f);
    EXPECT_FLOAT_EQ(status.allSliders[5]->fillAmount(), 1.5f / 3.1f);
}

TEST(ShowCaseWeaponHandler, a_model_spins_by_itself_stops_for_the_upgrade_screen_and_turns_under_a_finger) {
    testing::MenusWorld world;
    engine::GameObject& holder = world.engine.createObject("WP_HOLDER");
    engine::GameObject& rifle = world.engine.createObject("M24");
    rifle.transform().setParent(&holder.transform(), false);
    engine::GameObject& turning = world.engine.createObject("player_weapon");
    turning.transform().setParent(&rifle.transform(), false);
    rifle.addComponent<ShowCaseWeaponHandler>();
    world.host.runFrames(1);
    // The angle reads back one full turn above the constant, hence the added 360.
    EXPECT_NEAR(rifle.transform().localEulerAngles().y, ShowCaseWeaponHandler::kRifleYaw + 360.0f, 1e-3f);
    // Measures the child model and not the rifle that carries the handler, because the spin is
    // applied to the child.
    auto yaw = [&] { return turning.transform().eulerAngles().y; };

    const float before = yaw();
    world.host.runGameSeconds(1.0f);
    EXPECT_NEAR(yaw() - before, 6.0f, 0.2f) << "six degrees a second with no finger down";

    // A static flag shared by every handler. It is put back to true below, or the finger part of
    // this test and later tests would start with rotation off.
    UpgradeShowcase::canRotateWeapon = false;
    const float stopped = yaw();
    world.host.runGameSeconds(0.5f);
    EXPECT_FLOAT_EQ(yaw(), stopped);
    UpgradeShowcase::canRotateWeapon = true;

    // One finger moving 10 pixels right in a frame turns the model by -(10 x 30 x frame time).
    auto& events = engine::ui::EventSystem::current();
    events.pointerDown(1, {300.0f, 300.0f});
    world.host.runFrames(1);
    // Read after the frame that takes in the press, so only the 10 pixel move counts. The 0.01
    // tolerance also shows that the idle spin stops under a finger: at a frame of 1/60 s the drag
    // gives -5 degrees and the spin would add 0.1.
    const float held = yaw();
    events.pointerMove(1, {310.0f, 300.0f});
    world.host.runFrames(1);
    EXPECT_NEAR(yaw() - held, -10.0f * 30.0f * testing::MenusWorld::kFrame, 0.01f);
    // The event system is shared, so the finger is lifted and a frame run to leave none down.
    events.pointerUp(1, {310.0f, 300.0f});
    world.host.runFrames(1);
}

TEST(OwnedGraphic, names_each_state_pulses_all_but_owned_and_refuses_any_other_value) {
    testing::MenusWorld world;
    engine::GameObject& root = world.child("Badge");
    auto& badge = root.addComponent<OwnedGraphic>();
    // The text is not handed to the badge, which has to find it by itself.
    engine::ui::Text& written = world.text("Text", &root);
    struct Case {
        WeaponOwnedButtonState state;
        const char* text;
        bool pulses;
    };
    // Owned comes first and last on purpose: the last case shows that the scale returns to 1 after
    // a pulsing state and does not stay where the pulse stopped.
    for (const Case& c : {Case{WeaponOwnedButtonState::Owned, "Owned!", false},
                          Case{WeaponOwnedButtonState::SpecialOffer, "Special Offer!", true},
                          Case{WeaponOwnedButtonState::Buy, "Buy Now!", true},
                          Case{WeaponOwnedButtonState::NotOwned, "Must Get!", true},
                          Case{WeaponOwnedButtonState::Owned, "Owned!", false}}) {
        SCOPED_TRACE(c.text);
        badge.SetWeaponOwnedState(c.state);
        EXPECT_EQ(written.text(), c.text);
        world.host.runGameSeconds(0.1f);
        const float scale = written.transform().localScale().x;
        if (c.pulses) {
            EXPECT_GT(scale, 1.0f);
            EXPECT_LE(scale, 1.05f);
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
    }
    // The value 4 names no state, and it must throw rather than leave some other label on the
    // badge.
    EXPECT_THROW(badge.SetWeaponOwnedState(static_cast<WeaponOwnedButtonState>(4)), std::invalid_argument);
}

}  // namespace
}  // namespace game
