#pragma once

// What the request and its transport share. The transport is libcurl on a worker thread on the
// desktop (web_request_curl.cpp) and the browser's fetch in the web build (web_request_fetch.cpp).

#include <atomic>
#include <memory>
#include <string>

#include "engine/io/web_request.h"

namespace engine::io {

struct WebRequest::State {
    std::string url;
    WebRequestLimits limits;
    Completion done;
    std::atomic<bool> cancelled{false};
    WebResponse response;    // written by the transport before it hands the request over
    bool delivered = false;  // main thread only
};

class WebRequest::Dispatcher {
public:
    /// Starts the transfer; the transport fills in the response and then calls hand().
    static void submit(std::shared_ptr<State> state);
    /// Gives the finished request to its owner through the main thread's queue, at the start of the
    /// next frame.
    static void hand(std::shared_ptr<State> state);
    /// The scheme, host, port and path of an address: addresses may carry keys in their query or
    /// credentials before the host, and the log gets neither.
    static std::string addressForLog(const std::string& url);

    /// The transport's own machinery, where it has any (libcurl's worker thread).
    class Worker;
};

}  // namespace engine::io
