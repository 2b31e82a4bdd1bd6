#pragma once

#include <functional>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/sdk/ad.h"
#include "game/services/counry_tier.h"
#include "game/services/i_handler.h"
#include "game/services/i_qp_event_listener.h"

namespace game::QuorvanePackage {

/// The game's one way to ads. It keeps one interstitial and one rewarded ad loaded, shows
/// interstitials no more often than the country tier's gap, shows rewarded ads with a yes/no answer
/// to the caller, and sends the player's consent with every request ("npa" = "0" with consent, "1"
/// without). Every answer of the ads SDK is handed to the main thread before it touches the game.
/// A component of the service hub's object.
class AdsHandler : public engine::Component, public IHandler, public IQpEventListener {
public:
    static constexpr int m_Tier1AdTime = 240;
    static constexpr int m_Tier2AdTime = 180;
    static constexpr int m_Tier3AdTime = 120;
    /// A new interstitial is requested this many seconds before the gap ends.
    static constexpr int m_CacheInterstitalSecondsBeforeAdsTime = 10;
    /// Seconds between two passes of the interstitial cache loop.
    static constexpr float InterstitalCacheWait = 5.0f;
    /// The gap until the country tier is known.
    static constexpr int kGapBeforeTierIsKnown = 300;

    /// Minimum seconds between two interstitials.
    int m_adsTime = kGapBeforeTierIsKnown;
    /// The player's consent to personalised ads.
    bool m_gdprStatus = true;
    /// When the last interstitial was shown; the start of the run before the first.
    engine::SystemTime m_lastAdShownTime{};

    // Handler and listener contracts.
    void PreInitialise(ActionComplete actionComplete) override;
    /// Reads the consent, starts the ads SDK (then loads the first rewarded ad), starts the
    /// interstitial cache loop and raises GdprDialogueResolved.
    void Initialise(ActionComplete actionComplete) override;
    void StartListening() override;
    void EventHeard(QuorvanePackageEvents event, const QpEventArgument& argument) override;
    void StopListening() override;

    /// An interstitial exists and is loaded.
    bool IsInterstitialAvailable() const;
    /// Shows the loaded interstitial once the gap since the last one has passed; otherwise nothing.
    void ShowInterstitial();
    /// Whether a rewarded ad is loaded; starts a new load when the current one is not.
    bool IsRewardedVideoAvailable();
    /// Shows the rewarded ad; `cb` (optional) hears true once the reward is earned, or false when the
    /// ad closes without it. A later call replaces an unanswered callback.
    void ShowRewardedVideo(std::function<void(bool)> cb);

    bool IsAdsTimerExpired() const;
    bool IsTimeToCacheInterstital() const;
    /// Loads a new interstitial unless one is loaded.
    void RequestInterstitial();
    /// Sets the gap for a tier: 240 s, 180 s or 120 s (120 s for any other value).
    void GetAndSetNewTimeout(CounryTier tier);

    bool isInitialised() const { return m_initialised; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void InitRewardedVideoAds();
    engine::sdk::AdRequest buildRequest() const;
    engine::Routine interstitialCacheLoop();
    void onRewardEarned();
    void onRewardedClosed();
    double secondsSinceLastAd() const;
    /// Wraps an SDK event so that it runs on the main thread, and only while this handler lives.
    std::function<void()> onMainThread(void (AdsHandler::*handler)());

    std::function<void(bool)> m_rewardedVideoExternalCallBack;
    std::unique_ptr<engine::sdk::Ad> m_interstitialAd;
    std::unique_ptr<engine::sdk::Ad> m_rewardedAd;
    int m_subscription = 0;
    bool m_initialised = false;
};

}  // namespace game::QuorvanePackage
