/*
 * Builds the two mines and the spike in code and registers each builder under the name abilities
 * look it up by. Both mines go through BuildMine and differ in behaviour class, sprite and
 * colours. Each builder makes the parts first, then points the behaviour's fields at them. A spiky
 * trap's size, damage and lifetime are not set here; they come from the level when it is laid.
 */
#include "game/abilities/traps/traps_templates.h"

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
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/traps/magic_rune_mine_behavior.h"
#include "game/abilities/traps/spiky_trap_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

constexpr int kGroundOrder = 8;  // on the ground, over the fields, under the crowd
// Sparks and spikes draw at 60, a spike's trail just under it at 59 and the blast flash at 57.
constexpr int kOrder = 60;
constexpr float kSpikeSpeed = 7;       // world units per second, before the player's factor
// With no player factor a spike flies at most 7 x 0.6 = 4.2 world units.
constexpr float kSpikeLifetime = 0.6f;  // seconds, before the player's factor

// Breathes the look's scale: an armed mine pulses.
class Pulse : public engine::Behaviour {
public:
    // The scale swings between 0.92 and 1.08; the rate is in radians per second, so one breath
    // takes 2 pi / 6, about 1.05 s.
    float amount = 0.08f, rate = 6;
    void Update() override {
        float s = 1 + amount * std::sin(float(engine::Time::time()) * rate);
        // Overwrites the scale instead of multiplying it, so this belongs on a child: on the root
        // it would wipe out a size set there.
        transform().SetLocalScale({s, s, 1});
    }
};

GameObject& Child(const char* name, engine::Transform& parent) {
    GameObject& o = GameObject::Create(name, &parent);
    o.SetLayer(Layers::kPlayerProjectile);
    return o;
}

// Mine is the behaviour class to add; it must have the four fields filled in at the end.
template <class Mine>
void BuildMine(GameObject& root, const char* sprite, const SparkLook& sparks, Color blast) {
    root.SetLayer(Layers::kPlayerProjectile);
    // Kinematic and without gravity, the mine stays where it is put while still having a body for
    // trigger contacts.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    auto& trigger = root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 1, .isTrigger = true});
    // Off from the start, so that touching a mine not yet armed sets nothing off.
    trigger.SetEnabled(false);
    // The look is a child of its own, so the pulse scales the sprite and leaves the trigger's
    // radius steady.
    GameObject& visuals = Child("Visuals", root.transform());
    auto& look = visuals.AddComponent<engine::SpriteRenderer>();
    look.SetSprite(engine::Sprite::Find(sprite));
    look.SetSortingOrder(kGroundOrder);
    visuals.AddComponent<Pulse>();
    auto& mine = root.AddComponent<Mine>();
    mine.mineTriggerCollider = &trigger;
    mine.mineVisuals = &visuals;
    // Sparks and flash hang on the root, not under the visuals, so they neither pulse nor vanish
    // when the look is hidden.
    mine.explosionParticle = &AddBurst(root.transform(), sparks, 30, 1.4f);
    mine.blast = &AddBlastFlash(root.transform(), blast, kOrder - 3);
}

void BuildRuneMine(GameObject& root) {
    BuildMine<MagicRuneMineBehavior>(root, "magic_rune", {.from = {0.95f, 0.75f, 1, 1}, .to = {0.6f, 0.35f, 1, 1}, .size = 0.12f, .sortingOrder = kOrder},
                                     {0.7f, 0.45f, 1, 0.8f});
}

void BuildSpikyTrap(GameObject& root) {
    BuildMine<SpikyTrapBehavior>(root, "spiky_trap", {.from = {1, 0.8f, 0.45f, 1}, .to = {0.6f, 0.55f, 0.5f, 1}, .size = 0.12f, .sortingOrder = kOrder},
                                 {1, 0.6f, 0.3f, 0.8f});
}

void BuildTrapSpike(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.14f, .isTrigger = true});
    // The sprite sits on a child so that it can be turned along the flight without turning the
    // root.
    GameObject& body = Child("Spike", root.transform());
    auto& look = body.AddComponent<engine::SpriteRenderer>();
    look.SetSprite(engine::Sprite::Find("trap_spike"));
    look.SetSortingOrder(kOrder);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetSortingOrder(kOrder - 1);
    // At the base speed of 7, a trail of 0.1 s is about 0.7 world units long, narrowing and fading
    // to nothing.
    trail.SetSettings({.time = 0.1f,
                       .startWidth = 0.12f,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear({0.95f, 0.9f, 0.85f, 0.7f}, {0.8f, 0.6f, 0.4f, 0}),
                       .minVertexDistance = 0.05f,
                       .maxPoints = 12});
    AddHitSparks(root, {.from = {1, 0.9f, 0.7f, 1}, .to = {1, 0.6f, 0.3f, 1}, .size = 0.07f});
    auto& spike = root.AddComponent<SimplePlayerProjectileBehavior>();
    spike.speed = kSpikeSpeed;
    spike.lifetime = kSpikeLifetime;
    // A hit does not end the spike, so it can pierce several enemies in one flight.
    spike.selfDestructOnHit = false;
    spike.spriteRenderer = &look;
    spike.trail = &trail;
    spike.rotatingPart = &body.transform();
}

}  // namespace

void RegisterTrapsTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kRuneMineTemplate, BuildRuneMine));
    templates.Register(engine::Prefab(kSpikyTrapTemplate, BuildSpikyTrap));
    templates.Register(engine::Prefab(kTrapSpikeTemplate, BuildTrapSpike));
}

}  // namespace Halcyon::Abilities
