/*
 * Plays the part of an ad network with nothing but countdowns. Calls on an ad or on the service
 * only change state and set timers; update() runs those timers down and reports the results. Each
 * ad holds its state strongly and the core weakly, while the core holds ad states weakly, so
 * either side can go first. Handlers may load, show, create or destroy ads, which is why update()
 * changes state before it reports and works on copies of its lists.
 */
#include "engine/sdk/house_ads.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::sdk {

namespace {

// The usual path is Idle, Loading, Loaded, Showing, Closed, with Failed in place of Loaded when a
// load fails. show() needs Loaded; load() is accepted in every state but Loading and Showing.
enum class AdStatus { Idle, Loading, Loaded, Failed, Showing, Closed };

// What the service keeps of one ad. The ad object owns it; the service only looks at it while the ad
// lives, so a destroyed ad drops out of every timer at once.
struct AdState {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    AdStatus status = AdStatus::Idle;
    // One countdown for both loading and showing; the status tells which of them it measures.
    float secondsLeft = 0.0f;
    // Fixed when the load starts, so changing the settings midway does not alter its outcome.
    bool willFail = false;
    bool earnsReward = false;
    // Null once the ad is destroyed. update() may still hold a lock on the state at that moment,
    // so an unexpired state alone does not prove that the ad exists.
    Ad* owner = nullptr;
};

}  // namespace

struct HouseAds::Core {
    AdSettings settings;
    std::vector<std::string> testDeviceIds;
    std::vector<AdRequestRecord> requests;
    std::vector<std::weak_ptr<AdState>> ads;
    // Expires with the ad, so destroying the ad on screen frees the screen without waiting for its
    // timer.
    std::weak_ptr<AdState> onScreen;
    // Events are never reported from inside a call into the service; they wait for the next update.
    std::vector<std::function<void()>> deferred;
    bool initialised = false;
    bool initialising = false;
    float initialiseSecondsLeft = 0.0f;
    // Callbacks from initialize() calls made before the service was ready; they all run together
    // when the countdown ends.
    std::vector<std::function<void()>> initialiseDone;
};

namespace {

// Runs one event handler of an ad that may have been destroyed since; the handler is copied first
// because it may destroy the ad that holds it.
template <class Member, class... Args>
void report(const std::weak_ptr<AdState>& weak, Member member, Args&&... args) {
    std::shared_ptr<AdState> state = weak.lock();
    if (!state || state->owner == nullptr) {
        return;
    }
    auto handler = state->owner->events.*member;
    if (handler) {
        handler(std::forward<Args>(args)...);
    }
}

}  // namespace

class HouseAds::HouseAd : public Ad {
public:
    HouseAd(std::weak_ptr<Core> core, AdKind kind, std::string adUnitId)
        : m_core(std::move(core)), m_state(std::make_shared<AdState>()) {
        m_state->kind = kind;
        m_state->adUnitId = std::move(adUnitId);
        m_state->owner = this;
    }
    // Silences events for a state that a lock in update() still keeps alive.
    ~HouseAd() override { m_state->owner = nullptr; }

    AdKind kind() const override { return m_state->kind; }
    const std::string& adUnitId() const override { return m_state->adUnitId; }
    bool isLoaded() const override { return m_state->status == AdStatus::Loaded; }
    std::shared_ptr<AdState> state() const { return m_state; }

    void load(const AdRequest& request) override {
        std::shared_ptr<Core> core = m_core.lock();
        if (!core) {
            return;
        }
        // An ad that is already Loaded passes this check, so loading it again gives up the ready
        // ad and waits out a new delay.
        if (m_state->status == AdStatus::Loading || m_state->status == AdStatus::Showing) {
            return;
        }
        core->requests.push_back({m_state->kind, m_state->adUnitId, request.extras});
        Log::debug(fmt::format("House ads: {} ad requested", adKindName(m_state->kind)));
        m_state->status = AdStatus::Loading;
        m_state->secondsLeft = core->settings.loadSeconds;
        m_state->willFail = core->settings.failLoads;
    }

    void show() override {
        std::shared_ptr<Core> core = m_core.lock();
        if (!core) {
            return;
        }
        std::weak_ptr<AdState> weak = m_state;
        // The queued work holds only a weak pointer, so an ad destroyed before the next update
        // reports no failure. The core is captured by reference because the outer lambda is used
        // only within this call.
        auto refuse = [&core, weak](std::string reason) {
            core->deferred.push_back([weak, reason] { report(weak, &AdEvents::failedToShow, reason); });
        };
        if (m_state->status != AdStatus::Loaded) {
            refuse("The ad is not loaded");
            return;
        }
        if (std::shared_ptr<AdState> other = core->onScreen.lock(); other && other->owner != nullptr) {
            refuse("Another ad is on screen");
            return;
        }
        const AdSettings& settings = core->settings;
        m_state->status = AdStatus::Showing;
        if (m_state->kind == AdKind::Interstitial) {
            m_state->secondsLeft = settings.interstitialSeconds;
            m_state->earnsReward = false;
        } else if (settings.rewardedCompletes) {
            m_state->secondsLeft = settings.rewardedSeconds;
            m_state->earnsReward = true;
        } else {
            // An abandoned rewarded ad never runs longer than a full one: closing after 40 s with
            // a length of 30 s gives 30 s, and still no reward.
            m_state->secondsLeft = std::min(settings.rewardedCloseAfterSeconds, settings.rewardedSeconds);
            m_state->earnsReward = false;
        }
        core->onScreen = m_state;
        Log::info(fmt::format("House ads: {} ad on screen for {} s", adKindName(m_state->kind),
                              m_state->secondsLeft));
    }

private:
    std::weak_ptr<Core> m_core;
    std::shared_ptr<AdState> m_state;
};

