#pragma once

#include <filesystem>
#include <string>

#include "engine/sdk/analytics_backend.h"

namespace engine::sdk {

/// The local analytics back end: every event is appended as one JSON line,
/// {"time":"2024-05-01T12:00:00.000Z","event":"...","parameters":{...}}, to the back end's own file
/// "analytics-<name>.jsonl" in the data folder.
class JsonLinesAnalytics : public AnalyticsBackend {
public:
    JsonLinesAnalytics(std::string name, std::filesystem::path file);

    const std::string& name() const override { return m_name; }
    AnalyticsResult logEvent(std::string_view event, const nlohmann::json& parameters = nullptr) override;

    const std::filesystem::path& file() const { return m_file; }
    /// The file name a back end of that name writes to.
    static std::string fileNameFor(std::string_view backendName);

private:
    std::string m_name;
    std::filesystem::path m_file;
};

}  // namespace engine::sdk
