#include "engine/physics/physics_world_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine::testing {
namespace {

using WorldTest = PhysicsTest;

constexpr CircleCollider2D::Settings kTrigger{.radius = 0.5f, .isTrigger = true};
constexpr CircleCollider2D::Settings kSolid{.radius = 0.5f};

TEST_F(WorldTest, TriggerEntersOncePerOverlapAndExitsOnSeparation) {
    Circle("player", {0, 0}, kTrigger, BodySettings{.bodyType = RigidbodyType2D::Kinematic});
    GameObject& enemy = Circle("enemy", {3, 0}, kSolid);
    Step();
    EXPECT_EQ(Take(), Lines{});

    // Moved by code between steps: seen by the next step, reported to both sides once.
    enemy.transform().SetPosition({0.9f, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"player enter enemy", "enemy enter player"}));
    Step(3);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(world_.triggerContactCount(), 1u);

    // Touching is not overlapping.
    enemy.transform().SetPosition({1.0f, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"player exit enemy", "enemy exit player"}));
    EXPECT_EQ(world_.triggerContactCount(), 0u);
}

// Every way a collider can leave the world ends its contact exactly once, and every way back
// starts a new one on the next step.
struct Departure {
    const char* name;
    std::function<void(GameObject&)> leave;
    std::function<void(GameObject&)> comeBack;  // empty: gone for good
    bool atOnce;       // false: when the frame ends
    bool enemyHears;   // the leaving side's own behaviours are still live
};
void PrintTo(const Departure& c, std::ostream* out) { *out << c.name; }  // by name, stable across builds

class DepartureTest : public PhysicsTest, public ::testing::WithParamInterface<Departure> {};

TEST_P(DepartureTest, ExitsOnceAndReentersWhenBack) {
    const Departure& d = GetParam();
    Circle("player", {0, 0}, kTrigger, BodySettings{.bodyType = RigidbodyType2D::Kinematic});
    GameObject& enemy = Circle("enemy", {0.5f, 0}, kSolid);
    Step();
    ASSERT_EQ(Take(), (Lines{"player enter enemy", "enemy enter player"}));

    d.leave(enemy);
    if (!d.atOnce) {
        EXPECT_EQ(Take(), Lines{}) << "nothing before the frame ends";
        EndFrame();
    }
    Lines expected{"player exit enemy"};
    if (d.enemyHears) expected.push_back("enemy exit player");
    EXPECT_EQ(Take(), expected);
    Step(2);
    EXPECT_EQ(Take(), Lines{}) << "no second exit, no enter while away";
    EXPECT_EQ(world_.triggerContactCount(), 0u);

    if (!d.comeBack) return;
    d.comeBack(enemy);
    EXPECT_EQ(Take(), Lines{}) << "coming back waits for the step";
    Step();
    EXPECT_EQ(Take(), (Lines{"player enter enemy", "enemy enter player"}));
}

