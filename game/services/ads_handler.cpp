/*
 * Runs ads from consent to reward. Initialise reads the stored consent, starts the SDK and the
 * interstitial loop; the SDK's answer then creates the rewarded ad, which is replaced after each
 * close. Interstitials are timed by two shared values, m_lastAdShownTime and m_adsTime: the loop
 * loads an ad shortly before the gap ends, and ShowInterstitial restarts the gap.
 * CountryTierResolved changes the gap while the loop runs.
 */
#include "game/services/ads_handler.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/io/preferences.h"
#include "engine/sdk/ads_service.h"
#include "engine/sdk/services.h"
#include "game/services/game_factory.h"
#include "game/services/geo_country_handler.h"
#include "game/services/qp_events_handler.h"

namespace game::QuorvanePackage {

namespace {

// The stored consent is the text of a bool. A missing answer counts as consent, as it always has; a
// text that is neither answer is read as no consent, the safe reading for the player.
bool readConsent() {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    if (!preferences.hasKey(GameFactory::GDPR_SAVE_KEY)) {
        return true;
    }
    std::string text = preferences.getString(GameFactory::GDPR_SAVE_KEY);
    // Lower-casing lets "True" and "TRUE" match as well. The cast to unsigned char is needed
    // because std::tolower is undefined for negative char values.
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text == "true";
}

}  // namespace

void AdsHandler::awake() {
    // The gap is counted from here, so the first interstitial has to wait for it too.
    m_lastAdShownTime = engine::WallClock::utcNow();
}

void AdsHandler::onDestroy() {
    StopListening();
}

void AdsHandler::PreInitialise(ActionComplete) {
    StartListening();
}

void AdsHandler::Initialise(ActionComplete) {
    // A second call would start the SDK again and run a second cache loop beside the first.
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    // Must come before the SDK starts, because buildRequest turns this flag into the "npa" value
    // of each later request.
    m_gdprStatus = readConsent();
    engine::sdk::AdsService& sdk = engine::sdk::Services::ads();
    sdk.setTestDeviceIds(engine::sdk::Services::settings().ads.testDeviceIds);
    sdk.initialize(onMainThread(&AdsHandler::InitRewardedVideoAds));
    startRoutine(interstitialCacheLoop());
    QpEventsHandler::FireEvent(QuorvanePackageEvents::GdprDialogueResolved);
}

void AdsHandler::StartListening() {
    // The hub calls this directly, and PreInitialise calls it as well; a nonzero id means the
    // subscription exists, so the handler hears each event once.
    if (m_subscription != 0) {
        return;
    }
    engine::Ref<AdsHandler> self(this);
    m_subscription =
        QpEventsHandler::ListenToEvents([self](QuorvanePackageEvents event, const QpEventArgument& argument) {
            if (self) {
                self->EventHeard(event, argument);
            }
        });
}

void AdsHandler::StopListening() {
    if (m_subscription != 0) {
        QpEventsHandler::UnListenToEvents(m_subscription);
        m_subscription = 0;
    }
}

void AdsHandler::EventHeard(QuorvanePackageEvents event, const QpEventArgument&) {
    if (event == QuorvanePackageEvents::CountryTierResolved) {
        GetAndSetNewTimeout(GeoCountryHandler::GetCountryTier());
    }
}

bool AdsHandler::IsInterstitialAvailable() const {
    return m_interstitialAd && m_interstitialAd->isLoaded();
}

void AdsHandler::ShowInterstitial() {
    if (!IsAdsTimerExpired() || !IsInterstitialAvailable()) {
        return;
    }
    // The gap restarts when the ad is shown, not when it closes. This also stops the cache loop
    // from requesting until the next gap is nearly over.
    m_lastAdShownTime = engine::WallClock::utcNow();
    m_interstitialAd->show();
}

bool AdsHandler::IsRewardedVideoAvailable() {
    if (!m_rewardedAd) {
        return false;
    }
    // Asking has a side effect: an ad that is not loaded gets a new load request. The answer is
    // the state right after that request, so a load that finishes later shows up in a later call.
    if (!m_rewardedAd->isLoaded()) {
        m_rewardedAd->load(buildRequest());
    }
    return m_rewardedAd->isLoaded();
}

void AdsHandler::ShowRewardedVideo(std::function<void(bool)> cb) {
    // Stored before show() so that the reward and close handlers find it.
    m_rewardedVideoExternalCallBack = std::move(cb);
    if (m_rewardedAd) {
        m_rewardedAd->show();
    }
}

bool AdsHandler::IsAdsTimerExpired() const {
    return secondsSinceLastAd() > m_adsTime;
}

bool AdsHandler::IsTimeToCacheInterstital() const {
    // With a 240 s gap, requests begin once more than 230 s have passed; with the 300 s starting
    // gap, after 290 s.
    return secondsSinceLastAd() > std::abs(m_adsTime - m_CacheInterstitalSecondsBeforeAdsTime);
}

void AdsHandler::RequestInterstitial() {
    if (IsInterstitialAvailable()) {
        return;
    }
    m_interstitialAd = engine::sdk::Services::ads().createAd(
        engine::sdk::AdKind::Interstitial, engine::sdk::Services::settings().ads.interstitialAdUnitId);
    engine::Ref<AdsHandler> self(this);
    // Kept for comparison and not dereferenced: a late close event from an earlier ad must not
    // discard the ad that has replaced it.
    const engine::sdk::Ad* ad = m_interstitialAd.get();
    m_interstitialAd->events.closed = [self, ad] {
        engine::MainThread::post([self, ad] {
            // A closed ad is used up; the cache loop loads the next one.
            if (self && self->m_interstitialAd.get() == ad) {
                self->m_interstitialAd.reset();
            }
        });
    };
    m_interstitialAd->events.failedToLoad = [](const std::string& reason) {
        engine::MainThread::post(
            [reason] { engine::Log::warning(fmt::format("Interstitial ad failed to load: {}", reason)); });
    };
    m_interstitialAd->load(buildRequest());
}

// Takes effect at once, even in the middle of a gap, because both timer checks read m_adsTime on
// each call. At 200 s since the last ad, Tier_2 (180 s) allows an interstitial while Tier_1 (240
// s) does not.
void AdsHandler::GetAndSetNewTimeout(CounryTier tier) {
    switch (tier) {
        case CounryTier::Tier_1:
            m_adsTime = m_Tier1AdTime;
            break;
        case CounryTier::Tier_2:
            m_adsTime = m_Tier2AdTime;
            break;
        default:
            m_adsTime = m_Tier3AdTime;
            break;
    }
}

void AdsHandler::InitRewardedVideoAds() {
    m_rewardedAd = engine::sdk::Services::ads().createAd(
        engine::sdk::AdKind::Rewarded, engine::sdk::Services::settings().ads.rewardedAdUnitId);
    // The handlers are attached before load() so that no answer to the load can be missed.
    engine::sdk::AdEvents& events = m_rewardedAd->events;
    events.earnedReward = onMainThread(&AdsHandler::onRewardEarned);
    events.closed = onMainThread(&AdsHandler::onRewardedClosed);
    events.failedToLoad = [](const std::string& reason) {
        engine::MainThread::post(
            [reason] { engine::Log::warning(fmt::format("Rewarded ad failed to load: {}", reason)); });
    };
    events.failedToShow = [](const std::string& reason) {
        engine::MainThread::post(
            [reason] { engine::Log::warning(fmt::format("Rewarded ad failed to show: {}", reason)); });
    };
    m_rewardedAd->load(buildRequest());
}

engine::sdk::AdRequest AdsHandler::buildRequest() const {
    return engine::sdk::AdRequest().addExtra("npa", m_gdprStatus ? "0" : "1");
}

engine::Routine AdsHandler::interstitialCacheLoop() {
    for (;;) {
        // The wait comes first, so the first check is made 5 s after Initialise.
        co_await engine::WaitForSeconds{InterstitalCacheWait};
        if (IsTimeToCacheInterstital()) {
            RequestInterstitial();
        }
    }
}

void AdsHandler::onRewardEarned() {
    // Emptying the slot before the call gives each callback one answer: the close event that
    // follows a reward finds no callback and does not report false.
    if (auto callback = std::exchange(m_rewardedVideoExternalCallBack, {})) {
        callback(true);
    }
}

void AdsHandler::onRewardedClosed() {
    if (auto callback = std::exchange(m_rewardedVideoExternalCallBack, {})) {
        callback(false);
    }
    // A shown ad is used up, so a new one is created and loaded for the next offer.
    InitRewardedVideoAds();
}

double AdsHandler::secondsSinceLastAd() const {
    return std::chrono::duration<double>(engine::WallClock::utcNow() - m_lastAdShownTime).count();
}

std::function<void()> AdsHandler::onMainThread(void (AdsHandler::*handler)()) {
    engine::Ref<AdsHandler> self(this);
    // The outer function runs wherever the SDK raises the event and does nothing but post; the
    // inner one runs on the main thread and checks there that the handler still exists.
    return [self, handler] {
        engine::MainThread::post([self, handler] {
            if (AdsHandler* live = self.get()) {
                (live->*handler)();
            }
        });
    };
}

}  // namespace game::QuorvanePackage
