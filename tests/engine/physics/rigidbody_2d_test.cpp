#include "engine/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsTest {
protected:
    BodyTest() : PhysicsTest(PhysicsConfig{}) {}  // with the default gravity

    Rigidbody2D& Body(BodySettings settings, Vector2 at = {}) {
        GameObject& o = GameObject::Create("body");
        o.transform().SetPosition(at);
        return o.AddComponent<Rigidbody2D>(settings);
    }
};

// A tossed dagger: each fixed step v = (v + g dt) / (1 + dt drag), then x += v dt. Summed in
// closed form, step n is at
//   x_n = x_0 + dt (v_0 S_n + g dt a / (1 - a) (n - S_n)),  a = 1 / (1 + dt drag),
//   S_n = a (1 - a^n) / (1 - a)   (S_n = n and the g term dt^2 n (n + 1) / 2 without drag).
// The continuous motion x(t) = x_0 + g t / k + (v_0 - g / k)(1 - e^(-k t)) / k is near it.
TEST_F(BodyTest, AnImpulseUnderGravityAndDragFollowsTheArc) {
    struct Case {
        float gravityScale, drag, mass;
        Vector2 impulse;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, {1, 6}},    // no drag: a parabola
        {1.5f, 0.8f, 0.5f, {1, 6}},    // the dagger: heavier gravity, some drag, light
        {0.0f, 5.0f, 2.0f, {10, -4}},  // drag alone: slows to a stop on a straight line
    };
    for (const Case& c : cases) {
        Rigidbody2D& body = Body({.mass = c.mass, .gravityScale = c.gravityScale, .drag = c.drag}, {3, 1});
        body.AddForce(c.impulse, ForceMode2D::Impulse);
        const double dt = kStep, g = -9.81 * c.gravityScale, k = c.drag;
        const double v0x = c.impulse.x / c.mass, v0y = c.impulse.y / c.mass;
        EXPECT_FLOAT_EQ(body.velocity().y, float(v0y)) << "an impulse acts at once";
        const double a = 1 / (1 + dt * k);
        for (int n = 1; n <= 75; ++n) {
            Step();
            double sum = k > 0 ? a * (1 - std::pow(a, n)) / (1 - a) : n;
            double gravityPart = k > 0 ? g * dt * a / (1 - a) * (n - sum) : g * dt * n * (n + 1) / 2.0;
            double x = 3 + dt * v0x * sum, y = 1 + dt * (v0y * sum + gravityPart);
            Vector2 at = body.transform().position();
            ASSERT_NEAR(at.x, x, 1e-4) << "step " << n << ", drag " << k;
            ASSERT_NEAR(at.y, y, 1e-4) << "step " << n << ", drag " << k;

            double t = n * dt;
            double cx = k > 0 ? 3 + v0x * (1 - std::exp(-k * t)) / k : 3 + v0x * t;
            double cy = k > 0 ? 1 + g * t / k + (v0y - g / k) * (1 - std::exp(-k * t)) / k : 1 + v0y * t + g * t * t / 2;
            // A first-order step strays by about dt t (|g| + k |v0|) at most.
            double stray = dt * t * (std::fabs(g) + k * std::hypot(v0x, v0y));
            ASSERT_NEAR(at.x, cx, stray) << "far from the continuous motion at t " << t;
            ASSERT_NEAR(at.y, cy, stray) << "far from the continuous motion at t " << t;
        }
        body.gameObject().SetActive(false);
    }
}

TEST_F(BodyTest, ForcesActOverOneStepAndImpulsesAtOnce) {
    Rigidbody2D& body = Body({.mass = 2, .gravityScale = 0});
    body.AddForce({4, 0});
    EXPECT_EQ(body.velocity(), Vector2{}) << "a force waits for the step";
    Step();
    EXPECT_NEAR(body.velocity().x, 4 / 2.0f * kStep, 1e-6f);
    Step();
    EXPECT_NEAR(body.velocity().x, 4 / 2.0f * kStep, 1e-6f) << "forces do not carry over";
    body.AddForce({0, 3}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().y, 1.5f, 1e-6f);
}

