#include "engine/sdk/browser.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::sdk {

namespace {

// A page address from the settings must not become a way to run or read something local.
bool isWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) {
            return url.find_first_of(" \t\r\n\"'") == std::string::npos;
        }
    }
    return false;
}

}  // namespace

bool Browser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::error(fmt::format("Browser: \"{}\" is not a web address and was not opened", url));
        return false;
    }
    const bool opened = m_opener ? m_opener(url) : true;
    if (!m_opener) {
        Log::info(fmt::format("Browser: open {}", url));
    }
    if (opened) {
        m_opened.push_back(url);
    }
    return opened;
}

}  // namespace engine::sdk
