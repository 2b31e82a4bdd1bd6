#pragma once

#include "engine/core/engine.h"

namespace engine::sdk {

/// Runs the outside services' timers at the start of every frame, before the work other threads
/// handed over, so what they report is seen by the same frame.
class ServicesSystem : public EngineSystem {
public:
    void frameStart() override;
};

}  // namespace engine::sdk