INSTANTIATE_TEST_SUITE_P(
    Departures, DepartureTest,
    ::testing::Values(
        Departure{"ColliderDisabled", [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); },
                  [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(true); }, true, true},
        Departure{"ObjectDeactivated", [](GameObject& o) { o.SetActive(false); },
                  [](GameObject& o) { o.SetActive(true); }, true, false},
        Departure{"NotSimulated", [](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetSimulated(false); },
                  [](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetSimulated(true); }, true, true},
        Departure{"ColliderDestroyed", [](GameObject& o) { Object::Destroy(o.GetComponent<Collider2D>()); }, {},
                  false, true},
        Departure{"ObjectDestroyed", [](GameObject& o) { Object::Destroy(&o); }, {}, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldTest, LayerMatrixDecidesWhichLayersMeet) {
    constexpr int kEnemies = 7, kShots = 9, kPlayer = 3;
    world_.IgnoreLayerCollision(kShots, kPlayer);
    world_.IgnoreLayerCollision(kShots, kShots);
    EXPECT_TRUE(world_.GetIgnoreLayerCollision(kPlayer, kShots)) << "symmetric";
    EXPECT_FALSE(world_.GetIgnoreLayerCollision(kEnemies, kShots));

    BodySettings moving{.bodyType = RigidbodyType2D::Kinematic};
    Circle("player", {0, 0}, kTrigger, moving, kPlayer);
    Circle("shotA", {0.2f, 0}, kTrigger, moving, kShots);
    Circle("shotB", {-0.2f, 0}, kTrigger, moving, kShots);
    Step();
    EXPECT_EQ(Take(), Lines{}) << "shots meet neither the player nor each other";

    GameObject& enemy = Circle("enemy", {0, 0.3f}, kSolid, BodySettings{.gravityScale = 0}, kEnemies);
    Step();
    Lines log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"enemy enter player", "enemy enter shotA", "enemy enter shotB", "player enter enemy",
                          "shotA enter enemy", "shotB enter enemy"}));

    // A layer changed by code is seen on the next step.
    enemy.SetLayer(kShots);
    Step();
    log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"enemy exit player", "enemy exit shotA", "enemy exit shotB", "player exit enemy",
                          "shotA exit enemy", "shotB exit enemy"}));

    // Solid pairs follow the matrix too: ignored layers pass through each other.
    world_.IgnoreLayerCollision(kEnemies, kEnemies);
    GameObject& a = Circle("a", {5, 0}, kSolid, BodySettings{.gravityScale = 0}, kEnemies);
    GameObject& b = Circle("b", {5.5f, 0}, kSolid, BodySettings{.gravityScale = 0}, kEnemies);
    Step(5);
    EXPECT_EQ(At(a).x, 5);
    EXPECT_EQ(At(b).x, 5.5f);
}

TEST_F(WorldTest, LayersOutsideTheMatrixAreRefused) {
    LogCapture logs;
    world_.IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(logs.Contains("layer 32 is outside 0..31", LogLevel::Error));
    EXPECT_FALSE(world_.GetIgnoreLayerCollision(-1, 3));
    EXPECT_TRUE(logs.Contains("layer -1 is outside 0..31", LogLevel::Error));
    for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(world_.GetIgnoreLayerCollision(3, layer));
}

TEST_F(WorldTest, PairsThatNeverMeet) {
    // Two static colliders, even triggers.
    Circle("wall", {0, 0}, kTrigger, std::nullopt);
    Circle("trap", {0.2f, 0}, kTrigger, std::nullopt);
    // Two colliders of one body.
    GameObject& two = Circle("two", {10, 0}, kTrigger);
    two.AddComponent<CircleCollider2D>(kSolid);
    Step();
    EXPECT_EQ(Take(), Lines{});

    // A moving body meets a static trigger.
    Circle("mover", {0, 0.5f}, kSolid, BodySettings{.bodyType = RigidbodyType2D::Kinematic});
    Step();
    Lines log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"mover enter trap", "mover enter wall", "trap enter mover", "wall enter mover"}));
}

TEST_F(WorldTest, AnEnterReachesBothSidesEvenIfItEndsTheContact) {
    // A shot that vanishes on its first hit, flying into two enemies at once: the one hit hears
    // the enter and then the exit; the other, whose enter had not begun, hears nothing.
    struct VanishOnHit : Behaviour {
        void OnTriggerEnter2D(Collider2D&) override { gameObject().SetActive(false); }
    };
    GameObject& shot = Circle("shot", {5, 0}, {.radius = 0.2f, .isTrigger = true},
                              BodySettings{.bodyType = RigidbodyType2D::Kinematic});
    shot.AddComponent<VanishOnHit>();
    Circle("left", {-0.3f, 0}, {.radius = 0.2f}, BodySettings{.gravityScale = 0});
    Circle("right", {0.3f, 0}, {.radius = 0.2f}, BodySettings{.gravityScale = 0});
    shot.transform().SetPosition({0, 0});
    Step();
    Lines log = Take();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].substr(0, 11), "shot enter ");
    std::string hit = log[0].substr(11);
    EXPECT_EQ(log[1], hit + " enter shot") << "the shot left during its own enter";
    EXPECT_EQ(log[2], hit + " exit shot");
    Step();
    EXPECT_EQ(Take(), Lines{});
}

