#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "hosts/desktop/firing_shake.h"
#include "hosts/desktop/hit_feedback.h"
#include "hosts/desktop/screen_painter.h"

namespace hosts::desktop {
namespace {

TEST(FiringShake, the_view_jolts_just_after_a_shot_and_settles_unless_turned_off) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 2, -5), glm::vec3(0, 1, 10), glm::vec3(0, 1, 0));
    const FiringShake on;
    const FiringShake off(false);
    EXPECT_TRUE(on.enabled());
    EXPECT_FALSE(off.enabled());
    struct Case {
        float sinceShot;
        bool jolts;
    };
    for (const Case& c : {Case{-0.1f, false}, Case{0.0f, true}, Case{0.05f, true}, Case{0.2f, true},
                          Case{FiringShake::kSeconds, false}, Case{1.0f, false}}) {
        const glm::vec2 o = on.offset(c.sinceShot);
        const bool moved = on.apply(view, c.sinceShot) != view;
        EXPECT_EQ(moved, c.jolts) << c.sinceShot;
        EXPECT_EQ(o != glm::vec2(0.0f), c.jolts) << c.sinceShot;
        EXPECT_LE(glm::length(o), FiringShake::kDegrees * 1.5f) << c.sinceShot;
        EXPECT_EQ(off.offset(c.sinceShot), glm::vec2(0.0f)) << c.sinceShot;
        EXPECT_EQ(off.apply(view, c.sinceShot), view) << c.sinceShot;
    }
    // The kick is upward and dies away.
    EXPECT_GT(on.offset(0.01f).x, 0.0f);
    EXPECT_GT(glm::length(on.offset(0.02f)), glm::length(on.offset(0.2f)));
}

/// The screen items a hit feedback draws now, on a 1280 by 720 screen.
std::vector<ScreenItem> drawn(const HitFeedback& hits, float now) {
    std::vector<ScreenItem> items;
    ScreenPainter painter(items, {1280, 720});
    hits.draw(painter, now);
    return items;
}

/// The colour of the first vertex drawn in a colour other than the markers' dark rims and the flash.
engine::Color tickColor(const std::vector<ScreenItem>& items) {
    for (const ScreenItem& item : items) {
        if (const auto* batch = std::get_if<ScreenBatch>(&item)) {
            for (const ScreenVertex& v : batch->vertices) {
                if (v.color.r > 0.9f && v.color.a > 0.5f) {
                    return v.color;
                }
            }
        }
    }
    return engine::Color::clear();
}

TEST(HitFeedback, a_hit_shows_white_ticks_and_a_head_shot_red_ones_with_a_flash_that_fade) {
    HitFeedback hits;
    // The first counts only set where counting starts: a mission already under way marks nothing.
    hits.update(2, 1, 10.0f);
    EXPECT_FALSE(hits.showsMarker(10.0f));
    EXPECT_TRUE(drawn(hits, 10.0f).empty());

    hits.update(3, 1, 11.0f);
    EXPECT_TRUE(hits.showsMarker(11.1f));
    EXPECT_FALSE(hits.showsFlash(11.1f));
    EXPECT_GT(tickColor(drawn(hits, 11.1f)).g, 0.9f) << "white ticks";
    EXPECT_FALSE(hits.showsMarker(11.01f + HitFeedback::kMarkerSeconds));
    EXPECT_TRUE(drawn(hits, 12.0f).empty());

    // A head shot that kills counts both at once.
    hits.update(4, 2, 20.0f);
    EXPECT_TRUE(hits.showsFlash(20.1f));
    EXPECT_LT(tickColor(drawn(hits, 20.35f)).g, 0.3f) << "red ticks";
    EXPECT_FALSE(hits.showsFlash(20.01f + HitFeedback::kFlashSeconds));

    // A new mission starts the counts again at zero without a hit.
    hits.update(0, 0, 30.0f);
    EXPECT_FALSE(hits.showsMarker(30.0f));
}

}  // namespace
}  // namespace hosts::desktop
