/*
 * Checks the order in which a fired event reaches its subscribers, and that a subscriber leaves by
 * the number it got on joining. The subscriber list is static, so the test empties it before and
 * after.
 */
#include "game/services/qp_events_handler.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace game::QuorvanePackage {
namespace {

TEST(QpEventsHandler, calls_every_subscriber_in_order_and_stops_calling_one_that_left) {
    QpEventsHandler::OnQpEvent.clear();
    // Firing with nobody listening must be harmless, and the event is not kept for later
    // subscribers.
    QpEventsHandler::FireEvent(QuorvanePackageEvents::GdprDialogueResolved);

    std::vector<std::string> heard;
    int first = QpEventsHandler::ListenToEvents([&](QuorvanePackageEvents event,
                                                    const QpEventArgument& argument) {
        heard.push_back("first " + std::to_string(static_cast<int>(event)) +
                        (argument.has_value() ? (std::any_cast<bool>(argument) ? " true" : " false") : ""));
    });
    QpEventsHandler::ListenToEvents(
        [&](QuorvanePackageEvents, const QpEventArgument&) { heard.push_back("second"); });

    QpEventsHandler::FireEvent(QuorvanePackageEvents::GameServicesUserStateChange, true);
    QpEventsHandler::UnListenToEvents(first);
    QpEventsHandler::FireEvent(QuorvanePackageEvents::CountryTierResolved);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1 true", "second", "second"}));
    // The lambdas refer to the local list and must not outlive it.
    QpEventsHandler::OnQpEvent.clear();
}

}  // namespace
}  // namespace game::QuorvanePackage
