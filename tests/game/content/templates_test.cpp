// Every template the game registers, walked by one check: whatever is registered tomorrow (the
// player, forty enemy kinds, projectiles) is covered without a new test.

#include "game/content/templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/content/catalogues.h"

namespace Halcyon::Content {
namespace {

// The game's world is top-down with the world's gravity still pointing down, for the toss of
// a dagger. Any other body the gravity would pull on is a walker that forgot gravityScale 0.
class TemplateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }

    // "<template>/<object>" of every body of the template that one step of gravity pulls on
    // although it does not say it falls.
    std::vector<std::string> BodiesThatWouldFall(const engine::Prefab& prefab) {
        engine::GameObject& root = prefab.Instantiate();
        root.SetActive(true);  // as a pool hands it out
        std::vector<engine::Rigidbody2D*> bodies = root.GetComponentsInChildren<engine::Rigidbody2D>(true);
        std::vector<engine::Vector2> before;
        for (engine::Rigidbody2D* b : bodies) before.push_back(b->velocity());
        world_.FixedStep(1.0f / 50);
        std::vector<std::string> falling;
        for (size_t i = 0; i < bodies.size(); ++i) {
            float pulled = engine::Vector2::Dot(bodies[i]->velocity() - before[i], world_.gravity());
            if (pulled > 0 && !bodies[i]->falls()) falling.push_back(prefab.name() + "/" + bodies[i]->gameObject().name());
        }
        engine::Object::Destroy(&root);
        runtime_.Step(0);
        return falling;
    }

    engine::Runtime runtime_;
    engine::AudioDevice audio_{runtime_, {.backend = engine::AudioBackendKind::Null}};
    engine::PhysicsWorld2D world_;  // as the game makes it
};

TEST_F(TemplateCheck, TheGamesWorldPullsDown) {
    EXPECT_EQ(world_.gravity(), (engine::Vector2{0, -9.81f})) << "the dagger's toss is tuned to it";
}

TEST_F(TemplateCheck, NoWalkingBodyOfAnyTemplateFalls) {
    const engine::PrefabRegistry& templates = Catalogues::Get().templates;
    ASSERT_FALSE(templates.prefabs().empty());
    for (const auto& [name, prefab] : templates.prefabs())
        EXPECT_EQ(BodiesThatWouldFall(prefab), std::vector<std::string>{}) << "set gravityScale = 0 where " << name << " is built";
}

// The check itself, on templates made to show what it must catch and what it must let pass.
TEST_F(TemplateCheck, FindsAWalkerThatForgotItsGravityScale) {
    using engine::BodySettings, engine::GameObject, engine::Prefab, engine::RigidbodyType2D;
    auto bodyTemplate = [](const char* name, BodySettings settings) {
        return Prefab(name, [settings](GameObject& root) {
            GameObject& feet = GameObject::Create("feet", &root.transform());
            feet.AddComponent<engine::Rigidbody2D>(settings);
            feet.AddComponent<engine::CircleCollider2D>();
        });
    };
    EXPECT_EQ(BodiesThatWouldFall(bodyTemplate("Slime", {})), std::vector<std::string>{"Slime/feet"});
    EXPECT_EQ(BodiesThatWouldFall(bodyTemplate("Bat", {.gravityScale = 0})), std::vector<std::string>{});
    EXPECT_EQ(BodiesThatWouldFall(bodyTemplate("Dagger", {.gravityScale = 1.5f, .falls = true})),
              std::vector<std::string>{});
    EXPECT_EQ(BodiesThatWouldFall(bodyTemplate("Hero", {.bodyType = RigidbodyType2D::Kinematic})),
              std::vector<std::string>{});
    // Built switched off, as pooled templates may be: it would fall the moment it is taken out.
    Prefab pooled("Pooled Slime", [](GameObject& root) {
        root.AddComponent<engine::Rigidbody2D>();
        root.SetActive(false);
    });
    EXPECT_EQ(BodiesThatWouldFall(pooled), std::vector<std::string>{"Pooled Slime/Pooled Slime"});
}

}  // namespace
}  // namespace Halcyon::Content
