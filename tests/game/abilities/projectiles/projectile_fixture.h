#pragma once
// Player projectiles in a headless world: the world fixture's camera (half height 5) and
// scheduler, a physics world with the game's layer rules, the real player (for its multipliers
// and its trigger) and targets that stand in for enemies: a trigger circle on the enemy layer
// that counts the projectiles entering it.

#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite_renderer.h"
#include "game/abilities/projectiles/projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/foundation/physics_layers.h"
#include "game/world/player_behavior.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {

// An enemy's trigger as the projectiles meet it.
class TargetBehavior : public engine::Behaviour {
public:
    int hits = 0;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (other.GetComponent<Abilities::ProjectileBehavior>()) ++hits;
    }
};

class ProjectileFixture : public WorldFixture {
protected:
    static constexpr double kStep = 0.25;  // exact in binary, under the frame cap of 1/3 s

    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    ProjectileFixture() { Layers::SetUpLayerCollisions(); }

    // The run's player, standing at the point.
    PlayerBehavior& SpawnPlayer(engine::Vector2 at = {}) {
        engine::GameObject& object = engine::GameObject::Create("Player");
        object.SetActive(false);  // its creation step needs the references the builder sets
        object.transform().SetPosition({at.x, at.y, 0});
        Content::BuildPlayer(object);
        object.SetActive(true);
        return *object.GetComponent<PlayerBehavior>();
    }

    TargetBehavior& SpawnTarget(engine::Vector2 at, float radius = 0.3f) {
        engine::GameObject& object = engine::GameObject::Create("Target");
        object.SetLayer(Layers::kEnemy);
        object.transform().SetPosition({at.x, at.y, 0});
        object.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.gravityScale = 0});
        object.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = radius, .isTrigger = true});
        return object.AddComponent<TargetBehavior>();
    }

    // A projectile's body: a small trigger on the player-projectile layer that moves by placement.
    static void ProjectileBody(engine::GameObject& object, float radius = 0.1f) {
        object.SetLayer(Layers::kPlayerProjectile);
        object.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        object.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = radius, .isTrigger = true});
    }

    void Steps(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) runtime_.Step(dt);
    }

    engine::PhysicsWorld2D physics_;
};

}  // namespace Halcyon::testing