// Random triggers and bodies moved by code, some switched off and on: the entered pairs must
// always be exactly the overlapping pairs, whatever their size and however far apart.
TEST_F(WorldTest, EnteredPairsAreExactlyTheOverlappingPairs) {
    struct Tracker : Behaviour {
        std::set<std::pair<std::string, std::string>>* inside;
        bool* twice;
        void OnTriggerEnter2D(Collider2D& other) override {
            *twice |= !inside->insert({gameObject().name(), other.gameObject().name()}).second;
        }
        void OnTriggerExit2D(Collider2D& other) override {
            *twice |= inside->erase({gameObject().name(), other.gameObject().name()}) == 0;
        }
    };
    std::set<std::pair<std::string, std::string>> inside;
    bool twice = false;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 60; ++i) {
        // Mostly small, a few wider than a grid cell, one far out where grid buckets wrap.
        float radius = i % 10 == 0 ? random_.Range(0.6f, 3.0f) : random_.Range(0.05f, 0.5f);
        GameObject& o = Circle("o" + std::to_string(i), {random_.Range(-6.0f, 6.0f), random_.Range(-6.0f, 6.0f)},
                               {.radius = radius, .isTrigger = i % 2 == 0},
                               BodySettings{.bodyType = RigidbodyType2D::Kinematic});
        auto& t = o.AddComponent<Tracker>();
        t.inside = &inside;
        t.twice = &twice;
        objects.push_back(&o);
    }
    for (int step = 0; step < 150; ++step) {
        for (GameObject* o : objects) {
            if (random_.value() < 0.3f)
                o->transform().SetPosition({random_.Range(-6.0f, 6.0f), random_.Range(-6.0f, 6.0f)});
            if (random_.value() < 0.05f) o->GetComponent<Collider2D>()->SetEnabled(!o->GetComponent<Collider2D>()->enabled());
            if (random_.value() < 0.05f) {
                // A deactivated object's own behaviours hear nothing, its exits included.
                if (o->activeSelf()) std::erase_if(inside, [o](const auto& pair) { return pair.first == o->name(); });
                o->SetActive(!o->activeSelf());
            }
            if (random_.value() < 0.02f) o->transform().SetPosition({1000.0f + random_.Range(0.0f, 1.0f), 0});
        }
        Step();
        std::set<std::pair<std::string, std::string>> expected;
        for (GameObject* a : objects)
            for (GameObject* b : objects) {
                auto* ca = a->GetComponent<CircleCollider2D>();
                auto* cb = b->GetComponent<CircleCollider2D>();
                if (a == b || !ca->isActiveAndEnabled() || !cb->isActiveAndEnabled()) continue;
                if (!ca->isTrigger() && !cb->isTrigger()) continue;
                if (Vector2::Distance(At(*a), At(*b)) < ca->radius() + cb->radius())
                    expected.insert({a->name(), b->name()});
            }
        ASSERT_EQ(inside, expected) << "after step " << step;
        ASSERT_FALSE(twice) << "an enter or exit came twice, by step " << step;
    }
}

TEST_F(WorldTest, SolidBodiesPushApartByInverseMass) {
    struct Case {
        const char* name;
        std::optional<BodySettings> other;
        float moverShare;  // of the removed overlap
    };
    const Case cases[] = {
        {"equal dynamic bodies share", BodySettings{.gravityScale = 0}, 0.5f},
        {"the lighter body moves more", BodySettings{.mass = 3, .gravityScale = 0}, 0.75f},
        {"a kinematic body is not pushed", BodySettings{.bodyType = RigidbodyType2D::Kinematic}, 1},
        {"a static collider is not pushed", std::nullopt, 1},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 10;
        GameObject& mover = Circle(std::string("mover ") + c.name, {x, 0}, kSolid);
        GameObject& other = Circle(std::string("other ") + c.name, {x + 0.8f, 0}, kSolid, c.other);
        Step();
        // Overlap 0.2; stiffness 0.5 removes 0.1 in one step.
        EXPECT_NEAR(At(mover).x, x - 0.1f * c.moverShare, 1e-5f) << c.name;
        EXPECT_NEAR(At(other).x, x + 0.8f + 0.1f * (1 - c.moverShare), 1e-5f) << c.name;
        EXPECT_EQ(At(mover).y, 0) << c.name;
        Step(30);
        EXPECT_GT(At(other).x - At(mover).x, 0.99f) << c.name;
    }
    EXPECT_EQ(Take(), Lines{}) << "solid pairs raise no trigger events";
}

