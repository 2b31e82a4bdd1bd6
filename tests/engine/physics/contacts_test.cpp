/*
 * Checks which contact callbacks reach which objects, and in what order, when colliders touch,
 * part or stop existing. ContactJournal components append lines, listener first and partner last,
 * to a vector shared by the test's objects; runs() then reduces it to phases that the tests
 * compare. The journal is declared before the Engine in each test, so it is still alive while the
 * engine and the components that write to it are torn down. Where a test wants only later events,
 * it clears the journal after the opening frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/contact_journal.h"

using engine::Engine;
using engine::GameObject;
using testing::ElementsAre;
using testing_physics::ContactJournal;
using namespace engine::physics;

namespace {

// Collapses runs of equal lines into "line xN" so journals read as sequences of phases.
std::vector<std::string> runs(const std::vector<std::string>& journal, const std::string& label) {
    // Lines of other listeners are skipped and do not break a run, so interleaved journals still
    // fold: gate stay, ball stay, gate stay gives the gate one entry ending in x2. A single line
    // gets no suffix, and an empty journal gives an empty list.
    std::vector<std::string> out;
    std::string last;
    int count = 0;
    auto flush = [&] {
        if (count > 0) {
            out.push_back(count == 1 ? last : last + " x" + std::to_string(count));
        }
    };
    for (const std::string& line : journal) {
        // The added blank makes the label match as a whole word, so v1 would not also pick up v10.
        if (line.rfind(label + " ", 0) != 0) {
            continue;
        }
        if (line == last) {
            ++count;
        } else {
            flush();
            last = line;
            count = 1;
        }
    }
    // The last run has no differing line after it to push it out.
    flush();
    return out;
}

// KinematicBody and PlainCollider are moved by the test itself, the latter without a Rigidbody;
// DynamicBody is carried by its velocity.
enum class Mover { KinematicBody, DynamicBody, PlainCollider };

}  // namespace

class TriggerCrossing : public testing::TestWithParam<Mover> {};

// A ball crosses a trigger gate: one enter, a stay for every later step inside, one exit, on both sides.
TEST_P(TriggerCrossing, enter_once_stay_while_inside_exit_once) {
    std::vector<std::string> journal;
    Engine engine;
    GameObject& gate = engine.createObject("gate");
    gate.addComponent<BoxCollider>().setIsTrigger(true);
    gate.addComponent<ContactJournal>(journal, "gate");

    GameObject& ball = engine.createObject("ball");
    ball.transform().setPosition({-3, 0, 0});
    ball.addComponent<SphereCollider>().setRadius(0.25f);
    ball.addComponent<ContactJournal>(journal, "ball");
    if (GetParam() != Mover::PlainCollider) {
        auto& body = ball.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setIsKinematic(GetParam() == Mover::KinematicBody);
        // At 0.02 s per step, 5 units/s gives the same 0.1 units that translate gives the others.
        // The kinematic body gets this velocity too but must not travel by it: with both it would
        // cover 0.2 a step and be inside for about 7 steps, too few for the check on stays.
        body.setVelocity({5, 0, 0});
    }
    engine::FixedStepRunner host(engine, 0.02f);
    // 0.1 units per step: inside (|x| < 0.75) for 15 steps.
    for (int i = 0; i < 60; ++i) {
        if (GetParam() != Mover::DynamicBody) {
            ball.transform().translate({0.1f, 0, 0});
        }
        host.runFrames(1);
    }
    EXPECT_GT(ball.transform().position().x, 2.5f);
    std::vector<std::string> gateRuns = runs(journal, "gate");
    ASSERT_EQ(gateRuns.size(), 3u) << testing::PrintToString(gateRuns);
    EXPECT_EQ(gateRuns[0], "gate triggerEnter ball");
    // Positions from -0.7 to 0.7 give 15 steps inside: the first is the enter and 14 are stays.
    // The pattern allows one step either way at the edges.
    EXPECT_THAT(gateRuns[1], testing::MatchesRegex("gate triggerStay ball x1[345]"));
    EXPECT_EQ(gateRuns[2], "gate triggerExit ball");
    std::vector<std::string> ballRuns = runs(journal, "ball");
    ASSERT_EQ(ballRuns.size(), 3u);
    EXPECT_EQ(ballRuns[0], "ball triggerEnter gate");
    EXPECT_EQ(ballRuns[2], "ball triggerExit gate");
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing,
                         testing::Values(Mover::KinematicBody, Mover::DynamicBody, Mover::PlainCollider));

// A collider that stops existing while it touches a trigger says goodbye; coming back says hello again.
TEST(PhysicsContacts, exits_come_when_a_touching_collider_is_disabled_deactivated_or_destroyed) {
    enum class Ending { DisableCollider, DeactivateObject, DestroyObject, DisableTrigger };
    for (Ending ending :
         {Ending::DisableCollider, Ending::DeactivateObject, Ending::DestroyObject, Ending::DisableTrigger}) {
        std::vector<std::string> journal;
        Engine engine;
        GameObject& zone = engine.createObject("zone");
        auto& zoneBox = zone.addComponent<BoxCollider>();
        zoneBox.setSize({4, 4, 4});
        zoneBox.setIsTrigger(true);
        zone.addComponent<ContactJournal>(journal, "zone");
        GameObject& visitor = engine.createObject("visitor");
        auto& visitorBall = visitor.addComponent<SphereCollider>();
        visitor.addComponent<Rigidbody>().setIsKinematic(true);
        visitor.addComponent<ContactJournal>(journal, "visitor");
        engine::FixedStepRunner host(engine, 0.02f);
        host.runFrames(3);
        journal.clear();

        switch (ending) {
            case Ending::DisableCollider:
                visitorBall.setEnabled(false);
                break;
            case Ending::DeactivateObject:
                visitor.setActive(false);
                break;
            case Ending::DestroyObject:
                engine.destroy(visitor);
                break;
            case Ending::DisableTrigger:
                zoneBox.setEnabled(false);
                break;
        }
        // Running three frames also shows that the exit comes once and that no stay follows it.
        host.runFrames(3);
        // A destroyed object lasts to the end of its frame, so the overlap may stay for that step.
        std::vector<std::string> zoneRuns = runs(journal, "zone");
        if (ending == Ending::DestroyObject) {
            EXPECT_THAT(zoneRuns, ElementsAre("zone triggerStay visitor", "zone triggerExit visitor"));
        } else {
            EXPECT_THAT(zoneRuns, ElementsAre("zone triggerExit visitor")) << static_cast<int>(ending);
        }

        if (ending == Ending::DestroyObject) {
            continue;
        }
        journal.clear();
        // Switches on all three, whichever was off; repeating a state that already holds must not
        // cause a second enter.
        visitorBall.setEnabled(true);
        visitor.setActive(true);
        zoneBox.setEnabled(true);
        host.runFrames(2);
        EXPECT_THAT(runs(journal, "zone"),
                    ElementsAre("zone triggerEnter visitor", "zone triggerStay visitor"))
            << static_cast<int>(ending);
    }
}

// A crate whose collider sits on a child object lands on the ground: the child, the body's object and
// the ground all hear it, each with the other side's collider.
TEST(PhysicsContacts, collisions_reach_the_collider_object_the_body_object_and_the_other_side) {
    std::vector<std::string> journal;
    Engine engine;
    GameObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({20, 1, 20});
    ground.addComponent<ContactJournal>(journal, "ground");

    GameObject& crate = engine.createObject("crate");
    crate.transform().setPosition({0, 2, 0});
    crate.addComponent<Rigidbody>();
    auto& crateJournal = crate.addComponent<ContactJournal>(journal, "crate");
    GameObject& shell = engine.createObject("shell");
    // With false the shell keeps its local zero position and so sits at the crate, at y = 2,
    // rather than staying at the world origin.
    shell.transform().setParent(&crate.transform(), false);
    auto& shellBox = shell.addComponent<BoxCollider>();
    shell.addComponent<ContactJournal>(journal, "shell");

    engine::FixedStepRunner host(engine, 0.02f);
    // Striking at some 5 units/s means an average of 2.5 on the way, so the 1.5 units take about
    // 0.6 s and the rest is time to settle.
    host.runGameSeconds(2.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(shellBox.attachedRigidbody(), crate.getComponent<Rigidbody>());
    EXPECT_EQ(runs(journal, "ground").front(), "ground collisionEnter shell");
    EXPECT_EQ(runs(journal, "shell").front(), "shell collisionEnter ground");
    // The crate has no collider of its own, yet it hears the contact because it holds the body.
    // The ground in turn is told of the shell, the collider's object, and not of the crate.
    EXPECT_EQ(runs(journal, "crate").front(), "crate collisionEnter ground");
    EXPECT_THAT(runs(journal, "crate")[1], testing::StartsWith("crate collisionStay ground x"));

    // This refers into the crate's journal component, so it must not be read once the crate is
    // destroyed further down.
    const Collision& hit = crateJournal.last;
    EXPECT_EQ(hit.collider->gameObject().name(), "ground");
    EXPECT_EQ(hit.thisCollider.get(), &shellBox);
    EXPECT_FALSE(hit.rigidbody);
    // It fell about 1.5 units: some 5 units/s downwards when it struck.
    EXPECT_LT(hit.relativeVelocity.y, -4.0f);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // away from the ground, towards the crate
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }

    journal.clear();
    engine.destroy(crate);
    // One frame brings both lines: the step still finds the shell and reports a stay, and the exit
    // comes when the crate and its child go at the end of the frame.
    host.runFrames(1);
    EXPECT_THAT(runs(journal, "ground"),
                ElementsAre("ground collisionStay shell", "ground collisionExit shell"));
}

// Static colliders touching each other, or moved by hand against each other, report nothing: only a
// trigger or a simulated body makes a contact.
TEST(PhysicsContacts, two_static_solids_never_report_a_contact) {
    std::vector<std::string> journal;
    Engine engine;
    GameObject& a = engine.createObject("a");
    a.addComponent<BoxCollider>();
    a.addComponent<ContactJournal>(journal, "a");
    GameObject& b = engine.createObject("b");
    // The unit boxes overlap by 0.5 here and by 0.7 after the move below, so the silence is not
    // for want of touching.
    b.transform().setPosition({0.5f, 0, 0});
    b.addComponent<BoxCollider>();
    engine::FixedStepRunner host(engine, 0.02f);
    host.runFrames(2);
    b.transform().translate({-0.2f, 0, 0});
    host.runFrames(2);
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
}

namespace {

// Switches off the collider of one visitor when it hears its first enter.
class FirstEnterSwitchesOff : public engine::Component, public ContactListener {
public:
    explicit FirstEnterSwitchesOff(std::vector<Collider*> visitors) : m_visitors(std::move(visitors)) {}
    void onTriggerEnter(Collider& other) override {
        if (m_done) {
            return;
        }
        // Set before the switch-off, so that an enter arriving from within setEnabled would return
        // at once.
        m_done = true;
        for (Collider* visitor : m_visitors) {
            // Skips the visitor whose enter is being told right now, so that the pair cut off is a
            // different one. If v0 enters first, v1 goes off; if v1 or v2 does, v0 goes off.
            if (visitor != &other) {
                visitor->setEnabled(false);
                return;
            }
        }
    }

private:
    std::vector<Collider*> m_visitors;
    bool m_done = false;
};

}  // namespace

// Three visitors enter a zone in one step and the zone's first enter switches one of the others off: that
// pair ends unheard on both sides, and the remaining visitor still enters and stays.
TEST(PhysicsContacts, a_pair_ended_by_a_listener_in_the_same_round_is_heard_by_neither_side) {
    std::vector<std::string> journal;
    Engine engine;
    GameObject& zone = engine.createObject("zone");
    auto& zoneBox = zone.addComponent<BoxCollider>();
    // The zone reaches from x = -3 to 3 and the visitors stand at -2, 0 and 2, so all three are
    // inside from the first step.
    zoneBox.setSize({6, 2, 2});
    zoneBox.setIsTrigger(true);
    zone.addComponent<ContactJournal>(journal, "zone");
    std::vector<Collider*> visitors;
    for (int i = 0; i < 3; ++i) {
        GameObject& visitor = engine.createObject("v" + std::to_string(i));
        visitor.transform().setPosition({static_cast<float>(i - 1) * 2.0f, 0, 0});
        visitors.push_back(&visitor.addComponent<SphereCollider>());
        visitor.addComponent<Rigidbody>().setIsKinematic(true);
        visitor.addComponent<ContactJournal>(journal, visitor.name());
    }
    zone.addComponent<FirstEnterSwitchesOff>(visitors);
    engine::FixedStepRunner host(engine, 0.02f);
    // The first step brings the enters and the second a stay, hence four lines for each visitor
    // left on.
    host.runFrames(2);

    // Which visitor goes off depends on the order in which the engine reports the enters, so it is
    // read back and not assumed.
    std::vector<std::string> off;
    for (Collider* visitor : visitors) {
        if (!visitor->enabled()) {
            off.push_back(visitor->gameObject().name());
        }
    }
    ASSERT_EQ(off.size(), 1u);
    for (const Collider* visitor : visitors) {
        const std::string& name = visitor->gameObject().name();
        std::vector<std::string> heard;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(heard), [&](const std::string& line) {
            return line.rfind(name + " ", 0) == 0 || line.find(" " + name) != std::string::npos;
        });
        if (name == off[0]) {
            EXPECT_THAT(heard, testing::IsEmpty()) << name;
        } else {
            EXPECT_THAT(
                heard, testing::UnorderedElementsAre("zone triggerEnter " + name, name + " triggerEnter zone",
                                                     "zone triggerStay " + name, name + " triggerStay zone"))
                << name;
        }
    }
}
