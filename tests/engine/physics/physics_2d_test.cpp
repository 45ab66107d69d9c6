/*
 * Runs the static Physics2D queries against the fixture's world, and once with no world at all.
 * Queries answer from the places the last step gave the colliders, plus those that have joined
 * since, so a test that moves an object must step before it looks. Colliders that are disabled or
 * no longer simulated drop out at once. Layer and gravity settings made through Physics2D act on
 * the current world.
 */
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine::testing {
namespace {

using QueryTest = PhysicsTest;

// Sorted so that the tests don't depend on the order in which a query finds things; expected lists
// must be alphabetical. Each pointer is followed, so no null may be left in the list.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (Collider2D* c : colliders) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(QueryTest, OverlapQueriesByShapeAndLayer) {
    constexpr int kEnemies = 7, kPickups = 4;
    Circle("enemy", {0, 0}, {.radius = 0.5f}, BodySettings{.gravityScale = 0}, kEnemies);
    // Made without a body, so this is a static trigger, and queries have to find that kind too.
    Circle("gem", {2, 0}, {.radius = 0.25f, .isTrigger = true}, std::nullopt, kPickups);
    GameObject& crate = GameObject::Create("crate");
    crate.SetLayer(kEnemies);
    crate.transform().SetPosition({0, 3});
    crate.AddComponent<BoxCollider2D>(BoxCollider2D::Settings{.size = {2, 1}});
    Step();

    std::vector<Collider2D*> found{nullptr, nullptr};  // cleared by the query
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas convert to because they capture nothing.
        // Each holds its own shape, and the mask comes from the row.
        size_t (*query)(std::vector<Collider2D*>&, uint32_t);
        uint32_t mask;
        std::vector<std::string> expected;
    };
    // Sizes are full widths: the crate covers x from -1 to 1 and y from 2.5 to 3.5, so (1, 3.5) is
    // its very corner. The touching circle reaches down to 0.75 - 0.5 = 0.25, just the top of the
    // gem; queries count that, although trigger contacts do not. The box between them covers x
    // from 0.55 to 1.45, clear of the enemy's edge at 0.5 and the gem's at 1.75.
    const Case cases[] = {
        {"point inside a circle", [](auto& r, uint32_t m) { return Physics2D::OverlapPointAll({0.3f, 0.3f}, r, m); },
         Physics2D::kAllLayers, {"enemy"}},
        {"point on a box edge", [](auto& r, uint32_t m) { return Physics2D::OverlapPointAll({1, 3.5f}, r, m); },
         Physics2D::kAllLayers, {"crate"}},
        {"point in no shape", [](auto& r, uint32_t m) { return Physics2D::OverlapPointAll({1, 1.5f}, r, m); },
         Physics2D::kAllLayers, {}},
        {"circle over all three", [](auto& r, uint32_t m) { return Physics2D::OverlapCircleAll({1, 1}, 2.2f, r, m); },
         Physics2D::kAllLayers, {"crate", "enemy", "gem"}},
        {"triggers are found, by layer",
         [](auto& r, uint32_t m) { return Physics2D::OverlapCircleAll({1, 1}, 2.2f, r, m); },
         Physics2D::LayerBit(kPickups), {"gem"}},
        {"circle touching counts", [](auto& r, uint32_t m) { return Physics2D::OverlapCircleAll({2, 0.75f}, 0.5f, r, m); },
         Physics2D::kAllLayers, {"gem"}},
        {"box between them", [](auto& r, uint32_t m) { return Physics2D::OverlapBoxAll({1, 0}, {0.9f, 4}, 0, r, m); },
         Physics2D::kAllLayers, {}},
        {"long box upright", [](auto& r, uint32_t m) { return Physics2D::OverlapBoxAll({0, 0}, {0.1f, 6}, 0, r, m); },
         Physics2D::kAllLayers, {"crate", "enemy"}},
        {"long box turned across",
         [](auto& r, uint32_t m) { return Physics2D::OverlapBoxAll({0, 0}, {0.1f, 6}, 90, r, m); },
         Physics2D::kAllLayers, {"enemy", "gem"}},
    };
    for (const Case& c : cases) {
        // The same vector serves every row, so results left over from the row before would show up
        // as extra names.
        size_t n = c.query(found, c.mask);
        EXPECT_EQ(Names(found), c.expected) << c.name;
        EXPECT_EQ(n, c.expected.size()) << c.name;
    }
    // The single-result form gives one collider or null. The circle covers all three objects, so
    // the mask is what makes the answer certain.
    EXPECT_EQ(Physics2D::OverlapCircle({1, 1}, 2.2f, Physics2D::LayerBit(kPickups))->gameObject().name(), "gem");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_NE(Physics2D::OverlapBox({0, 3}, {0.1f, 0.1f}), nullptr);
}

TEST_F(QueryTest, QueriesSeeWhatTheLastStepPlacedAndWhatJoinedSince) {
    GameObject& enemy = Circle("enemy", {0, 0}, {.radius = 0.5f});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << "joined before any step: where it stands";
    Step();
    // Changes the transform only; the query still uses the place from the last step.
    enemy.transform().SetPosition({10, 0});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << "moved by code: seen from the next step";
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);

    enemy.GetComponent<Rigidbody2D>()->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr) << "not simulated: not there";
    // Brought back first, so that the next miss can come only from the disabled collider.
    enemy.GetComponent<Rigidbody2D>()->SetSimulated(true);
    enemy.GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr) << "disabled: not there";
}

TEST_F(QueryTest, TheLayerMatrixThroughPhysics2D) {
    // Set as (7, 9) and read as (9, 7): the order of the layers does not matter. The world shows
    // the same setting, so there is one matrix behind both.
    Physics2D::IgnoreLayerCollision(7, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 7));
    EXPECT_TRUE(world_.GetIgnoreLayerCollision(7, 9));
    Physics2D::IgnoreLayerCollision(9, 7, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(7, 9));
    Physics2D::SetGravity({0, -1});
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -1}));
}

TEST(QueryWithoutWorldTest, LogsAndFindsNothing) {
    Runtime runtime;
    LogCapture logs;
    // Starts with an entry, to show that the list is emptied even when there is no world to
    // search.
    std::vector<Collider2D*> found{nullptr};
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, found), 0u);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
    EXPECT_TRUE(logs.Contains("Physics2D.OverlapCircleAll: there is no physics world", LogLevel::Error));
    // One error for each of the three calls: OverlapCircleAll, OverlapPoint and
    // GetIgnoreLayerCollision.
    EXPECT_EQ(logs.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace engine::testing
