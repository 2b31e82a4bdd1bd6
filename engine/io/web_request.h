#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine::io {

/// What a finished request brings back.
struct WebResponse {
    bool isError =
        false;  ///< the transfer failed, timed out, passed the size cap, or the status is 400 or more
    long statusCode = 0;  ///< HTTP status; 0 for file:// addresses and for transfers that never got an answer
    std::string body;     ///< the received body; empty when the transfer failed
    std::string errorText;  ///< why the request failed, for the log
};

/// Bounds on one request.
struct WebRequestLimits {
    std::size_t maxBodyBytes = 16 * 1024 * 1024;  ///< a longer body fails the request
    std::chrono::milliseconds timeout{15000};     ///< for the whole transfer, connection included
};

/// An asynchronous GET of a file://, http:// or https:// address.
///
/// The transfer runs outside the frame (libcurl on a worker thread on the desktop, the browser's fetch
/// in the web build); nothing the game can see changes there. A finished
/// request is handed over on the main thread through engine::MainThread: the frame loop's drain at the
/// start of the next frame marks it done and then runs its completion callback. A routine can instead
/// wait with `co_await WaitUntil{[&] { return request.isDone(); }}`. Code that runs without the frame
/// loop calls MainThread::drain() itself.
///
/// Destroying a request before it is handed over cancels it: its callback never runs, so a callback may
/// safely capture the object that owns the request. A request that has been moved from may only be
/// destroyed or assigned to. Redirects are followed to http(s) addresses only.
class WebRequest {
public:
    using Completion = std::function<void(const WebResponse&)>;

    /// Starts a GET of the address; `done` (optional) runs on the main thread when it is handed over.
    static WebRequest get(std::string url, Completion done = {}, WebRequestLimits limits = {});

    /// Requests started and not yet handed over (or dropped after cancellation).
    static std::size_t inFlight();

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& url() const;
    /// True once the request has been handed over; response() is final from then on.
    bool isDone() const;
    const WebResponse& response() const;

private:
    struct State;
    class Dispatcher;

    explicit WebRequest(std::shared_ptr<State> state);
    static void deliver(State& state);
    void cancel();

    std::shared_ptr<State> m_state;
};

}  // namespace engine::io
