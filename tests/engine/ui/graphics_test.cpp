/*
 * Builds small UI trees on the shared fixture and checks what graphics, canvases, groups and
 * controls compute from them: final colour, filled area, draw order, clipping, visibility and
 * copying. State is set through components and read back straight away, without running frames.
 * Positions are canvas units with y pointing up; where a test reads screen coordinates, one unit
 * equals one pixel. Objects made without a parent argument hang under the fixture's canvas, so the
 * order in which a test creates them is also their sibling order.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_line.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::ui::CanvasGroup;
using engine::ui::Graphic;
using engine::ui::Image;
using engine::ui::RectTransform;
using testing::ElementsAre;

using Graphics = testing_ui::UiTest;

TEST_F(Graphics, canvas_group_alphas_multiply_down_the_tree_until_a_group_ignores_its_parents) {
    GameObject& screen = element("screen", {400, 300}, {800, 600});
    screen.addComponent<CanvasGroup>().setAlpha(0.5f);
    GameObject& popup = element("popup", {400, 300}, {200, 200}, &screen);
    CanvasGroup& popupGroup = popup.addComponent<CanvasGroup>();
    popupGroup.setAlpha(0.5f);
    Image& icon = *panel("icon", {100, 100}, {50, 50}, &popup).getComponent<Image>();
    icon.setColor({1, 0, 0, 0.8f});
    icon.setTint({0.5f, 1, 1, 1});
    // Tint multiplies colour channel by channel, so red is 1 × 0.5 = 0.5. Alpha also takes in both
    // groups: 0.8 × 0.5 (popup) × 0.5 (screen) = 0.2.
    EXPECT_EQ(icon.drawColor(), (Color{0.5f, 0, 0, 0.2f}));

    // The popup's own alpha still counts once it ignores its parents; only the screen's factor
    // drops out, giving 0.8 × 0.5 = 0.4.
    popupGroup.setIgnoreParentGroups(true);
    EXPECT_EQ(icon.drawColor(), (Color{0.5f, 0, 0, 0.4f}));
    // The interactable flag climbs the same chain as alpha. While the popup ignores its parents
    // the climb stops there and the screen's false is not seen; turning the flag off again lets it
    // reach the icon.
    screen.getComponent<CanvasGroup>()->setInteractable(false);
    EXPECT_TRUE(CanvasGroup::interactableAt(icon.gameObject()));
    popupGroup.setIgnoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::interactableAt(icon.gameObject()));
}

TEST_F(Graphics, filled_images_show_their_share_from_the_origin) {
    Image& bar = *panel("bar", {400, 300}, {200, 20}).getComponent<Image>();
    bar.setType(engine::ui::ImageType::Filled);
    bar.setFillMethod(engine::ui::FillMethod::Horizontal);
    // Amounts above 1 are clamped when set, so the getter gives back 1 and not 1.4.
    bar.setFillAmount(1.4f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(0.25f);
    // The rectangle is relative to the pivot at the bar's centre, so the full bar starts at (-100,
    // -10). A quarter of 200 is 50 units, taken from the left.
    EXPECT_EQ(bar.filledRect(), (engine::ui::Rect{{-100, -10}, {50, 20}}));
    // Origin 1 fills from the far end: the right edge is at 100, so the 50 units begin at x = 50.
    bar.setFillOrigin(1);
    EXPECT_EQ(bar.filledRect(), (engine::ui::Rect{{50, -10}, {50, 20}}));
    bar.setFillMethod(engine::ui::FillMethod::Vertical);
    // The origin carries over when the fill method changes, so it is put back to 0 to fill from
    // the bottom. A quarter of the height 20 is 5.
    bar.setFillOrigin(0);
    EXPECT_EQ(bar.filledRect(), (engine::ui::Rect{{-100, -10}, {200, 5}}));
}

TEST_F(Graphics, draw_order_follows_canvas_sorting_and_hierarchy_and_masks_clip_children) {
    GameObject& back = panel("back", {400, 300}, {800, 600});
    GameObject& list = panel("list", {400, 300}, {200, 100});
    list.addComponent<engine::ui::RectMask2D>();
    GameObject& row = panel("row", {0, 0}, {400, 40}, &list);
    GameObject& nested = element("overlay", {400, 300}, {10, 10});
    auto& overlayCanvas = nested.addComponent<engine::ui::Canvas>();
    overlayCanvas.setOverrideSorting(true);
    // The order -1 puts everything under this canvas before the main canvas, although it was
    // created after "back" and "list". That is why "badge" comes first in the expected list.
    overlayCanvas.setSortingOrder(-1);
    GameObject& badge = panel("badge", {0, 0}, {10, 10}, &nested);
    auto& line = element("line", {400, 300}, {10, 10}).addComponent<engine::ui::UiLine>();
    line.setPoints({{0, 0}, {20, 10}});

    std::vector<std::string> names;
    for (Graphic* g : engine::ui::Canvas::graphicsInDrawOrder()) {
        names.push_back(g->gameObject().name());
    }
    // Within one canvas a parent draws before its children, and siblings draw in creation order.
    // "overlay" carries a canvas but no graphic, so it does not appear.
    EXPECT_THAT(names, ElementsAre("badge", "back", "list", "row", "line"));
    // The clip is the mask's own rectangle, 200 × 100 centred on (400, 300), and not the 400-wide
    // row's. Graphics with no mask above them have no clip at all, which is an empty optional and
    // not an empty rectangle.
    EXPECT_EQ(row.getComponent<Image>()->clipRect(), (engine::ui::Rect{{300, 250}, {200, 100}}));
    EXPECT_FALSE(back.getComponent<Image>()->clipRect().has_value());
    EXPECT_FALSE(badge.getComponent<Image>()->clipRect().has_value());
    // Line points are offsets from the object's position, so {20, 10} lands at (420, 310).
    EXPECT_THAT(line.screenPoints(), ElementsAre(glm::vec2(400, 300), glm::vec2(420, 310)));
    EXPECT_FALSE(line.raycastTarget());
}

namespace {

// Appends a word for each hook call to a vector owned by the test, so both the number and the
// order of the calls can be compared.
class ScreenJournal : public engine::ui::MenuScreen {
public:
    explicit ScreenJournal(std::vector<std::string>& journal) : m_journal(&journal) {}

protected:
    void onShow() override { m_journal->push_back("show"); }
    void onHide() override { m_journal->push_back("hide"); }

private:
    std::vector<std::string>* m_journal;
};

}  // namespace

TEST_F(Graphics, a_menu_screen_shows_and_hides_its_object_and_group) {
    std::vector<std::string> journal;  // outlives the engine
    GameObject& window = panel("Missions Menu", {400, 300}, {800, 600});
    auto& screen = window.addComponent<ScreenJournal>(journal);
    screen.hide();
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(screen.isShowing());
    EXPECT_FLOAT_EQ(screen.canvasGroup().alpha(), 0.0f);
    EXPECT_FALSE(screen.canvasGroup().blocksRaycasts());
    // The window is the only panel at this point, so a null result means the hidden screen takes
    // no pointer input.
    EXPECT_EQ(events().raycast({400, 300}), nullptr);

    screen.toggle();
    EXPECT_TRUE(window.activeSelf());
    EXPECT_TRUE(screen.isShowing());
    EXPECT_TRUE(screen.canvasGroup().interactable());
    EXPECT_EQ(events().raycast({400, 300}), &window);
    // One entry per change shows that each hook ran exactly once, with hide() first and then
    // toggle() acting as show.
    EXPECT_THAT(journal, ElementsAre("hide", "show"));
}

TEST_F(Graphics, a_copied_control_points_at_its_own_parts_and_starts_without_listeners) {
    GameObject& original = panel("zoom", {400, 300}, {200, 20});
    auto& slider = original.addComponent<engine::ui::Slider>();
    GameObject& handle = panel("Handle", {0, 0}, {20, 20}, &original);
    slider.setHandleRect(handle.getComponent<RectTransform>());
    int heard = 0;
    slider.onValueChanged.add([&](float) { ++heard; });

    GameObject& copy = engine.instantiate(original, &canvasObject().transform());
    auto* copiedSlider = copy.getComponent<engine::ui::Slider>();
    ASSERT_NE(copiedSlider, nullptr);
    ASSERT_NE(copiedSlider->handleRect(), nullptr);
    // The handle reference must be redirected to the matching child inside the copy. If it still
    // pointed at the original's handle, moving the copy's slider would move the wrong object.
    EXPECT_EQ(&copiedSlider->handleRect()->gameObject(), &copy.transform().child(0).gameObject());
    // The lambda was added to the original only. Changing the copy leaves the counter at 0, while
    // the same change on the original raises it to 1.
    copiedSlider->setValue(0.5f);
    EXPECT_EQ(heard, 0);
    slider.setValue(0.5f);
    EXPECT_EQ(heard, 1);
}
