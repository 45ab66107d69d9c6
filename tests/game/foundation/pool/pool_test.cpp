#include "game/foundation/pool/pool.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace Halcyon::Pool {
namespace {

// Plain objects, and a count of how many instances the pool had to look at.
class CountingPool final : public Pool<engine::GameObject> {
public:
    explicit CountingPool(int startingSize) : Pool("Shots", startingSize) { Prefill(startingSize); }
    engine::GameObject* GetEntity() override {
        engine::GameObject* object = Pool::GetEntity();
        if (object) object->SetActive(true);
        return object;
    }
    long validations = 0;

private:
    engine::GameObject* CreateEntity() override { return &engine::GameObject::Create("Shot"); }
    void InitEntity(engine::GameObject& e) override { e.SetActive(false); }
    bool ValidateEntity(engine::GameObject& e) override {
        ++validations;
        return !e.activeSelf();
    }
    void DisableEntity(engine::GameObject& e) override { e.SetActive(false); }
    void DestroyEntity(engine::GameObject& e) override { engine::Object::Destroy(&e); }
};

// What the pool must hand out: the oldest instance whose own flag is off, else a new one.
engine::GameObject* OldestFree(const CountingPool& pool) {
    for (const auto& e : pool.entities())
        if (!e->activeSelf()) return e.get();
    return nullptr;
}

class PoolTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
};

// A wave: the first instances stay out, short-lived ones churn behind them. Handing one out
// looks at a few instances, not at every one that is out.
TEST_F(PoolTest, AGetLooksAtAFewInstancesHoweverManyAreOut) {
    CountingPool pool(1100);
    for (int i = 0; i < 1000; ++i) pool.GetEntity();
    std::deque<engine::GameObject*> flying;
    pool.validations = 0;
    for (int i = 0; i < 2000; ++i) {
        flying.push_back(pool.GetEntity());
        if (flying.size() <= 50) continue;
        flying.front()->SetActive(false);
        flying.pop_front();
    }
    EXPECT_LT(pool.validations, 2 * 2000) << "the walk from the front looked at 1000 per get";
    EXPECT_EQ(pool.entities().size(), 1100u);
}

// Against the rule itself, through releases in any order, instances taken back into use by
// their users, lost ones and whole-pool resets.
TEST_F(PoolTest, EveryGetHandsOutTheOldestFreeInstance) {
    CountingPool pool(20);
    engine::RandomStream random(12);
    std::vector<engine::GameObject*> out;
    for (int step = 0; step < 3000; ++step) {
        float roll = random.value();
        if (roll < 0.5f || out.empty()) {
            engine::GameObject* expected = OldestFree(pool);
            engine::GameObject* got = pool.GetEntity();
            ASSERT_NE(got, nullptr);
            if (expected) ASSERT_EQ(got, expected) << "step " << step;
            out.push_back(got);
        } else if (roll < 0.9f) {
            size_t i = size_t(random.Range(0, int(out.size())));
            out[i]->SetActive(false);
            if (random.value() < 0.2f) out[i]->SetActive(true);  // its user took it back: still out
            else out.erase(out.begin() + std::ptrdiff_t(i));
        } else if (roll < 0.995f) {
            // A user switching its own instance off and on again: it stays out.
            engine::GameObject* o = out[size_t(random.Range(0, int(out.size())))];
            o->SetActive(false);
            o->SetActive(true);
        } else {
            pool.DisableAllEntities();
            out.clear();
        }
    }
}

TEST_F(PoolTest, LostInstancesAreSkippedWhereverTheyAre) {
    CountingPool pool(3);
    engine::GameObject* a = pool.GetEntity();
    engine::GameObject* b = pool.GetEntity();
    engine::GameObject* c = pool.GetEntity();
    b->SetActive(false);
    a->SetActive(false);
    engine::Object::Destroy(a);  // lost while free
    runtime_.Step(0.01);
    EXPECT_EQ(pool.GetEntity(), b);
    engine::Object::Destroy(c);  // lost while out
    runtime_.Step(0.01);
    EXPECT_EQ(pool.entities().size(), 1u);
    pool.DisableAllEntities();
    EXPECT_EQ(pool.GetEntity(), b);
    EXPECT_EQ(pool.entities().size(), 1u);
}

TEST_F(PoolTest, InstancesOutlivingTheirPoolAreLeftAlone) {
    engine::Ref<engine::GameObject> kept;
    {
        CountingPool pool(2);
        kept = pool.GetEntity();
    }
    kept->SetActive(false);  // would call into the pool that is gone
    kept->SetActive(true);
    EXPECT_EQ(kept->onActiveSelfChanged.subscriberCount(), 0u);
}

}  // namespace
}  // namespace Halcyon::Pool
