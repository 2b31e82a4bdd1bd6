#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

/// Opens web pages in the device's browser. Only http and https addresses are opened; the host gives
/// the way to open one (the desktop window asks the system), and without it the address is logged.
class Browser {
public:
    /// Opens the address; returns false when that failed.
    using Opener = std::function<bool(const std::string& url)>;

    /// Opens the page; false for an address that is not http(s) or that the host could not open.
    bool open(const std::string& url);

    void setOpener(Opener opener) { m_opener = std::move(opener); }
    /// Every address opened in this run, in order.
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    Opener m_opener;
    std::vector<std::string> m_opened;
};

}  // namespace engine::sdk
