// The arena's questions bosses ask, in the real "Game" scene of the first stage (an open field)
// with ring fences of the test's own sizes raised around the player.

#include "game/bossfight/boss_arena.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/fence_templates.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossArena::DestinationSearch;
using engine::Vector2;

class BossArenaTest : public StageRunTest {
protected:
    void SetUp() override {
        StageRunTest::SetUp();
        StartRun(0, 0, 30);
        Director().Pause();
    }
    // A ring of that radius raised `offset` from the player.
    CircleFenceBehavior& Ring(float radius, Vector2 offset = {}) {
        auto& fence = engine::GameObject::Create("Test Ring").AddComponent<CircleFenceBehavior>();
        fence.fenceLink = BuildFenceLinkTemplate();
        fence.radius = radius;
        fence.linkDistance = 0.6f;
        fence.gameObject().SetActive(false);
        fence.Init();
        StageController::FieldManager()->SpawnFence(fence, offset);
        return fence;
    }
};

TEST_F(BossArenaTest, ADestinationLiesWithinReachOfThePlayerInsideTheFence) {
    CircleFenceBehavior& ring = Ring(4.2f, {0, 1.5f});
    Vector2 player = PlayerPosition();
    for (int i = 0; i < 200; ++i) {
        Vector2 at = Bossfight::BossArena::FindDestination(player, ring.Center());
        float distance = Vector2::Distance(at, player);
        EXPECT_GE(distance, 1);
        EXPECT_LE(distance, 2.5f);
        EXPECT_TRUE(ring.ValidatePosition(at, {0.5f, 0.5f}));
    }
}

// When the draws find nothing (here: none allowed, or a ring too small for the distances asked)
// the search ends on the ring round the player, from the side the boss stands on, or where the
// boss stands: never a point outside the fence, never an endless search.
TEST_F(BossArenaTest, WithoutARandomPointTheSearchFallsBackOnARingAndThenOnTheBossesSpot) {
    struct Case {
        const char* what;
        float radius;
        Vector2 fenceOffset;
        int attempts;
        Vector2 from;  // from the player
        bool staysPut;
        float turn;  // degrees from the direction of `from`, when it moves
    } cases[] = {
        {"no draws: the ring point towards the boss", 4.2f, {}, 0, {3, 0}, false, 0},
        {"that point outside the fence: the next one round", 4.2f, {-2, 0}, 0, {3, 0}, false, 22.5f},
        {"a ring too small for any: the boss stays", 1.2f, {}, 64, {0.3f, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CircleFenceBehavior& ring = Ring(c.radius, c.fenceOffset);
        Vector2 player = PlayerPosition(), from = player + c.from;
        DestinationSearch search;
        search.attempts = c.attempts;
        Vector2 at = Bossfight::BossArena::FindDestination(player, from, search);
        if (c.staysPut) {
            EXPECT_EQ(at, from);
        } else {
            EXPECT_NEAR(Vector2::Distance(at, player), 1.75f, 1e-4f);
            EXPECT_NEAR(std::abs(Vector2::SignedAngle(c.from, at - player)), c.turn, 1e-2f);
            EXPECT_TRUE(ring.ValidatePosition(at, {0.5f, 0.5f}));
        }
        StageController::FieldManager()->RemoveFence();
    }
}

TEST_F(BossArenaTest, APointAwayFromAnotherIsFoundOrRefusedWithinItsDraws) {
    CircleFenceBehavior& ring = Ring(4.2f);
    Vector2 center = ring.Center();
    for (int i = 0; i < 50; ++i) {
        auto at = Bossfight::BossArena::RandomPointAwayFrom(center, 2, 0.5f, {0.2f, 0.2f});
        ASSERT_TRUE(at.has_value());
        EXPECT_GE(Vector2::Distance(*at, center), 2);
        EXPECT_TRUE(ring.ValidatePosition(*at, {0.5f, 0.5f}));
    }
    StageController::FieldManager()->RemoveFence();
    Ring(2.2f);  // shrunk by 0.5: nothing 2 units from its centre
    EXPECT_FALSE(Bossfight::BossArena::RandomPointAwayFrom(PlayerPosition(), 2, 0.5f, {}).has_value());
}

}  // namespace
}  // namespace Halcyon::testing
