#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/web_request.h"
#include "engine/sdk/country_lookup.h"

namespace engine::sdk {

/// The country lookup as an HTTP GET of a JSON endpoint. No address means no lookup: the answer is
/// nothing, on the next frame. A reply is used only when it is a JSON object whose known fields have
/// their kinds (texts, and numbers for "lat" and "lon") and that names a country; anything else (not
/// JSON, wrong kinds, too large, too deep) is logged as an error and answers nothing.
class HttpCountryLookup : public CountryLookup {
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr std::size_t kMaxTextLength = 256;

    explicit HttpCountryLookup(std::string url) : m_url(std::move(url)) {}

    void lookup(Done done) override;

    /// Reads a reply body; nothing, with the reason in `error`, when it cannot be used.
    static std::optional<GeoLocation> parseReply(std::string_view body, std::string& error);

private:
    std::string m_url;
    // Requests under way; dropping one would cancel it.
    std::list<io::WebRequest> m_requests;
};

}  // namespace engine::sdk