TEST_F(WorldTest, ACollidersBodyMayArriveAfterIt) {
    // Collider first: it stands as a static collider until the body joins, then moves with it.
    GameObject& late = GameObject::Create("late");
    late.AddComponent<CircleCollider2D>(kSolid);
    auto& body = late.AddComponent<Rigidbody2D>(BodySettings{.gravityScale = 0});
    EXPECT_EQ(late.GetComponent<Collider2D>()->attachedRigidbody(), &body);
    GameObject& wall = Circle("wall", {0.8f, 0}, kSolid, std::nullopt);
    Step();
    EXPECT_NEAR(At(late).x, -0.1f, 1e-5f);
    EXPECT_EQ(At(wall).x, 0.8f);

    // Without its body it is static again: nothing moves it.
    body.SetEnabled(false);
    EXPECT_EQ(late.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    late.transform().SetPosition({0.3f, 0});
    Step();
    EXPECT_EQ(At(late).x, 0.3f);
}

TEST_F(WorldTest, ACrowdDroppedOnOneSpotSpreadsWithoutDeepOverlaps) {
    constexpr int kCount = 200;
    constexpr float kRadius = 0.25f;
    std::vector<GameObject*> crowd;
    for (int i = 0; i < kCount; ++i) {
        // Half of them on exactly the same point.
        Vector2 at = i % 2 ? Vector2{} : random_.insideUnitCircle() * 0.1f;
        crowd.push_back(&Circle("e" + std::to_string(i), at, {.radius = kRadius}));
    }
    Step(300);
    float deepest = 0, farthest = 0;
    for (int i = 0; i < kCount; ++i) {
        farthest = std::max(farthest, At(*crowd[i]).magnitude());
        for (int j = i + 1; j < kCount; ++j)
            deepest = std::max(deepest, 2 * kRadius - Vector2::Distance(At(*crowd[i]), At(*crowd[j])));
    }
    EXPECT_LT(deepest, 0.1f * 2 * kRadius) << "no pair overlaps by more than a tenth of a body";
    // Packed discs of this size fill a circle of radius about sqrt(200 / 0.9) r = 3.7.
    EXPECT_LT(farthest, 6.0f) << "spread, not scattered";
}

TEST_F(WorldTest, ACrowdWalkingIntoOnePointPacksWithoutStacking) {
    // As the game moves its enemies: a walk every step straight at the player, whatever is in
    // the way.
    constexpr float kRadius = 0.25f, kSpeed = 1.5f;
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 200; ++i)
        crowd.push_back(&Circle("e" + std::to_string(i),
                                Vector2::Rotate({random_.Range(4.0f, 8.0f), 0}, random_.Range(0.0f, 360.0f)),
                                {.radius = kRadius}));
    for (int step = 0; step < 400; ++step) {
        for (GameObject* e : crowd) {
            Vector2 p = At(*e);
            e->GetComponent<Rigidbody2D>()->MovePosition(p - p.normalized() * (kSpeed * kStep));
        }
        Step();
    }
    float deepest = 0, total = 0, farthest = 0;
    int overlapping = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
        farthest = std::max(farthest, At(*crowd[i]).magnitude());
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            float depth = 2 * kRadius - Vector2::Distance(At(*crowd[i]), At(*crowd[j]));
            if (depth <= 0) continue;
            deepest = std::max(deepest, depth);
            total += depth;
            ++overlapping;
        }
    }
    const float diameter = 2 * kRadius;
    EXPECT_LT(deepest, 0.4f * diameter) << "no enemy squeezed deep into another";
    EXPECT_LT(total / float(overlapping), 0.08f * diameter) << "the crowd as a whole keeps apart";
    // Packed discs of this size fill a circle of radius about 3.7; a jam would leave them out.
    EXPECT_LT(farthest, 4.5f) << "they did close in";
}

