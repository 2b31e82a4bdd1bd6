#pragma once

#include <functional>
#include <string>

#include "engine/tween/property_tween.h"

namespace engine::tween {

/// Counts a whole number from one value to another over a duration, each value written as text by a
/// formatter. With scrambling, the digits not yet settled (from the left, as the count goes on) show
/// random numerals, and the final text is exact.
class NumberTween : public PropertyTween {
public:
    using Setter = std::function<void(const std::string&)>;
    using Formatter = std::function<std::string(long long)>;

    NumberTween(Setter setter, long long from, long long to, float duration, Formatter format, bool scramble);

protected:
    void apply(float eased, int increments) override;

private:
    Setter m_setter;
    long long m_from;
    long long m_to;
    Formatter m_format;
    bool m_scramble;
};

}  // namespace engine::tween
