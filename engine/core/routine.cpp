/*
 * Runs coroutines as tasks and continues each one when its wait is over. start() wraps a routine
 * in a RoutineTask, registers it by id and owner, and resumes it at once; from then on
 * resumeReady() checks its wait and resumes it. Awaiters only record, in the task shared by a
 * chain of nested routines, which frame is the leaf and what it waits for, and the loop in
 * resume() acts on that. Ending, stopping and failing all lead to release(), which destroys the
 * frames, while the task record stays in m_tasks until compact().
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Float frame steps added up in a double land a hair short of round targets (50 x 0.02 s is not quite
// 1 s); without this slack a one-second wait would end a frame late.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The old frame is destroyed before the new handle is taken, so assigning an empty Routine is how
// the scheduler tears one down. The source is emptied, otherwise both destructors would destroy
// the same frame.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

// Control goes back to resume() after this, so it only leaves instructions there. When A awaits B
// and B ends, leaf becomes A and leafGoesOn keeps the loop going; when A ends, having no parent,
// the task is finished. A stopped task hands nothing back to the parent.
void Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.task == nullptr) {
        return;
    }
    if (p.parent && !p.task->stopped) {
        p.task->leaf = p.parent;
        p.task->leafGoesOn = true;
        return;
    }
    if (!p.parent) {
        p.task->finished = true;
    }
}

// Rethrows to read the message, then swallows the error, so an awaiting routine cannot catch it:
// marking the shared task stopped ends the whole chain.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("Routine stopped by an error: " + what);
    if (task != nullptr) {
        task->stopped = true;
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle self) noexcept {
    if (promise->task != nullptr) {
        promise->task->leaf = self;
    }
}

namespace {

Routine::promise_type::WaitAwaiter makeWait(Routine::promise_type* promise, Routine::Wait wait,
                                            double until) {
    if (RoutineTask* task = promise->task) {
        task->wait = std::move(wait);
        task->waitUntilTime = until;
        // Even a wait of 0 seconds or a condition that is already true costs a frame: awaited in
        // frame 10, it is first checked in frame 11.
        task->readyFrame = Time::frameCount() + 1;
    }
    return Routine::promise_type::WaitAwaiter{promise};
}

}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame w) {
    return makeWait(this, w, 0.0);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return makeWait(this, w, Time::timeAsDouble() + w.seconds);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return makeWait(this, w, Time::realtimeAsDouble() + w.seconds);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return makeWait(this, std::move(w), 0.0);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return makeWait(this, std::move(w), 0.0);
}

// The child starts out suspended, so naming it as the leaf makes resume() run its first lines
// next. Sharing the task lets its waits and errors act on the whole chain.
void Routine::promise_type::NestedAwaiter::await_suspend(Handle self) noexcept {
    promise_type& childPromise = child.handle().promise();
    childPromise.task = promise->task;
    childPromise.parent = self;
    if (promise->task != nullptr) {
        promise->task->leaf = child.handle();
        promise->task->leafGoesOn = true;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : m_tasks) {
        task->top = Routine{};
    }
}

RoutineHandle RoutineScheduler::start(ObjectId owner, Routine routine) {
    if (!routine.valid() || routine.done()) {
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = m_nextId++;
    task->owner = owner;
    task->leaf = routine.handle();
    // Must be set before the first resumption, because makeWait() and the awaiters skip their
    // bookkeeping when the promise has no task.
    routine.handle().promise().task = task.get();
    task->top = std::move(routine);
    RoutineTask& ref = *task;
    m_byId[ref.id] = &ref;
    m_byOwner[ownerKey(owner)].push_back(ref.id);
    m_tasks.push_back(std::move(task));
    resume(ref);
    // The id is non-zero even if the routine already ended in that first run; isRunning() then
    // reports false.
    return RoutineHandle{ref.id};
}

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = m_byId.find(handle.id);
    if (it == m_byId.end()) {
        return;
    }
    RoutineTask& task = *it->second;
    task.stopped = true;
    // A running coroutine must not be destroyed, so here only the flag is set and resume()
    // releases the task once the routine suspends.
    if (!task.running) {
        release(task);
    }
}

void RoutineScheduler::stopAll(ObjectId owner) {
    auto it = m_byOwner.find(ownerKey(owner));
    if (it == m_byOwner.end()) {
        return;
    }
    // Take the list out first, so releasing each task does not search it again.
    std::vector<std::uint64_t> ids = std::move(it->second);
    m_byOwner.erase(it);
    for (std::uint64_t id : ids) {
        stop(RoutineHandle{id});
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    auto it = m_byId.find(handle.id);
    return it != m_byId.end() && !it->second->finished && !it->second->stopped;
}

std::size_t RoutineScheduler::countFor(ObjectId owner) const {
    auto it = m_byOwner.find(ownerKey(owner));
    if (it == m_byOwner.end()) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [&](std::uint64_t id) {
            auto task = m_byId.find(id);
            return task != m_byId.end() && !task->second->stopped;
        }));
}

bool RoutineScheduler::waitOver(RoutineTask& task) const {
    if (Time::frameCount() < task.readyFrame) {
        return false;
    }
    return std::visit(
        [&](auto& wait) -> bool {
            using W = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<W, WaitForSeconds>) {
                return Time::timeAsDouble() + kTimeSlack >= task.waitUntilTime;
            } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
                return Time::realtimeAsDouble() + kTimeSlack >= task.waitUntilTime;
            } else if constexpr (std::is_same_v<W, WaitUntil>) {
                // An empty condition ends the wait, since calling an empty std::function throws.
                return !wait.predicate || wait.predicate();
            } else if constexpr (std::is_same_v<W, WaitWhile>) {
                return !wait.predicate || !wait.predicate();
            } else {
                return true;
            }
        },
        task.wait);
}

void RoutineScheduler::resume(RoutineTask& task) {
    task.running = true;
    // A nested routine that starts, or one that ends and hands back to the routine awaiting it, names
    // the next leaf; it runs on at once, within this same frame.
    do {
        task.leafGoesOn = false;
        task.wait = std::monostate{};
        task.leaf.resume();
    } while (task.leafGoesOn && !task.stopped);
    task.running = false;
    if (task.finished || task.stopped) {
        release(task);
    }
}

void RoutineScheduler::release(RoutineTask& task) {
    // Set for stopped tasks too, because compact() removes only finished ones.
    task.finished = true;
    m_byId.erase(task.id);
    if (auto owned = m_byOwner.find(ownerKey(task.owner)); owned != m_byOwner.end()) {
        std::erase(owned->second, task.id);
        if (owned->second.empty()) {
            m_byOwner.erase(owned);
        }
    }
    // Destroying the outermost frame destroys the nested routines it is awaiting.
    task.top = Routine{};
    m_needsCompact = true;
}

void RoutineScheduler::resumeReady() {
    // Routines started while this runs wait for the next frame.
    std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time because a resumed routine may start another and reallocate
        // m_tasks; the task itself stays put behind its unique_ptr.
        RoutineTask& task = *m_tasks[i];
        if (task.finished || task.stopped) {
            continue;
        }
        if (Object::resolve(task.owner) == nullptr) {
            stop(RoutineHandle{task.id});
            continue;
        }
        if (waitOver(task)) {
            resume(task);
        }
    }
    compact();
}

void RoutineScheduler::compact() {
    if (!m_needsCompact) {
        return;
    }
    m_needsCompact = false;
    // A task whose resume() is still on the call stack is kept, because that call reads it again
    // after the coroutine suspends.
    std::erase_if(m_tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->running; });
}

}  // namespace engine
