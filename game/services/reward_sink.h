#pragma once

#include <functional>

namespace game {

/// Where ad rewards and other service payouts go: the game-wide controller's currencies and energy.
/// The progression code installs a provider for its controller; until then rewards are logged and lost.
class RewardSink {
public:
    /// The sink to use right now, or nullptr when there is none.
    using Provider = std::function<RewardSink*()>;

    virtual ~RewardSink() = default;

    /// Adds a signed amount of money.
    virtual void setMoney(int amount) = 0;
    /// Adds a signed amount of gold.
    virtual void setGold(int amount) = 0;
    /// Adds a signed amount of energy (kept within its limits by the sink).
    virtual void changeEnergy(int delta) = 0;

    /// Installs the provider; an empty one removes it.
    static void install(Provider provider);
    /// The current sink, or nullptr.
    static RewardSink* current();
};

}  // namespace game
