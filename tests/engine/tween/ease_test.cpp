/*
 * Checks the easing curves in two ways: against known values at chosen points, and for the rules
 * they all share at both ends of the range. The first test walks a table of cases, the second
 * walks the enumeration itself.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using engine::tween::Ease;
using engine::tween::evaluateEase;

namespace {

// One point on one curve: the progress put in, and the eased value that must come out. The result
// may lie outside 0 to 1, as with the Back and Elastic curves.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves at chosen points.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},        {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutElastic, 0.1f, 1.25f},     {Ease::InElastic, 0.9f, -0.25f},
    {Ease::InOutElastic, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

// The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
// InExpo at 0.5 is 2 to the power of -5 = 0.03125. The tolerance covers float rounding and the
// shortened decimals in the table.
TEST(Ease, curves_match_their_reference_values) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, every_curve_starts_at_zero_ends_at_one_and_clamps_its_input) {
    // Relies on the enumerators being consecutive, with Linear first and InOutBounce last. A curve
    // added between them is covered without a change here; one added after InOutBounce is not.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        // Exact comparison on purpose: a curve that ended only near 1 would leave a value slightly
        // off its target. Input outside the range counts as the nearest end, so -0.5 gives 0 and
        // 1.5 gives 1.
        EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(evaluateEase(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(evaluateEase(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f) << e;
    }
}
