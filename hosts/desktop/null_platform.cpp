/*
 * Reads seconds from the steady clock; only differences between readings mean anything, since its
 * epoch is arbitrary.
 */
#include "hosts/desktop/null_platform.h"

#include <chrono>

namespace hosts::desktop {

double NullPlatform::seconds() const {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace hosts::desktop
