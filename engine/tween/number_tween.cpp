/*
 * Turns eased progress into a whole number, formats it and hands the text to the setter.
 * Scrambling works on the formatted text, so separators and signs stay in place.
 */
#include "engine/tween/number_tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"

namespace engine::tween {

NumberTween::NumberTween(Setter setter, long long from, long long to, float duration, Formatter format,
                         bool scramble)
    : PropertyTween(duration),
      m_setter(std::move(setter)),
      m_from(from),
      m_to(to),
      m_format(std::move(format)),
      m_scramble(scramble) {
    ease = Ease::Linear;
    if (!m_format) {
        m_format = [](long long value) { return std::to_string(value); };
    }
}

void NumberTween::apply(float eased, int) {
    double value =
        static_cast<double>(m_from) + (static_cast<double>(m_to) - static_cast<double>(m_from)) * eased;
    // The end value skips the double, which cannot hold every whole number above 2^53.
    std::string text = m_format(eased >= 1.0f ? m_to : std::llround(value));
    if (m_scramble && eased < 1.0f) {
        int digits = static_cast<int>(
            std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
        // With "1,234" at 0.5, two of the four digits are settled, so "1,2" stays and the last two
        // are randomised.
        int settled =
            static_cast<int>(std::floor(std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(digits)));
        int seen = 0;
        for (char& c : text) {
            if (c >= '0' && c <= '9' && seen++ >= settled) {
                c = static_cast<char>('0' + Random::range(0, 10));
            }
        }
    }
    m_setter(text);
}

}  // namespace engine::tween
