/*
 * Carries a request from its start to its completion callback, apart from the transfer itself.
 * get() fills a State shared by the handle and the transport and submits it; the transport comes
 * back through hand(), which queues deliver() on the main thread. Dropping the handle only sets a
 * flag, which deliver() reads before it runs the callback.
 */
#include "engine/io/web_request.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/io/web_request_state.h"

namespace engine::io {

namespace {

std::size_t s_inFlight = 0;  // main thread only

}  // namespace

void WebRequest::Dispatcher::hand(std::shared_ptr<State> state) {
    MainThread::post([state = std::move(state)] { deliver(*state); });
}

void WebRequest::deliver(State& state) {
    // Counted down before the cancel check, so a dropped request leaves the count too.
    --s_inFlight;
    if (state.cancelled) {
        return;
    }
    // Set before the callback runs, so isDone() is already true inside it.
    state.delivered = true;
    if (state.response.isError) {
        Log::warning(fmt::format("Web request to {} failed: {}", Dispatcher::addressForLog(state.url),
                                 state.response.errorText));
    }
    if (state.done) {
        state.done(state.response);
    }
}

WebRequest WebRequest::get(std::string url, Completion done, WebRequestLimits limits) {
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->limits = limits;
    state->done = std::move(done);
    ++s_inFlight;
    Dispatcher::submit(state);
    return WebRequest(std::move(state));
}

std::size_t WebRequest::inFlight() {
    return s_inFlight;
}

WebRequest::WebRequest(std::shared_ptr<State> state) : m_state(std::move(state)) {}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

WebRequest::~WebRequest() {
    cancel();
}

void WebRequest::cancel() {
    // A handle that was moved from holds no state, so destroying it cancels nothing.
    if (m_state && !m_state->delivered) {
        m_state->cancelled = true;
    }
}

const std::string& WebRequest::url() const {
    return m_state->url;
}

bool WebRequest::isDone() const {
    return m_state->delivered;
}

const WebResponse& WebRequest::response() const {
    return m_state->response;
}

}  // namespace engine::io
