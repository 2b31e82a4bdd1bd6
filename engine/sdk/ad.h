#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::sdk {

/// The two kinds of full-screen ad.
enum class AdKind { Interstitial, Rewarded };

/// "interstitial" or "rewarded", for logs and request records.
std::string_view adKindName(AdKind kind);

/// What goes with one ad request: extras the ad network reads, such as "npa" ("1" asks for
/// non-personalised ads).
struct AdRequest {
    std::map<std::string, std::string> extras;

    AdRequest& addExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
};

/// What an ad reports. Services may report from any thread; every handler is optional.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void(const std::string& reason)> failedToShow;
    std::function<void()> earnedReward;  ///< rewarded ads only, before closed
    std::function<void()> closed;
};

/// One ad of an ad unit, created by an AdsService. Load it with a request, show it once it is loaded;
/// after it closed it must be loaded again. Destroying it cancels its load and takes it off screen,
/// and none of its events is reported afterwards.
class Ad {
public:
    virtual ~Ad() = default;

    virtual AdKind kind() const = 0;
    virtual const std::string& adUnitId() const = 0;
    /// Starts loading; while a load is under way (or the ad is on screen) the call does nothing.
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    /// Puts a loaded ad on screen; otherwise reports failedToShow.
    virtual void show() = 0;

    AdEvents events;
};

}  // namespace engine::sdk