HouseAds::HouseAds(AdSettings settings) : m_core(std::make_shared<Core>()) {
    m_core->settings = std::move(settings);
}

// Releasing the core turns load() and show() into no-ops for ads that outlive the service.
HouseAds::~HouseAds() = default;

void HouseAds::initialize(std::function<void()> done) {
    // Already ready: the callback still waits for the next update, so it does not run inside this
    // call.
    if (m_core->initialised) {
        if (done) {
            m_core->deferred.push_back(std::move(done));
        }
        return;
    }
    if (done) {
        m_core->initialiseDone.push_back(std::move(done));
    }
    // A further call during the countdown only adds its callback; it does not restart the delay.
    if (!m_core->initialising) {
        m_core->initialising = true;
        m_core->initialiseSecondsLeft = m_core->settings.initialiseSeconds;
    }
}

bool HouseAds::isInitialized() const {
    return m_core->initialised;
}

void HouseAds::setTestDeviceIds(std::vector<std::string> ids) {
    m_core->testDeviceIds = std::move(ids);
}

std::unique_ptr<Ad> HouseAds::createAd(AdKind kind, std::string adUnitId) {
    auto ad = std::make_unique<HouseAd>(m_core, kind, std::move(adUnitId));
    m_core->ads.push_back(ad->state());
    return ad;
}

void HouseAds::update(float realSeconds) {
    Core& core = *m_core;
    // Taking the whole queue first lets work add new entries without disturbing this loop; those
    // entries run in the next update.
    std::vector<std::function<void()>> deferred = std::exchange(core.deferred, {});
    for (auto& work : deferred) {
        work();
    }

    if (core.initialising) {
        core.initialiseSecondsLeft -= realSeconds;
        if (core.initialiseSecondsLeft <= 0.0f) {
            core.initialising = false;
            // Set before the callbacks run, so isInitialized() is already true inside them and a
            // nested initialize() goes to the deferred queue.
            core.initialised = true;
            Log::info("House ads: initialised");
            for (auto& done : std::exchange(core.initialiseDone, {})) {
                done();
            }
        }
    }

    std::erase_if(core.ads, [](const std::weak_ptr<AdState>& ad) { return ad.expired(); });
    // Loop over a copy, because a handler may call createAd(), which appends to core.ads and could
    // invalidate the iteration.
    std::vector<std::weak_ptr<AdState>> ads = core.ads;
    for (const std::weak_ptr<AdState>& weak : ads) {
        std::shared_ptr<AdState> state = weak.lock();
        if (!state || state->status != AdStatus::Loading) {
            continue;
        }
        state->secondsLeft -= realSeconds;
        if (state->secondsLeft > 0.0f) {
            continue;
        }
        if (state->willFail) {
            state->status = AdStatus::Failed;
            report(weak, &AdEvents::failedToLoad, std::string("No fill"));
        } else {
            // The status changes before the report so that the handler can call show() straight
            // away. An ad shown that way is also charged this frame's time below.
            state->status = AdStatus::Loaded;
            report(weak, &AdEvents::loaded);
        }
    }

    std::weak_ptr<AdState> weak = core.onScreen;
    std::shared_ptr<AdState> shown = weak.lock();
    if (!shown || shown->owner == nullptr || shown->status != AdStatus::Showing) {
        return;
    }
    shown->secondsLeft -= realSeconds;
    if (shown->secondsLeft > 0.0f) {
        return;
    }
    // The ad is closed and the screen freed before any report, so a handler can load this ad again
    // or show another one at once.
    shown->status = AdStatus::Closed;
    core.onScreen.reset();
    const bool earned = shown->earnsReward;
    // report() locks the weak pointer anew for each event. If the reward handler destroys the ad,
    // the closed event is dropped.
    shown.reset();
    if (earned) {
        report(weak, &AdEvents::earnedReward);
    }
    report(weak, &AdEvents::closed);
}

std::optional<AdShowing> HouseAds::showing() const {
    std::shared_ptr<AdState> shown = m_core->onScreen.lock();
    if (!shown || shown->owner == nullptr || shown->status != AdStatus::Showing) {
        return std::nullopt;
    }
    return AdShowing{shown->kind, shown->adUnitId, std::max(0.0f, shown->secondsLeft)};
}

void HouseAds::closeShowingAd() {
    std::shared_ptr<AdState> shown = m_core->onScreen.lock();
    if (!shown || shown->status != AdStatus::Showing) {
        return;
    }
    // Closing before the end forfeits the reward; the close itself is reported by the next update.
    shown->earnsReward = false;
    // The status stays Showing, so showing() still returns the ad, with 0 s left, until update()
    // takes its normal closing path.
    shown->secondsLeft = 0.0f;
}

const std::vector<AdRequestRecord>& HouseAds::requests() const {
    return m_core->requests;
}

const std::vector<std::string>& HouseAds::testDeviceIds() const {
    return m_core->testDeviceIds;
}

AdSettings& HouseAds::settings() {
    return m_core->settings;
}

}  // namespace engine::sdk
