#pragma once

#include <functional>

namespace engine {

/// Hands work from worker threads (web requests, service callbacks) to the main thread. `post` may be
/// called from any thread; the frame loop runs what was posted at the start of the next frame.
class MainThread {
public:
    static void post(std::function<void()> work);
    /// Runs everything posted so far, in posting order. Called by the frame loop; returns the count.
    static int drain();
    /// Number of posted tasks not yet run.
    static int pending();
};

}  // namespace engine
