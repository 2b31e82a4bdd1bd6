/*
 * Gives service tests an engine that has the services' system added, with the services set up on a
 * temporary folder before the test body runs and shut down after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/io/paths.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "engine/sdk/services_system.h"
#include "tests/support/temp_folder.h"

namespace engine::sdk::testing {

/// An engine running the services' timers, with the services configured on a temporary data folder.
class ServicesTest : public ::testing::Test {
protected:
    void configure(SdkSettings settings = {}) {
        Services::configure(io::Paths(STILLSHOT_ASSETS, folder.path()), std::move(settings));
    }
    void SetUp() override {
        engine.addSystem(std::make_unique<ServicesSystem>());
        configure();
    }
    void TearDown() override { Services::shutdown(); }

    // Members are destroyed in reverse order, so the runner goes before the engine it refers to
    // and the folder goes last.
    test_support::TempFolder folder;
    Engine engine;
    engine::FixedStepRunner host{engine, 0.1f};
};

}  // namespace engine::sdk::testing
