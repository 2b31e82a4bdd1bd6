/*
 * Turns the engine's hook calls into lines of text for order checks. Recorders given the same
 * vector share one journal, so the lines of several objects interleave in the order the calls
 * came.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace testing_core {

/// Writes every lifecycle call it gets as "<label>.<hook>" into a shared journal.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : m_journal(&journal), m_label(std::move(label)) {}
    ENGINE_CLONEABLE(Recorder)

    const std::string& label() const { return m_label; }
    void setLabel(std::string label) { m_label = std::move(label); }
    // Counted apart from the journal, so it survives clearing the journal.
    int updates = 0;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        note("update");
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { m_journal->push_back(m_label + "." + hook); }

    // Not owned. The vector must outlive the component, since hooks may still write to it when the
    // engine is torn down.
    std::vector<std::string>* m_journal;
    std::string m_label;
};

}  // namespace testing_core
