/*
 * Takes player bolts from a pool built on the game's own template and checks them from launch to
 * return. One test looks at a fresh bolt's parts and heading; the other flies bolts one after
 * another through an enemy hit, the view's edge and a spent lifetime, and expects the same object
 * back each time.
 */
#include "game/abilities/projectiles/player_bolt_template.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/abilities/projectiles/projectile_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::SimplePlayerProjectileBehavior;
using engine::Vector2;

class PlayerBoltTest : public ProjectileFixture {
protected:
    Pool::PoolComponent<SimplePlayerProjectileBehavior> pool_{Abilities::BuildPlayerBoltTemplate(), 4};
};

TEST_F(PlayerBoltTest, ItIsABrightBoltWithATrailThatFacesItsFlight) {
    SimplePlayerProjectileBehavior& bolt = *pool_.GetEntity();
    ASSERT_TRUE(bolt.spriteRenderer);
    EXPECT_TRUE(bolt.spriteRenderer->sprite()) << "the bolt's art is in the atlas";
    EXPECT_TRUE(bolt.trail);
    ASSERT_TRUE(bolt.rotatingPart);
    EXPECT_EQ(bolt.gameObject().layer(), Layers::kPlayerProjectile);
    bolt.Init({0, 0}, {1, 0});
    // The art points along its local up axis, so a flight along +x has to turn up to (1, 0).
    Vector2 up = bolt.rotatingPart->up();
    EXPECT_NEAR(up.x, 1, 1e-5f);
    EXPECT_GT(bolt.Speed, 0);
    EXPECT_GT(bolt.LifeTime, 0);
}

// One bolt per case from the same pool: each ends, goes back, and the next launch reuses it.
TEST_F(PlayerBoltTest, EveryWayABoltEndsPutsItBackInItsPool) {
    struct Case {
        const char* what;
        Vector2 from, direction;
        bool withTarget;
        // Expected onFinished calls: leaving the view deactivates the bolt without raising the
        // event, hence 0 there.
        int finished;
    } cases[] = {
        {"hits an enemy", {-1, 0}, {1, 0}, true, 1},
        {"leaves the view", {0, 0}, {0, 1}, false, 0},
        {"flies its lifetime along the view", {0, 0}, {0, 0}, false, 1},
    };
    SimplePlayerProjectileBehavior* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetBehavior* target = c.withTarget ? &SpawnTarget({1, 0}) : nullptr;
        SimplePlayerProjectileBehavior& bolt = *pool_.GetEntity();
        if (!first) first = &bolt;
        EXPECT_EQ(&bolt, first) << "reused";
        int finished = 0;
        engine::Subscription s = bolt.onFinished.Subscribe([&](SimplePlayerProjectileBehavior&) { ++finished; });
        bolt.Init(c.from, c.direction);
        // Inactive means returned; 300 steps of 1/50 s cap the wait at 6 s, so a bolt that never
        // ends fails the check below instead of hanging.
        for (int i = 0; i < 300 && bolt.gameObject().activeSelf(); ++i) runtime_.Step(1.0 / 50);
        EXPECT_FALSE(bolt.gameObject().activeSelf());
        EXPECT_EQ(finished, c.finished);
        if (target) {
            EXPECT_EQ(target->hits, 1);
            engine::Object::Destroy(&target->gameObject());
        }
    }
}

}  // namespace
}  // namespace Halcyon::testing
