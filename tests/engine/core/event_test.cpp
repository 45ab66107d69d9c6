/*
 * Subscribes lambdas that log or count, raises the event and checks which of them ran. The
 * returned subscription controls how long a handler stays: ending, destroying or reassigning it
 * removes the handler, while moving it passes the handler on. The tests also cover either side
 * being destroyed first, and subscribers changing in the middle of a raise.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderWhileTheirSubscriptionsLive) {
    Event<int> e;
    std::vector<std::string> calls;
    // Held in an optional so that the reset below can run the destructor at a chosen moment,
    // without an explicit End.
    std::optional<Subscription> a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    a.reset();  // its owner went
    e.Invoke(2);
    b.End();
    b.End();  // twice: harmless
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(e.subscriberCount(), 0u);
    EXPECT_FALSE(b.active());
}

TEST(EventTest, AMovedSubscriptionKeepsTheHandlerAndAssignmentEndsTheOldOne) {
    Event<> e;
    int first = 0, second = 0;
    Subscription held = e.Subscribe([&] { ++first; });
    // The moved-from object stays in scope until the test ends, so the handler must survive
    // independently of it.
    Subscription moved = std::move(held);
    e.Invoke();
    EXPECT_EQ(first, 1) << "moving hands the handler over, it does not end it";
    moved = e.Subscribe([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(first, 1) << "a subscription assigned anew ends what it held";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(e.subscriberCount(), 1u);
}

TEST(EventTest, EitherSideMayGoFirst) {
    Subscription outlives;
    {
        Event<> e;
        outlives = e.Subscribe([] {});
        EXPECT_TRUE(outlives.active());
    }
    EXPECT_FALSE(outlives.active());
    outlives.End();  // the event is gone: nothing to touch

    // An owner that dies ends its handler with it: no guard inside the handler.
    Event<int> e;
    struct Owner {
        int seen = 0;
        Subscription subscription;
    };
    auto owner = std::make_unique<Owner>();
    // The handler captures a raw pointer, which works only because the subscription is a member of
    // the object it points to and is destroyed with it.
    owner->subscription = e.Subscribe([o = owner.get()](int v) { o->seen += v; });
    e.Invoke(5);
    EXPECT_EQ(owner->seen, 5);
    owner.reset();
    e.Invoke(7);  // would write into freed memory if the handler were still there
    EXPECT_EQ(e.subscriberCount(), 0u);
}

TEST(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription self, victim, late;
    // Ends itself and the next handler, and adds a new one, all while being raised.
    self = e.Subscribe([&] {
        calls.push_back("self");
        self.End();
        victim.End();
        // Runs after self.End(), yet still reads this lambda's captures, so the event has to keep
        // an ended handler alive until its call returns.
        late = e.Subscribe([&] { calls.push_back("late"); });
    });
    victim = e.Subscribe([&] { calls.push_back("victim"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
}

TEST(EventTest, CopiesStartEmptyMovesTakeTheHandlers) {
    int calls = 0;
    Event<> original;
    Subscription s = original.Subscribe([&] { ++calls; });
    original.SubscribeForever([&] { ++calls; });

    Event<> copy = original;
    copy.Invoke();
    EXPECT_EQ(calls, 0) << "a copied record does not bring its listeners";
    copy = original;
    EXPECT_EQ(copy.subscriberCount(), 0u);

    Event<> moved = std::move(original);
    moved.Invoke();
    EXPECT_EQ(calls, 2);
    s.End();
    moved.Invoke();
    // The first raise added two, one per handler; after s ends, only the forever handler adds one,
    // giving three.
    EXPECT_EQ(calls, 3) << "the subscription followed the move; the forever handler stays";
}

}  // namespace
}  // namespace engine