TEST_F(BodyTest, KinematicAndStaticBodies) {
    Rigidbody2D& kinematic = Body({.bodyType = RigidbodyType2D::Kinematic});
    kinematic.SetVelocity({1, 0});
    kinematic.AddForce({0, 100}, ForceMode2D::Impulse);
    Step(10);
    EXPECT_NEAR(kinematic.position().x, 0.2f, 1e-5f);
    EXPECT_EQ(kinematic.position().y, 0) << "no gravity, no forces";

    Rigidbody2D& fixed = Body({.bodyType = RigidbodyType2D::Static}, {5, 5});
    fixed.SetVelocity({1, 1});
    Step();
    EXPECT_EQ(fixed.velocity(), Vector2{});
    EXPECT_EQ(fixed.position(), (Vector2{5, 5}));

    kinematic.SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(kinematic.velocity(), Vector2{}) << "a body made static stops";
}

// A walk is one step's move on top of the velocity, and only for the step it was asked for.
TEST_F(BodyTest, WalksAddToTheVelocityForOneStep) {
    Rigidbody2D& walker = Body({.gravityScale = 0});
    walker.SetVelocity({1, 0});
    walker.MovePosition({0.1f, 0.3f});
    walker.MovePosition({0, 0.5f});  // the last one asked counts
    Step();
    EXPECT_NEAR(walker.position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(walker.position().y, 0.5f, 1e-5f);
    Step();
    EXPECT_NEAR(walker.position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(walker.position().y, 0.5f, 1e-5f) << "walked once, not every step since";

    Rigidbody2D& kinematic = Body({.bodyType = RigidbodyType2D::Kinematic}, {3, 0});
    kinematic.MovePosition({3, 1});
    Rigidbody2D& fixed = Body({.bodyType = RigidbodyType2D::Static}, {5, 0});
    fixed.MovePosition({5, 1});
    Rigidbody2D& off = Body({.gravityScale = 0, .simulated = false}, {7, 0});
    off.MovePosition({7, 1});
    Step();
    EXPECT_EQ(kinematic.position(), (Vector2{3, 1}));
    EXPECT_EQ(fixed.position(), (Vector2{5, 0})) << "a static body stays";
    EXPECT_EQ(off.position(), (Vector2{7, 0})) << "a body not simulated does not walk";
    off.SetSimulated(true);
    Step();
    EXPECT_EQ(off.position(), (Vector2{7, 0})) << "nor later: the walk was dropped";
}

TEST_F(BodyTest, ABodyNotSimulatedStandsStillAndKeepsItsVelocity) {
    Rigidbody2D& body = Body({.gravityScale = 0});
    body.gameObject().AddComponent<CircleCollider2D>();
    body.SetVelocity({1, 0});
    body.SetSimulated(false);
    // Moved by code while off (a knock-back tween): seen when simulated again.
    body.transform().SetPosition({2, 0});
    GameObject& neighbour = Circle("neighbour", {2.5f, 0}, {.radius = 0.5f});
    Step(5);
    EXPECT_EQ(body.position(), (Vector2{2, 0})) << "not moved";
    EXPECT_EQ(At(neighbour).x, 2.5f) << "no part in contacts";
    EXPECT_EQ(body.velocity(), (Vector2{1, 0}));
    body.SetSimulated(true);
    Step();
    EXPECT_GT(At(neighbour).x, 2.5f);
}

TEST_F(BodyTest, VelocitySurvivesLeavingTheWorldAndForcesWhileOutAreDropped) {
    Rigidbody2D& body = Body({.gravityScale = 0});
    body.SetVelocity({1, 2});
    body.gameObject().SetActive(false);
    EXPECT_EQ(body.velocity(), (Vector2{1, 2}));
    body.AddForce({0, 50}, ForceMode2D::Impulse);
    body.gameObject().SetActive(true);
    EXPECT_EQ(body.velocity(), (Vector2{1, 2}));
}

TEST_F(BodyTest, BadSettingsAreRefusedByName) {
    LogCapture logs;
    GameObject& o = GameObject::Create("dagger");
    Rigidbody2D& body = o.AddComponent<Rigidbody2D>(BodySettings{.mass = 0, .gravityScale = NAN, .drag = -1});
    EXPECT_TRUE(logs.Contains("Rigidbody2D mass of 'dagger' cannot be 0", LogLevel::Error));
    EXPECT_TRUE(logs.Contains("gravityScale of 'dagger'", LogLevel::Error));
    EXPECT_TRUE(logs.Contains("drag of 'dagger'", LogLevel::Error));
    EXPECT_EQ(body.mass(), 1);
    EXPECT_EQ(body.gravityScale(), 1);
    EXPECT_EQ(body.drag(), 0);
    logs.Clear();
    body.SetMass(-2);
    body.SetDrag(INFINITY);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    EXPECT_EQ(body.mass(), 1);
    EXPECT_EQ(body.drag(), 0);
}

}  // namespace
}  // namespace engine::testing
