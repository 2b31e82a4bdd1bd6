#pragma once

#include "engine/core/component.h"

namespace game {

/// The touch controls' interface-compatibility switch, as screens set it. The game's touch pad and move
/// stick are interface elements routed by the event system, so a touch already belongs to the top-most
/// element it starts on whatever the switch says; the switch is kept for the screens that set it.
class UICompatibility : public engine::Component {
public:
    /// Sets the process-wide switch.
    void SetCompatibility(bool value);
    /// The switch as last set; on until someone turns it off.
    static bool isCompatible() { return s_compatible; }

private:
    static inline bool s_compatible = true;
};

}  // namespace game
