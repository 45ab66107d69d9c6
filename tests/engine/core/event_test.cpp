#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<std::string> calls;
    EventToken a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    e.Unsubscribe(a);
    e.Unsubscribe(a);  // twice: harmless
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(e.subscriberCount(), 1u);
}

TEST(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    EventToken self, victim;
    // Removes itself and the next handler, and adds a new one, all while being raised.
    self = e.Subscribe([&] {
        calls.push_back("self");
        e.Unsubscribe(self);
        e.Unsubscribe(victim);
        e.Subscribe([&] { calls.push_back("late"); });
    });
    victim = e.Subscribe([&] { calls.push_back("victim"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
}

}  // namespace
}  // namespace engine
