#pragma once

// The coroutine types under one name, engine::coro: the standard header where the library has it,
// else the experimental one that older libraries (the web toolchain's among them) still ship.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
