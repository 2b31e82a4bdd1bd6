/*
 * Records contact callbacks as lines of text, so that tests can check which object heard what and
 * in which order. Several components can write to one journal, and the label at the start of a
 * line tells them apart.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

namespace testing_physics {

/// Writes every contact it hears as "<label> <kind> <other object>" into a shared journal.
class ContactJournal : public engine::Component, public engine::physics::ContactListener {
public:
    // The journal is held by pointer and not owned, so it must outlive this component.
    ContactJournal(std::vector<std::string>& journal, std::string label)
        : m_journal(&journal), m_label(std::move(label)) {}

    void onTriggerEnter(engine::physics::Collider& other) override { note("triggerEnter", other); }
    void onTriggerStay(engine::physics::Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(engine::physics::Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const engine::physics::Collision& c) override {
        // Copied on enter and not on stay or exit, so it keeps the details of the latest first
        // touch.
        last = c;
        note("collisionEnter", *c.collider);
    }
    void onCollisionStay(const engine::physics::Collision& c) override { note("collisionStay", *c.collider); }
    void onCollisionExit(const engine::physics::Collision& c) override { note("collisionExit", *c.collider); }

    engine::physics::Collision last;

private:
    void note(const char* kind, engine::physics::Collider& other) {
        m_journal->push_back(m_label + " " + kind + " " + other.gameObject().name());
    }

    std::vector<std::string>* m_journal;
    std::string m_label;
};

}  // namespace testing_physics
