/*
 * Assembles the player's root object: its physics trigger, a centre point, and the two revive
 * effects, which start out idle. PlayerBehavior is added once the centre exists and is then given
 * pointers to these children and to the character catalogue. The catalogues must therefore be
 * loaded before this runs.
 */
#include "game/content/player_template.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/catalogues.h"
#include "game/foundation/physics_layers.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Content {
namespace {

constexpr float kPlayerRadius = 0.25f;
// Shared by the collider, the centre point and the revive particles, so moving it keeps hits, aim
// point and effect together.
constexpr engine::Vector3 kBodyCentre = {0, 0.35f, 0};
constexpr int kOverlayOrder = 101;  // under the character's 102 while it lies defeated

// Stays silent until played, since playOnAwake is off. With a rate of 0 and no looping, one play
// emits just the 28 particles of the burst at time 0, which fade out within 0.9 s.
engine::ParticleSystem& ReviveParticle(engine::Transform& parent) {
    auto& particles = engine::GameObject::Create("Revive Particle", &parent).AddComponent<engine::ParticleSystem>();
    particles.transform().SetLocalPosition(kBodyCentre);
    particles.SetSettings({.duration = 1,
                           .looping = false,
                           .playOnAwake = false,
                           .startLifetime = {0.5f, 0.9f},
                           .startSpeed = {1.5f, 3},
                           .startSize = {0.15f, 0.35f},
                           .startColor = {1, 0.92f, 0.6f, 1},
                           .startColor2 = {1, 1, 1, 1},
                           .drag = 2,
                           .rateOverTime = 0,
                           .bursts = {{.time = 0, .count = 28}},
                           .radius = 0.2f,
                           .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0}),
                           .sprite = engine::Sprite::Find("soft_glow")});
    // 101 + 2 = 103, which draws the burst over the defeated character at 102, while the glow at
    // 101 stays beneath it.
    particles.SetSortingOrder(kOverlayOrder + 2);
    return particles;
}

engine::SpriteRenderer& BottomGlow(engine::Transform& parent) {
    auto& glow = engine::GameObject::Create("Revive Bottom", &parent).AddComponent<engine::SpriteRenderer>();
    glow.SetSprite(engine::Sprite::Find("soft_glow"));
    // Starts with alpha 0 and, below, inactive, so whoever shows the glow must both activate it
    // and raise its alpha.
    glow.SetColor({1, 0.85f, 0.5f, 0});
    glow.SetSortingOrder(kOverlayOrder);
    glow.transform().SetLocalScale({3, 1.6f, 1});
    glow.gameObject().SetActive(false);
    return glow;
}

}  // namespace

void BuildPlayer(engine::GameObject& root) {
    root.SetLayer(Layers::kPlayer);
    // Kinematic and without gravity, so physics forces do not move the player; contacts arrive
    // through the trigger collider.
    root.AddComponent<engine::Rigidbody2D>(
        engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = kPlayerRadius, .offset = {0, kBodyCentre.y}, .isTrigger = true});
    engine::GameObject& centre = engine::GameObject::Create("Center", &root.transform());
    centre.transform().SetLocalPosition(kBodyCentre);

    auto& player = root.AddComponent<PlayerBehavior>();
    // A pointer into the loaded catalogues, not a copy, so the player does not own it.
    player.charactersDatabase = &Catalogues::Get().characters;
    player.centerPoint = &centre.transform();
    player.reviveParticle = &ReviveParticle(root.transform());
    player.reviveBottomSpriteRenderer = &BottomGlow(root.transform());
}

}  // namespace Halcyon::Content
