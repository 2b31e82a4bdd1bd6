#pragma once

namespace game {

/// The missions screen's panel that compares the rifle with the selected mission's recommended figures.
/// It implements this for the sound manager, which plays the start sound only when the mission can
/// really start.
class StartRequirementsPanel {
public:
    virtual ~StartRequirementsPanel() = default;
    virtual bool areRequirementsMet() const = 0;
};

}  // namespace game
