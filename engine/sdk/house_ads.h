#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ads_service.h"
#include "engine/sdk/sdk_settings.h"

namespace engine::sdk {

/// One ad request as the house ads received it.
struct AdRequestRecord {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    std::map<std::string, std::string> extras;
};

/// The ad on screen: which kind, which unit and how long it still runs.
struct AdShowing {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    float secondsLeft = 0.0f;
};

/// The local ads SDK: "house ads" that load after a set delay (or fail to), stay on screen for a set
/// time and then close; a rewarded ad earns its reward when it runs to the end. The desktop host
/// draws the ad on screen as a full-screen card; headless runs just let its time pass. Events are
/// reported from update(), on the thread that runs the frames.
class HouseAds : public AdsService {
public:
    explicit HouseAds(AdSettings settings);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void initialize(std::function<void()> done) override;
    bool isInitialized() const override;
    void setTestDeviceIds(std::vector<std::string> ids) override;
    std::unique_ptr<Ad> createAd(AdKind kind, std::string adUnitId) override;
    void update(float realSeconds) override;

    /// The ad on screen, if any.
    std::optional<AdShowing> showing() const;
    /// The player closes the ad on screen; a rewarded ad closed before its end earns nothing.
    void closeShowingAd();

    /// Every load request that started a load, in order, with its extras.
    const std::vector<AdRequestRecord>& requests() const;
    const std::vector<std::string>& testDeviceIds() const;
    /// The behaviour settings; a change applies to loads and shows started afterwards.
    AdSettings& settings();

private:
    struct Core;
    class HouseAd;
    std::shared_ptr<Core> m_core;
};

}  // namespace engine::sdk
