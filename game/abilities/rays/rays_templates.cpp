/*
 * Pairs the two ray template names with builder functions that put together a root object: its
 * layer, child objects, sprites, effects and, last, the ray's behaviour. Both builders make their
 * children and sprites through the same two helpers, so these share one layer and one way of
 * sorting. The sun ray gets no physics parts, while the eclipse ray carries a body and a trigger
 * on its root.
 */
#include "game/abilities/rays/rays_templates.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/abilities/rays/eclipse_ray_projectile_behavior.h"
#include "game/abilities/rays/sun_ray_projectile_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::GameObject;

// Base of the sorting orders. The shaft is at 64, the embers and the moon at 63 and the trail at
// 61, so the moon covers its own trail.
constexpr int kOrder = 62;
// Far below kOrder, so the hot spot lies on the ground under the shaft.
constexpr int kGroundOrder = 6;
// The shaft sprite is authored 4 units tall; lifted by half of that its foot is on the spot.
constexpr float kShaftHalfHeight = 2;
constexpr float kShaftSlant = -12;  // degrees: the sun stands a little to the upper right

// Breathes the alpha of a look between two values: the shaft shimmers.
class Shimmer : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> look;
    // With these values the alpha runs from 0.6 to 0.95 and one breath takes 2 pi / 9, about 0.7
    // seconds.
    float low = 0.6f, high = 0.95f, rate = 9;
    void Update() override {
        if (engine::SpriteRenderer* s = look.get()) {
            engine::Color c = s->color();
            // Shifts the sine from -1..1 to 0..1, so the alpha stays between low and high; a sine
            // of 0 gives 0.5 and an alpha of 0.775.
            float wave = 0.5f + 0.5f * std::sin(float(engine::Time::time()) * rate);
            c.a = low + (high - low) * wave;
            s->SetColor(c);
        }
    }
};

GameObject& Child(const char* name, engine::Transform& parent) {
    GameObject& o = GameObject::Create(name, &parent);
    o.SetLayer(Layers::kPlayerProjectile);
    return o;
}

// Returns the renderer so that a caller can hold on to it, as the shimmer does.
engine::SpriteRenderer& Look(GameObject& o, const char* sprite, int order) {
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

void BuildSunRay(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    GameObject& tilt = Child("Tilt", root.transform());
    // The tilt turns about the root's origin, where the shaft's foot is. Turning the lifted shaft
    // itself would swing it about its middle and push the foot some 0.4 units to the left of the
    // spot.
    tilt.transform().SetLocalRotation(kShaftSlant);
    GameObject& shaft = Child("Shaft", tilt.transform());
    shaft.transform().SetLocalPosition({0, kShaftHalfHeight, 0});
    auto& shimmer = shaft.AddComponent<Shimmer>();
    shimmer.look = &Look(shaft, "sun_ray", kOrder + 2);
    // Hangs from the root and not from the tilt, so the spot is not slanted with the shaft.
    Look(Child("Spot", root.transform()), "sun_spot", kGroundOrder);
    auto& embers = Child("Embers", root.transform()).AddComponent<engine::ParticleSystem>();
    // Simulated in world space, so embers already in the air stay behind when the ray moves on. At
    // 26 a second, living 0.6 seconds at most, about 16 are alive together, which the cap of 24
    // leaves room for.
    embers.SetSettings({.startLifetime = {0.3f, 0.6f},
                        .startSpeed = {0.2f, 0.7f},
                        .startSize = {0.05f, 0.11f},
                        .startColor = {1, 0.95f, 0.55f, 1},
                        .startColor2 = {1, 0.55f, 0.15f, 1},
                        .maxParticles = 24,
                        .simulationSpace = engine::SimulationSpace::World,
                        .rateOverTime = 26,
                        .radius = 0.2f,
                        .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0}),
                        .sprite = engine::Sprite::Find("soft_glow")});
    embers.SetSortingOrder(kOrder + 1);
    root.AddComponent<SunRayProjectileBehavior>();
}

void BuildEclipseRay(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    // Kinematic and without gravity: the ray's motion is set by code, and forces do not disturb
    // its path.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.26f, .isTrigger = true});
    Look(Child("Moon", root.transform()), "eclipse_ray", kOrder + 1);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetSortingOrder(kOrder - 1);
    trail.SetSettings({.time = 0.2f,
                       .startWidth = 0.2f,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear({0.85f, 0.9f, 1, 0.75f}, {0.45f, 0.4f, 0.9f, 0}),
                       .minVertexDistance = 0.05f,
                       .maxPoints = 24});
    AddHitSparks(root, {.from = {0.9f, 0.95f, 1, 1}, .to = {0.6f, 0.55f, 1, 1}, .size = 0.08f});
    root.AddComponent<EclipseRayProjectileBehavior>();
}

}  // namespace

// Has to run before a ray ability awakes without a template of its own, since it then looks one up
// by these names.
void RegisterRaysTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kSunRayTemplate, BuildSunRay));
    templates.Register(engine::Prefab(kEclipseRayTemplate, BuildEclipseRay));
}

}  // namespace Halcyon::Abilities
