/*
 * Runs a text script against a driver and reports what happens as JSON objects passed to one
 * output callback. Commands live in two tables under the same names, the parser's and the
 * handlers', and the whole text is parsed before the first handler is called. Handlers work
 * through the driver and end the script by throwing; a failed expectation is recorded instead, so
 * the next line still runs. The current line number, the expectation count and the list of
 * failures belong to one run: they are reset when it begins, and the exit code and the closing
 * summary are drawn from them.
 */
#include "hosts/headless/script_runner.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/automation/comparison.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace hosts {

namespace {

using engine::automation::Comparison;
using engine::automation::DriverError;
using engine::automation::DriverEvent;
using engine::automation::Target;

// Times add up single-precision frame steps; six decimals keep the output free of that noise.
double rounded(double seconds) {
    // A frame step of 0.1f widens to about 0.10000000149; scaled, rounded to 100000 and divided
    // again it prints as 0.1.
    return std::round(seconds * 1e6) / 1e6;
}

// Clamps before narrowing, because a count above INT_MAX would not fit an int: 3000000000 becomes
// 2147483647 frames.
int frameCount(const ScriptLine& line, std::size_t arg) {
    return static_cast<int>(std::min<std::uint64_t>(line.count(arg), INT_MAX));
}

// The expression of an expect or until line as written: "TARGET OP VALUE".
std::string expression(const ScriptLine& line) {
    // Needs at least three arguments. The optional timeout of an until line comes after them and
    // is left out.
    return line.args[0].text + " " + line.args[1].text + " " + line.args[2].text;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::automation::Driver& driver, Output output)
    : m_driver(driver), m_output(std::move(output)) {
    // The built-in commands go in first, so a later addCommand with one of their names takes the
    // built-in's place.
    addBuiltInCommands();
    // Events between runs (a host's set-up) are reported too, without a line number.
    m_subscription = m_driver.eventRaised.add([this](const DriverEvent& e) {
        // Events of any kind other than Log end up in the else branch and are written as scene
        // entries, with the event's text as the scene name.
        if (e.kind == DriverEvent::Kind::Log) {
            emit("log", {{"level", engine::logLevelName(e.level)},
                         {"text", e.text},
                         {"frame", e.frame},
                         {"time", rounded(e.time)}});
        } else {
            emit("scene", {{"name", e.text}, {"frame", e.frame}, {"time", rounded(e.time)}});
        }
    });
}

ScriptRunner::~ScriptRunner() {
    // The subscribed lambda holds a pointer to this runner, so it has to be removed before the
    // runner is gone; the driver would otherwise call into a destroyed object at its next event.
    m_driver.eventRaised.remove(m_subscription);
}

void ScriptRunner::addCommand(const std::string& name, std::string_view usage, Handler handler,
                              ScriptParser::Check check) {
    // Both tables must know the name: run() looks handlers up with at(), which throws for a
    // command that the parser accepts but that has no handler.
    m_parser.addCommand(name, usage, std::move(check));
    m_handlers.insert_or_assign(name, std::move(handler));
}

void ScriptRunner::emit(const std::string& event, nlohmann::json fields) const {
    fields["event"] = event;
    // A line number already in the fields wins over the current one, and outside a run, when the
    // current line is 0, none is added. The event name, by contrast, overwrites any field called
    // "event".
    if (m_currentLine > 0 && !fields.contains("line")) {
        fields["line"] = m_currentLine;
    }
    m_output(fields);
}

void ScriptRunner::reportFailure(const ScriptLine& line, const ScriptFailure& failure) {
    nlohmann::json entry = {{"line", line.number}, {"text", line.text}, {"message", failure.what()}};
    // A failure that carries a found value reports it even when that value is JSON null, which is
    // what a target that could not be read gives; hasFound() tells this case from a plain message.
    if (failure.hasFound()) {
        entry["expression"] = failure.expression();
        entry["found"] = failure.found();
    }
    // The copy is stored before the entry is moved into emit(); in the other order the list would
    // receive a moved-from value.
    m_failures.push_back(entry);
    emit("failure", std::move(entry));
}

void ScriptRunner::expectationFailed(const ScriptLine& line, const ScriptFailure& failure) {
    // Returns normally instead of throwing, so the loop in run() goes on. The entry left in
    // m_failures is what later turns the exit code into 1.
    reportFailure(line, failure);
}

void ScriptRunner::summarise(const std::string& result, int exitCode, int commands, std::size_t lines) const {
    // Frames and times are the engine clock's readings at this moment, not differences from the
    // start of the run, so frames a host ran beforehand are included.
    m_output({
        {"event", "summary"},
        {"result", result},
        {"exitCode", exitCode},
        {"commands", commands},
        {"lines", lines},
        {"expects", m_expects},
        {"failures", m_failures},
        {"frames", engine::Time::frameCount()},
        {"gameTime", rounded(engine::Time::timeAsDouble())},
        {"realTime", rounded(engine::Time::realtimeAsDouble())},
    });
}

int ScriptRunner::run(std::string_view text) {
    m_currentLine = 0;
    m_expects = 0;
    m_failures = nlohmann::json::array();
    // Parsing covers the whole script, so an error on its last line keeps the first line from
    // running too.
    Script script = m_parser.parse(text);
    if (!script.ok()) {
        for (const ScriptError& error : script.errors) {
            m_output({{"event", "malformed"}, {"line", error.line}, {"message", error.message}});
            m_failures.push_back({{"line", error.line}, {"message", error.message}});
        }
        // Parsed lines and errors are added up for the total: three parsed lines and two errors
        // are reported as 5 lines, with 0 commands run.
        summarise("malformed", 2, 0, script.lines.size() + script.errors.size());
        return 2;
    }

    int commands = 0;
    bool stopped = false;
    for (const ScriptLine& line : script.lines) {
        m_currentLine = line.number;
        // Counted before the handler is called, so the command that stops the script is included:
        // a stop at the third of five lines reports 3 commands and 5 lines.
        ++commands;
        try {
            // ScriptFailure is a std::runtime_error, so its clause has to stand before the one for
            // std::exception, which would catch it too and lose its expression and found value.
            m_handlers.at(line.command)(*this, line);
        } catch (const ScriptFailure& failure) {
            reportFailure(line, failure);
            stopped = true;
        } catch (const DriverError& error) {
            reportFailure(line, ScriptFailure(error.what()));
            stopped = true;
        } catch (const std::exception& error) {
            // Anything else comes from the game itself; the session cannot be trusted past it.
            reportFailure(line, ScriptFailure(std::string("unexpected error: ") + error.what()));
            stopped = true;
        }
        if (stopped) {
            break;
        }
    }
    // Back to 0 before the summary, so that events raised between runs are not credited to the
    // last line.
    m_currentLine = 0;
    int exitCode = m_failures.empty() ? 0 : 1;
    summarise(exitCode == 0 ? "passed" : "failed", exitCode, commands, script.lines.size());
    return exitCode;
}

int ScriptRunner::refuse(const std::string& reason) {
    m_currentLine = 0;
    m_expects = 0;
    m_failures = nlohmann::json::array({{{"line", 0}, {"message", reason}}});
    m_output({{"event", "malformed"}, {"line", 0}, {"message", reason}});
    summarise("malformed", 2, 0, 0);
    return 2;
}

void ScriptRunner::addBuiltInCommands() {
    addCommand("seed", "N",
               [](ScriptRunner&, const ScriptLine& line) { engine::Random::seed(line.count(0)); });

    addCommand("load", "SCENE", [](ScriptRunner& runner, const ScriptLine& line) {
        engine::Engine& engine = runner.driver().engine();
        // Kept for its address alone: it is compared after the load and not dereferenced, as the
        // old scene may be gone by then.
        const engine::Scene* before = &engine.activeScene();
        if (!engine.loadScene(line.word(0))) {
            throw ScriptFailure("no scene named '" + line.word(0) + "'");
        }
        // A scene whose build fails leaves the current one active (the engine logs why).
        if (&engine.activeScene() == before) {
            throw ScriptFailure("scene '" + line.word(0) + "' did not load");
        }
    });

    addCommand("frames", "N", [](ScriptRunner& runner, const ScriptLine& line) {
        runner.driver().runFrames(frameCount(line, 0));
    });

    addCommand("wait", "SECONDS", [](ScriptRunner& runner, const ScriptLine& line) {
        // Remembered for the failure message, which tells how far the clock got: a start at 2.0
        // and a stop at 2.5 in a wait of 5 reads "0.5 of 5 seconds".
        double start = engine::Time::timeAsDouble();
        if (!runner.driver().runGameSeconds(line.real(0))) {
            throw ScriptFailure(fmt::format(
                "game time stood still: {:g} of {:g} seconds passed (time scale {:g})",
                rounded(engine::Time::timeAsDouble() - start), line.real(0), engine::Time::timeScale()));
        }
    });

    addCommand("realtime", "SECONDS", [](ScriptRunner& runner, const ScriptLine& line) {
        runner.driver().runRealSeconds(line.real(0));
    });

    addCommand("tap", "PATH",
               [](ScriptRunner& runner, const ScriptLine& line) { runner.driver().tap(line.word(0)); });

    addCommand("press", "PATH",
               [](ScriptRunner& runner, const ScriptLine& line) { runner.driver().press(line.word(0)); });

    addCommand("drag", "PATH DX DY SECONDS", [](ScriptRunner& runner, const ScriptLine& line) {
        glm::vec2 delta{static_cast<float>(line.real(1)), static_cast<float>(line.real(2))};
        runner.driver().drag(line.word(0), delta, line.real(3));
    });

    addCommand("release", "PATH",
               [](ScriptRunner& runner, const ScriptLine& line) { runner.driver().release(line.word(0)); });

    addCommand("slider", "PATH NUMBER", [](ScriptRunner& runner, const ScriptLine& line) {
        runner.driver().setSlider(line.word(0), static_cast<float>(line.real(1)));
    });

    addCommand("key", "NAME",
               [](ScriptRunner& runner, const ScriptLine& line) { runner.driver().key(line.word(0)); });

    addCommand(
        "set", "TARGET VALUE",
        [](ScriptRunner& runner, const ScriptLine& line) {
            runner.driver().write(line.target(0), line.value(1));
        },
        [](const ScriptLine& line) {
            // Runs as the parser's check, so a target that cannot be set makes the script
            // malformed before any line has run. A returned text is the reason for refusal; an
            // empty one accepts the line.
            switch (line.target(0).kind) {
                case Target::Kind::Scene:
                    return std::string("scene cannot be set: use load SCENE");
                case Target::Kind::Method:
                    return std::string("a method cannot be set: use call TARGET");
                default:
                    return std::string();
            }
        });

    // Reading a method target is what invokes it, and the value it returns is dropped. The check
    // limits the command to methods.
    addCommand(
        "call", "TARGET",
        [](ScriptRunner& runner, const ScriptLine& line) { runner.driver().read(line.target(0)); },
        [](const ScriptLine& line) {
            return line.target(0).kind == Target::Kind::Method
                       ? std::string()
                       : std::string(
                             "TARGET must be a method call: Type.method(ARGS) or "
                             "OBJECTPATH:Component.method(ARGS)");
        });

    addCommand("expect", "TARGET OP VALUE", [this](ScriptRunner& runner, const ScriptLine& line) {
        // Counted before the target is read, so an expectation whose target cannot be read still
        // shows in the summary's total.
        ++m_expects;
        std::string text = expression(line);
        nlohmann::json found;
        try {
            found = runner.driver().read(line.target(0));
        } catch (const DriverError& error) {
            // Caught here because a DriverError that reached run() would stop the script. The
            // failure is recorded with a null found value and the next line runs.
            runner.expectationFailed(line, ScriptFailure(error.what(), text, nullptr));
            return;
        }
        std::string error;
        if (!Comparison::holds(found, line.op(1), line.value(2), error)) {
            // Text left in error by the comparison replaces the usual message. Without it, a line
            // "A == 3" that finds 2 reads "expected A == 3, found 2".
            std::string message = error.empty() ? "expected " + text + ", found " + found.dump() : error;
            runner.expectationFailed(line, ScriptFailure(message, text, found));
        }
    });

    addCommand(
        "until", "TARGET OP VALUE [timeout SECONDS]", [](ScriptRunner& runner, const ScriptLine& line) {
            double timeout = line.has(3) ? line.real(3) : kDefaultUntilTimeout;
            // Both variables live outside the polled lambda, so after a timeout they still hold
            // the outcome of the last attempt for the message.
            nlohmann::json found;
            std::string reason;
            bool held = runner.driver().waitUntil(
                [&] {
                    try {
                        found = runner.driver().read(line.target(0));
                    } catch (const DriverError& error) {
                        // The object may not exist yet (a scene still to load); keep waiting.
                        found = nullptr;
                        reason = error.what();
                        return false;
                    }
                    // Clears the error of an earlier attempt; otherwise a target that was missing
                    // at first and exists now would still be reported as unreadable.
                    reason.clear();
                    return Comparison::holds(found, line.op(1), line.value(2), reason);
                },
                timeout);
            if (!held) {
                std::string text = expression(line);
                // Thrown rather than recorded, so unlike a failed expect this ends the script. The
                // message closes with the last reason if there is one, or else with the last value
                // found.
                throw ScriptFailure(fmt::format("{} did not hold within {:g} seconds{}", text, timeout,
                                                reason.empty() ? ", found " + found.dump() : ": " + reason),
                                    text, found);
            }
        });

    addCommand("dump", "PATH", [](ScriptRunner& runner, const ScriptLine& line) {
        const engine::GameObject& object = runner.driver().get(line.word(0));
        // The path written is the one worked out from the object found, which need not be spelled
        // like the script's argument.
        runner.emit("dump", {{"path", engine::automation::Driver::pathOf(object)},
                             {"object", runner.driver().describe(object)}});
    });
}

}  // namespace hosts
