#pragma once
// Shared by the physics tests: a runtime with a world, and objects that report their triggers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::testing {

// Writes "<self> enter <other>" and "<self> exit <other>" into a shared log.
class TriggerLog : public Behaviour {
public:
    explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider2D& other) {
        log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>& log_;
};

using Lines = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    explicit PhysicsTest(PhysicsConfig config = {.gravity = {0, 0}}) : world_(config) {}

    // An object with a circle, a body unless told otherwise, and a trigger log.
    GameObject& Circle(std::string name, Vector2 at, CircleCollider2D::Settings shape,
                       std::optional<BodySettings> body = BodySettings{.gravityScale = 0}, int layer = 0) {
        GameObject& o = GameObject::Create(std::move(name));
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        if (body) o.AddComponent<Rigidbody2D>(*body);
        o.AddComponent<CircleCollider2D>(shape);
        o.AddComponent<TriggerLog>(log_);
        return o;
    }

    void Step(int fixedSteps = 1) {
        for (int i = 0; i < fixedSteps; ++i) runtime_.Step(kStep);
    }
    // A frame without a fixed step: only the end-of-frame work runs.
    void EndFrame() { runtime_.Step(0); }
    Lines Take() { return std::exchange(log_, {}); }

    Runtime runtime_{RuntimeConfig{.fixedDeltaTime = kStep}};
    PhysicsWorld2D world_;
    std::vector<std::string> log_;
    RandomStream random_;
};

inline Vector2 At(const GameObject& o) { return o.transform().position(); }

}  // namespace engine::testing
