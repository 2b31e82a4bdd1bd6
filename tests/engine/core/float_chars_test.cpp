/*
 * Checks the engine's own number-to-text and text-to-number conversion against std::to_chars and
 * std::from_chars. Values are written by both and the texts compared, then read back by both and
 * compared down to the bits. The remaining tests cover chosen values, malformed or out-of-range
 * texts, and a buffer that is too short.
 */
#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace {

template <class Number>
std::string portableText(Number value) {
    // The shortest text of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 64 leaves ample room. No terminator is written, which is why the string is built from the
    // returned end.
    char buffer[64];
    auto [end, error] = engine::portable::toChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc{});
    return std::string(buffer, end);
}

template <class Number>
std::string standardText(Number value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc{});
    return std::string(buffer, end);
}

// Reads the text both ways and expects the same stop, the same verdict and the very same bits.
template <class Number>
void expectReadsLikeTheStandard(std::string_view text) {
    SCOPED_TRACE(std::string(text));
    // std::from_chars leaves its target unmodified when nothing matches, so both start from the
    // same non-zero value. For "-" the two must still hold 7 afterwards.
    Number portable = 7;
    Number standard = 7;
    auto ours = engine::portable::fromChars(text.data(), text.data() + text.size(), portable);
    auto theirs = std::from_chars(text.data(), text.data() + text.size(), standard);
    EXPECT_EQ(ours.ptr - text.data(), theirs.ptr - text.data());
    EXPECT_EQ(ours.ec, theirs.ec);
    // A NaN compares unequal even to itself and its payload is not fixed by the text, so just its
    // kind and sign are compared.
    if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(portable));
        EXPECT_EQ(std::signbit(portable), std::signbit(standard));
    } else {
        // Widening a float to double is exact, so one 64-bit comparison serves both types.
        // Comparing bits also tells -0 from 0, which == would not.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(portable)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(standard)));
    }
}

template <class Number, class Bits>
void expectEveryValueWritesAndReadsLikeTheStandard(int count) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < count; ++i) {
        // Random bits rather than random numbers spread the samples over all exponents, including
        // subnormals, infinities and NaNs. About one float in 256 has the all-ones exponent, some
        // 390 of 100000.
        const auto value = std::bit_cast<Number>(static_cast<Bits>(random()));
        const std::string text = portableText(value);
        ASSERT_EQ(text, standardText(value)) << "bits " << std::bit_cast<Bits>(value);
        expectReadsLikeTheStandard<Number>(text);
        // The text of a NaN need not carry its whole payload, so an exact round trip is asked of
        // the other values alone.
        if (!std::isnan(value)) {
            Number back = 0;
            engine::portable::fromChars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(std::bit_cast<Bits>(back), std::bit_cast<Bits>(value)) << text;
        }
    }
}

}  // namespace

TEST(FloatChars, random_floats_and_doubles_get_the_standard_shortest_text_and_read_back_exactly) {
    expectEveryValueWritesAndReadsLikeTheStandard<float, std::uint32_t>(100000);
    expectEveryValueWritesAndReadsLikeTheStandard<double, std::uint64_t>(100000);
}

TEST(FloatChars, round_values_and_the_ends_of_the_range_read_back_exactly) {
    for (double value :
         {0.1, 0.2, 0.3, 1.0, 2.5, 100.0, 1e15, 1e16, 1e21, 1e-5, 1e-4, 123456789.0, -0.0,
          std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
          std::numeric_limits<double>::denorm_min(), std::ldexp(1.0, 60), std::ldexp(1.0, -60)}) {
        const std::string text = portableText(value);
        double back = 0;
        engine::portable::fromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    }
    // 2^-149 is the smallest subnormal float and 2^127 the largest power of two a float holds, so
    // the loop covers each power of two in between.
    for (int power = -149; power <= 127; ++power) {
        const float value = std::ldexp(1.0f, power);
        const std::string text = portableText(value);
        float back = 0;
        engine::portable::fromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
    EXPECT_EQ(portableText(0.1f), "0.1");
    // The shorter of fixed and scientific notation wins: "1e+16" has 5 characters against 17
    // digits, and "-1e-04" has 6 against 7 for "-0.0001".
    EXPECT_EQ(portableText(1e16), "1e+16");
    EXPECT_EQ(portableText(-0.0001), "-1e-04");
    EXPECT_EQ(portableText(-1354994688.0f), "-1354994688");
    // Fixed notation takes 20 characters here and scientific 22 (1.2345678901234567e+19), so fixed
    // is used, with the exact digits of the nearest double instead of padding zeros.
    EXPECT_EQ(portableText(12345678901234567890.0), "12345678901234567168");
}

TEST(FloatChars, texts_read_with_the_standard_pattern_stop_and_verdict) {
    // Several texts part the two types: 3.4028236e38 overflows a float but not a double, and
    // 4e-320 is a subnormal double yet too small for a float. Others test the stop: "1e+" ends
    // after the 1, and "0x1p3" after the 0.
    for (std::string_view text : {"",
                                  "-",
                                  "+1",
                                  " 1",
                                  ".",
                                  "1e",
                                  "1e+",
                                  "1E-2x",
                                  ".5",
                                  "5.",
                                  "-.5e1",
                                  "00012",
                                  "-0",
                                  "0x1p3",
                                  "1.5x",
                                  "inf",
                                  "-Infinity",
                                  "infin",
                                  "NaN",
                                  "-nan",
                                  "nan(abc_1)",
                                  "nan(",
                                  "1e400",
                                  "-1e400",
                                  "1e-400",
                                  "4e-320",
                                  "1e-45",
                                  "3.4028236e38",
                                  "123456789012345678901234567890"}) {
        expectReadsLikeTheStandard<float>(text);
        expectReadsLikeTheStandard<double>(text);
    }
}

TEST(FloatChars, a_buffer_too_small_is_refused) {
    // "0.125" needs five characters and is refused, while "1.5" fills the three exactly, which
    // shows that no room is demanded for a terminator.
    char buffer[3];
    EXPECT_EQ(engine::portable::toChars(buffer, buffer + sizeof buffer, 0.125).ec,
              std::errc::value_too_large);
    EXPECT_EQ(engine::portable::toChars(buffer, buffer + sizeof buffer, 1.5).ec, std::errc{});
}
