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

namespace engine::sdk::testing {

/// A temporary data folder named after the running test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        m_path =
            std::filesystem::temp_directory_path() /
            ("stillshot-sdk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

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

    TempFolder folder;
    Engine engine;
    engine::FixedStepRunner host{engine, 0.1f};
};

}  // namespace engine::sdk::testing
