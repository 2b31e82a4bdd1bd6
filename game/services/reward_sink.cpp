/*
 * Holds one replaceable provider function and calls it anew on every request for the sink.
 */
#include "game/services/reward_sink.h"

#include <utility>

namespace game {

namespace {

// Built on first use, so installing during static initialisation works.
RewardSink::Provider& provider() {
    static RewardSink::Provider s_provider;
    return s_provider;
}

}  // namespace

void RewardSink::install(Provider p) {
    provider() = std::move(p);
}

RewardSink* RewardSink::current() {
    return provider() ? provider()() : nullptr;
}

}  // namespace game
