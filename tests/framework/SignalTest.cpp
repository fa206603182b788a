/*
 * Checks signals, whose handlers last as long as the Subscription returned for them, and the
 * composition that keeps such subscriptions for a set of subsystems. Emit calls the handlers in
 * subscription order, and the tests record the calls as strings to compare order and content.
 * Handlers may change the list in the middle of an emission, and a subscription may outlive its
 * signal. Decompose ends what the composition holds and runs the registered undo steps.
 */
#include "framework/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Composition.h"

namespace {

using tessavel::Signal;
using tessavel::Subscription;

TEST(SignalTest, HandlersRunInTheOrderTheySubscribedWhileTheirSubscriptionLives) {
    Signal<int, std::string> told;
    std::vector<std::string> heard;
    // The optional lets the test destroy this subscription midway; that alone ends the handler, so
    // "b" reaches only the second one.
    std::optional<Subscription> first = told.Subscribe(
        [&](const int& n, const std::string& s) { heard.push_back("first " + s + std::to_string(n)); });
    Subscription second =
        told.Subscribe([&](const int&, const std::string& s) { heard.push_back("second " + s); });
    told.Emit(1, "a");
    first.reset();
    told.Emit(2, "b");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a1", "second a", "second b"}));
    EXPECT_EQ(told.subscriberCount(), 1u);

    // A moved subscription still ends once.
    Subscription moved = std::move(second);
    // A moved-from subscription tests false, and only the new holder can end the handler.
    EXPECT_FALSE(second);
    moved.Reset();
    told.Emit(3, "c");
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(told.subscriberCount(), 0u);
}

// What a handler does to the list while an emission runs.
TEST(SignalTest, AHandlerMaySubscribeAndUnsubscribeOthersWhileItRuns) {
    // The two rows differ in timing: a handler ended during an emission is skipped at once, while
    // one added has to wait for the next emission.
    struct Case {
        const char* name;
        bool endLater, addNew;
        std::vector<std::string> firstEmission, secondEmission;
    };
    const Case cases[] = {
        {"ends a later handler", true, false, {"early"}, {"early"}},
        {"subscribes a new one", false, true, {"early", "later"}, {"early", "later", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal<int> told;
        std::vector<std::string> heard;
        // Declared before the handler that captures them by reference, so they are still alive
        // whenever it runs.
        Subscription later, added;
        Subscription early = told.Subscribe([&](const int&) {
            heard.push_back("early");
            if (c.endLater) later.Reset();
            // The check on added keeps the second emission from subscribing again; a new
            // subscription assigned there would replace the one under test.
            if (c.addNew && !added) added = told.Subscribe([&](const int&) { heard.push_back("new"); });
        });
        later = told.Subscribe([&](const int&) { heard.push_back("later"); });
        told.Emit(1);
        EXPECT_EQ(heard, c.firstEmission) << "an emission calls only who was subscribed when it began";
        heard.clear();
        told.Emit(2);
        EXPECT_EQ(heard, c.secondEmission);
    }
}

TEST(SignalTest, ASubscriptionMayOutliveItsSignal) {
    Subscription kept;
    {
        Signal<int> told;
        kept = told.Subscribe([](const int&) {});
    }
    kept.Reset();  // nothing to end, and no fault
    EXPECT_FALSE(kept);
}

TEST(CompositionTest, SubscriptionsAndUndosEndOnDecomposeInTheOrderTheSubsystemsRegistered) {
    Signal<int> told;
    std::vector<std::string> log;
    auto composition = std::make_unique<tessavel::Composition>(tessavel::Composition::Folders{}, false);
    tessavel::Composition& c = *composition;
    c.Subsystem("lower");
    c.OnDecompose([&] { log.push_back("lower undone"); });
    // Nothing here runs the load; the test only checks that it is listed under "lower", the
    // subsystem named last before it was added.
    c.AddStartLoad("lower load", [](std::function<void()> done) { done(); });
    c.Subsystem("upper");
    c.Subscribe(told, [&](const int& n) { log.push_back("heard " + std::to_string(n)); });
    c.OnDecompose([&] { log.push_back("upper undone"); });
    ASSERT_EQ(c.startLoads().size(), 1u);
    EXPECT_EQ(c.startLoads()[0].subsystem, "lower");

    told.Emit(1);
    c.Decompose();
    told.Emit(2);
    c.Decompose();  // once only
    // Undos run in registration order, not in reverse. "heard 2" is absent because Decompose ended
    // the subscription, and the second Decompose adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"heard 1", "lower undone", "upper undone"}));
}

}  // namespace
