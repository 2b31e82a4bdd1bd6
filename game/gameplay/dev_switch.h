#pragma once

namespace game {

/// The process-wide development switch. The app turns it on for `--dev` runs; while it is on, a
/// mission answers the development key F, which ends the mission as lost.
class DevSwitch {
public:
    static bool enabled() { return s_enabled; }
    static void setEnabled(bool enabled) { s_enabled = enabled; }

private:
    static inline bool s_enabled = false;
};

}  // namespace game
