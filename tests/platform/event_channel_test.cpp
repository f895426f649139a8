/*
 * Pins down the rules of `EventChannel`: a handler is matched by event name and by whether it
 * takes a string or nothing, and it hears just the broadcasts sent after it subscribed. Handlers
 * run inside the `Broadcast` call, in subscription order, so each test can compare its record as
 * soon as the call returns. A handler may change the subscriptions or broadcast again from within.
 */
#include "platform/engine/event_channel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aq {
namespace {

TEST(EventChannelTest, DeliversToEveryCurrentSubscriberOfItsShape) {
    EventChannel ch;
    std::vector<std::string> got;
    ch.Subscribe("UPDATE_QUESTIONS_TEXT", [&](const std::string& v) { got.push_back("a" + v); });
    ch.Subscribe("UPDATE_QUESTIONS_TEXT", [&](const std::string& v) { got.push_back("b" + v); });
    ch.Subscribe("UPDATE_QUESTIONS_TEXT", [&]() { got.push_back("none"); });
    ch.Subscribe("OTHER", [&](const std::string& v) { got.push_back("x" + v); });
    ch.Broadcast("UPDATE_QUESTIONS_TEXT", "3");
    EXPECT_EQ(got, (std::vector<std::string>{"a3", "b3"}));
    got.clear();
    ch.Broadcast("UPDATE_QUESTIONS_TEXT");
    EXPECT_EQ(got, (std::vector<std::string>{"none"}));
}

TEST(EventChannelTest, NothingIsReplayedToLateSubscribers) {
    EventChannel ch;
    ch.Broadcast("UPDATE_LEVELS_NUMBER_TEXT", "7");
    std::string label = "scene text";
    ch.Subscribe("UPDATE_LEVELS_NUMBER_TEXT", [&](const std::string& v) { label = v; });
    EXPECT_EQ(label, "scene text");
    ch.Broadcast("UPDATE_LEVELS_NUMBER_TEXT", "8");
    EXPECT_EQ(label, "8");
}

TEST(EventChannelTest, HandlersMaySubscribeUnsubscribeAndBroadcastDuringABroadcast) {
    EventChannel ch;
    std::vector<std::string> got;
    // Declared ahead of the first handler because that handler captures it by reference. The real
    // token is assigned before the broadcast, so the handler reads the assigned value and not 0.
    EventChannel::Token second = 0;
    ch.Subscribe("E", [&]() {
        got.push_back("first");
        ch.Subscribe("E", [&]() { got.push_back("late"); });  // hears the next broadcast
        ch.Unsubscribe(second);                               // not reached yet: skipped
        ch.Broadcast("F");                                    // delivered at once
    });
    second = ch.Subscribe("E", [&]() { got.push_back("second"); });
    ch.Subscribe("F", [&]() { got.push_back("nested"); });
    ch.Broadcast("E");
    EXPECT_EQ(got, (std::vector<std::string>{"first", "nested"}));
    got.clear();
    // "first" subscribes a further "late" handler on this pass too, but that one again waits for
    // the next broadcast, so a single "late" is heard. It also unsubscribes the same token a
    // second time, which must do no harm.
    ch.Broadcast("E");
    EXPECT_EQ(got, (std::vector<std::string>{"first", "nested", "late"}));
}

TEST(EventChannelTest, RecursiveBroadcastFromItsOwnHandlerTerminatesWhenTheHandlerStops) {
    EventChannel ch;
    int depth = 0;
    ch.Subscribe("E", [&]() {
        // The increment comes before the test, so calls 1 to 4 broadcast again and call 5 stops,
        // leaving depth at 5.
        if (++depth < 5) {
            ch.Broadcast("E");
        }
    });
    ch.Broadcast("E");
    EXPECT_EQ(depth, 5);
}

}  // namespace
}  // namespace aq
