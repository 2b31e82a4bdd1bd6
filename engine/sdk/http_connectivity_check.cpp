#include "engine/sdk/http_connectivity_check.h"

#include <chrono>
#include <utility>

#include "engine/core/main_thread.h"

namespace engine::sdk {

namespace {

constexpr std::chrono::milliseconds kTimeout{5000};
// Only the answer matters, not the page, which should be small: a body past this cap fails the probe.
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

}  // namespace

void HttpConnectivityCheck::probe(Done done) {
    m_requests.remove_if([](const io::WebRequest& request) { return request.isDone(); });
    if (m_url.empty()) {
        MainThread::post([done = std::move(done)] {
            if (done) {
                done(false);
            }
        });
        return;
    }
    io::WebRequestLimits limits;
    limits.maxBodyBytes = kMaxBodyBytes;
    limits.timeout = kTimeout;
    m_requests.push_back(io::WebRequest::get(
        m_url,
        [done = std::move(done)](const io::WebResponse& response) {
            if (done) {
                done(!response.isError);
            }
        },
        limits));
}

}  // namespace engine::sdk