// A walker pressing on a neighbour is held back to the neighbour's pace; the same short moves
// made on the transform are placements, which the step takes as they are, however short.
TEST_F(WorldTest, WalksAreHeldBackAndPlacementsAreNot) {
    constexpr float kPace = 0.05f;  // per step: short, as walking is
    auto pressOn = [&](bool walk, float y) {
        Circle("wall" + std::to_string(walk), {0, y}, kSolid, BodySettings{.bodyType = RigidbodyType2D::Static});
        GameObject& mover = Circle("mover" + std::to_string(walk), {0.99f, y}, kSolid);
        for (int step = 0; step < 30; ++step) {
            Vector2 next = At(mover) - Vector2{kPace, 0};
            if (walk)
                mover.GetComponent<Rigidbody2D>()->MovePosition(next);
            else
                mover.transform().SetPosition(next);
            Step();
        }
        return At(mover).x;
    };
    float walked = pressOn(true, 0), placed = pressOn(false, 10);
    EXPECT_GT(walked, 0.98f) << "the walker stops at the wall";
    EXPECT_LT(placed, walked - 0.02f) << "placed in, it stays where the push leaves it";

    // A walk starts where the transform was placed this frame, and a body far away arrives.
    GameObject& spawned = Circle("spawned", {50, 50}, kSolid);
    spawned.transform().SetPosition({-20, 0});
    spawned.GetComponent<Rigidbody2D>()->MovePosition({-20, 0.5f});
    Step();
    EXPECT_NEAR(At(spawned).x, -20, 1e-5f);
    EXPECT_NEAR(At(spawned).y, 0.5f, 1e-5f);
}

TEST_F(WorldTest, AFollowerKeepsPaceWithTheBodyAheadOfIt) {
    GameObject& leader = Circle("leader", {0, 0}, kSolid);
    GameObject& follower = Circle("follower", {-0.95f, 0}, kSolid);
    leader.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    follower.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Step(50);
    EXPECT_GT(At(follower).x, -0.95f + 0.95f) << "held back no more than the leader's own pace allows";
    EXPECT_GT(At(leader).x - At(follower).x, 0.95f);

    // Head on, neither gets through.
    GameObject& west = Circle("west", {10, 0}, kSolid);
    GameObject& east = Circle("east", {12, 0}, kSolid);
    west.GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    east.GetComponent<Rigidbody2D>()->SetVelocity({-2, 0});
    Step(100);
    EXPECT_LT(At(west).x, At(east).x);
    EXPECT_GT(At(east).x - At(west).x, 0.97f) << "both held, not just pushed back";
}

TEST_F(WorldTest, BodiesWriteTheirPositionsBackAndReadWhatCodeSets) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 2});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    auto& body = child.AddComponent<Rigidbody2D>(BodySettings{.gravityScale = 0});
    body.SetVelocity({1, 0});
    Step();
    EXPECT_NEAR(child.transform().position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, 0.01f, 1e-5f) << "through the parent's scale";
    EXPECT_EQ(child.transform().position().z, 3) << "depth kept";

    // The parent carries it: the body starts from where the transform now is.
    parent.transform().SetPosition({0, 5, 2});
    Step();
    EXPECT_NEAR(child.transform().position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-5f);
    EXPECT_NEAR(body.position().x, 0.04f, 1e-5f);
}

TEST_F(WorldTest, ComponentsOutliveTheirWorldQuietly) {
    auto world = std::make_unique<PhysicsWorld2D>();
    GameObject& o = Circle("o", {0, 0}, kSolid);
    auto* body = o.GetComponent<Rigidbody2D>();
    body->SetVelocity({2, 0});
    world.reset();  // the fixture's world is current again, but o never joined it
    EXPECT_EQ(body->velocity(), (Vector2{2, 0})) << "kept from the world";
    EXPECT_EQ(o.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    o.SetActive(false);  // leaves nothing behind in a world that is gone
    o.SetActive(true);
    EXPECT_EQ(world_.colliderCount(), 1u) << "rejoined the current world";
}

}  // namespace
}  // namespace engine::testing
