#pragma once

#include <list>
#include <string>

#include "engine/io/web_request.h"
#include "engine/sdk/connectivity_check.h"

namespace engine::sdk {

/// The connectivity check as one HTTP GET of a well-known address: connected when the request ends
/// without an error. No address means offline, answered on the next frame.
class HttpConnectivityCheck : public ConnectivityCheck {
public:
    explicit HttpConnectivityCheck(std::string url) : m_url(std::move(url)) {}

    void probe(Done done) override;

private:
    std::string m_url;
    // Probes under way; dropping one would cancel it.
    std::list<io::WebRequest> m_requests;
};

}  // namespace engine::sdk
