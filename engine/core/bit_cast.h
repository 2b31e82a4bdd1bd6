#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

namespace engine {

/// The bits of one value read as another type of the same size, as std::bit_cast does, also where the
/// standard library does not have it yet (the web toolchain's).
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To bitCast(const From& from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

}  // namespace engine
