#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

/// Waits a routine can co_await.
struct WaitForSeconds {
    float seconds;  ///< game seconds: frozen while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds;  ///< real seconds, whatever the time scale
};
struct NextFrame {};

/// Checks a condition handed to WaitUntil or WaitWhile. g++ 12 destroys a lambda written inside a
/// co_await expression twice, so a condition written in place may only capture what needs no
/// destruction (references, pointers, numbers, Refs); one that owns something (a shared_ptr, a
/// string) is named first and then passed: `auto ready = [state] {...}; co_await WaitUntil{ready};`.
template <class F>
constexpr void checkWaitCondition() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a condition written inside co_await must not own what it captures: name it first");
}

struct WaitUntil {
    template <class F>
    WaitUntil(F&& condition) : predicate(std::forward<F>(condition)) {
        checkWaitCondition<F>();
    }
    std::function<bool()> predicate;  ///< checked once a frame; the routine goes on once it is true
};
struct WaitWhile {
    template <class F>
    WaitWhile(F&& condition) : predicate(std::forward<F>(condition)) {
        checkWaitCondition<F>();
    }
    std::function<bool()> predicate;  ///< checked once a frame; the routine goes on once it is false
};

struct RoutineTask;

/// A resumable routine: a C++20 coroutine returning Routine. It is started on a component with
/// Component::startRoutine, runs at once until its first wait, and is then resumed by the engine once
/// its wait is over. `co_await other()` runs a nested routine to its end.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    /// The wait a suspended routine is in.
    using Wait =
        std::variant<std::monostate, NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile>;

    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Neither this nor NestedAwaiter resumes another routine itself: each names the routine that goes
        // on next and the scheduler resumes it, so no awaiter needs a tail call (which not every
        // target has).
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(NextFrame w);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);

        struct NestedAwaiter;
        NestedAwaiter await_transform(Routine&& child);
    };

private:
    Handle m_handle;
};

/// Awaiting another routine runs it at once, and the awaiting routine goes on when it ends.
struct Routine::promise_type::NestedAwaiter {
    Routine child;
    promise_type* promise;
    bool await_ready() noexcept { return child.done(); }
    void await_suspend(Handle self) noexcept;
    void await_resume() noexcept {}
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return NestedAwaiter{std::move(child), this};
}

/// Identifies a started routine for Component::stopRoutine. Zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// State of one started routine, shared by the nested routines it runs.
struct RoutineTask {
    std::uint64_t id = 0;
    ObjectId owner;
    Routine top;
    coro::coroutine_handle<> leaf;  ///< innermost suspended routine
    bool leafGoesOn = false;        ///< the leaf changed and runs on in the same resumption
    Routine::Wait wait;
    double waitUntilTime = 0.0;  ///< game or real time at which a timed wait ends
    long readyFrame = 0;         ///< first frame at which a NextFrame wait ends
    bool finished = false;
    bool stopped = false;
    bool running = false;
};

/// Runs every started routine. Owned by the Engine; routines are resumed in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine owned by the object with this id: runs it up to its first wait.
    RoutineHandle start(ObjectId owner, Routine routine);
    /// Stops one routine; it never resumes. Safe to call from inside the routine itself.
    void stop(RoutineHandle handle);
    /// Stops every routine of an owner.
    void stopAll(ObjectId owner);
    bool isRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over. Called once per frame by the frame loop.
    void resumeReady();
    std::size_t count() const { return m_tasks.size(); }
    std::size_t countFor(ObjectId owner) const;

private:
    void resume(RoutineTask& task);
    bool waitOver(RoutineTask& task) const;
    void release(RoutineTask& task);
    void compact();

    static std::uint64_t ownerKey(ObjectId owner) {
        return (static_cast<std::uint64_t>(owner.slot) << 32) | owner.generation;
    }

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    std::unordered_map<std::uint64_t, RoutineTask*> m_byId;
    // Live routines per owner, so stopping an owner's routines does not walk every routine.
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> m_byOwner;
    std::uint64_t m_nextId = 1;
    bool m_needsCompact = false;
};

}  // namespace engine
