#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "hosts/headless/script_parser.h"

namespace hosts {

/// A command that could not do its work. Thrown by command handlers (the driver's DriverError works
/// too); it stops the script. A check that failed also names its expression and the value it found.
class ScriptFailure : public std::runtime_error {
public:
    explicit ScriptFailure(const std::string& message) : std::runtime_error(message) {}
    ScriptFailure(const std::string& message, std::string expression, nlohmann::json found)
        : std::runtime_error(message),
          m_expression(std::move(expression)),
          m_found(std::move(found)),
          m_hasFound(true) {}

    const std::string& expression() const { return m_expression; }
    const nlohmann::json& found() const { return m_found; }
    bool hasFound() const { return m_hasFound; }

private:
    std::string m_expression;
    nlohmann::json m_found;
    bool m_hasFound = false;
};

/// Runs scripted sessions on a driver and reports them as JSON lines: one object per log line, scene
/// load, dump and failure, and a closing summary. The commands are a table: the built-in ones (see
/// docs/scripting.md) are added by the constructor, and other modules add theirs with addCommand.
///
/// Exit codes: 0 when every line ran and every expectation held, 1 when an expectation failed or a
/// command could not do its work, 2 when the script is malformed (then nothing runs). A failed `expect`
/// lets the script go on; any other failure stops it.
class ScriptRunner {
public:
    /// Receives each output line.
    using Output = std::function<void(const nlohmann::json&)>;
    /// Carries out one line; throws ScriptFailure or engine::automation::DriverError when it cannot.
    using Handler = std::function<void(ScriptRunner&, const ScriptLine&)>;

    /// How long `until` waits when its line gives no timeout, in real seconds.
    static constexpr double kDefaultUntilTimeout = 10.0;

    /// Reports the driver's events from now on; the driver must outlive the runner.
    ScriptRunner(engine::automation::Driver& driver, Output output);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Adds a command or replaces one: `usage` as ScriptParser reads it, the handler that runs it, and
    /// an optional check that refuses a line before anything runs.
    void addCommand(const std::string& name, std::string_view usage, Handler handler,
                    ScriptParser::Check check = {});
    const ScriptParser& parser() const { return m_parser; }

    /// Parses and runs a script; returns its exit code.
    int run(std::string_view text);
    /// Reports a script that cannot be run at all (its file cannot be read) as malformed; returns 2.
    int refuse(const std::string& reason);

    engine::automation::Driver& driver() const { return m_driver; }
    /// Writes an output line; `event` names its kind and the line number being run is added.
    void emit(const std::string& event, nlohmann::json fields) const;
    /// Records a failed expectation; the script goes on and ends with exit code 1.
    void expectationFailed(const ScriptLine& line, const ScriptFailure& failure);

private:
    void addBuiltInCommands();
    void reportFailure(const ScriptLine& line, const ScriptFailure& failure);
    void summarise(const std::string& result, int exitCode, int commands, std::size_t lines) const;

    engine::automation::Driver& m_driver;
    Output m_output;
    ScriptParser m_parser;
    std::map<std::string, Handler, std::less<>> m_handlers;
    int m_subscription = 0;
    int m_currentLine = 0;
    int m_expects = 0;
    nlohmann::json m_failures = nlohmann::json::array();
};

}  // namespace hosts
