/*
 * Builds and runs the visual effects of a strike. The Add functions assemble child objects while a
 * template is made; at run time Play starts the flash, Update carries it through its duration and
 * then deactivates its object, and a trigger contact makes HitSparks emit. Sparks and bursts share
 * one set of particle settings, which the burst then adjusts for its reach.
 */
#include "game/abilities/projectiles/impact_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {

void BlastFlash::Play(float radius) {
    radius_ = radius;
    startedAt_ = engine::Time::time();
    gameObject().SetActive(true);
    // Sets the starting size and alpha now, so the flash does not appear with those left from its
    // last showing.
    Show(0);
}

void BlastFlash::Update() {
    // A duration of zero or less counts as finished, which avoids the division and hides the flash
    // at its first Update.
    float progress = duration > 0 ? float(engine::Time::time() - startedAt_) / duration : 1;
    if (progress >= 1) {
        gameObject().SetActive(false);
        return;
    }
    Show(progress);
}

void BlastFlash::Show(float progress) {
    // Cubic ease-out: halfway through, swell is already 1 - 0.125 = 0.875.
    float swell = 1 - (1 - progress) * (1 - progress) * (1 - progress);  // out fast, then settles
    engine::Transform* parent = transform().parent();
    // Dividing by the parent's world scale keeps the radius in world units. Only x is read, so
    // parents are taken to scale evenly; the floor keeps a parent shrunk to zero from dividing by
    // zero.
    float parentScale = parent ? std::max(std::fabs(parent->lossyScale().x), 1e-4f) : 1;
    // For radius 2 under an unscaled parent, the scale runs from 0.7 to 2, so the disc starts at
    // 35% of the full radius.
    float scale = radius_ * 2 / kDiameter * (0.35f + 0.65f * swell) / parentScale;
    transform().SetLocalScale({scale, scale, 1});
    if (engine::SpriteRenderer* sprite = look.get()) {
        engine::Color c = sprite->color();
        // Replaces the tint's own alpha rather than scaling it; the colour channels stay as
        // authored.
        c.a = std::pow(1 - progress, 1.5f);
        sprite->SetColor(c);
    }
}

void HitSparks::OnTriggerEnter2D(engine::Collider2D&) {
    if (engine::ParticleSystem* p = sparks.get()) p->Emit(count);
}

BlastFlash& AddBlastFlash(engine::Transform& parent, engine::Color tint, int sortingOrder) {
    engine::GameObject& object = engine::GameObject::Create("Blast", &parent);
    object.SetLayer(Layers::kPlayerProjectile);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Find("blast_disc"));
    sprite.SetColor(tint);
    sprite.SetSortingOrder(sortingOrder);
    auto& flash = object.AddComponent<BlastFlash>();
    flash.look = &sprite;
    // Stays hidden in the template until Play activates it.
    object.SetActive(false);
    return flash;
}

namespace {
// World simulation space leaves sparks where they were emitted while the projectile flies on. Both
// looping and playOnAwake are off, so nothing sprays until asked.
engine::ParticleSettings SparkSettings(const SparkLook& look, int maxParticles) {
    return {.looping = false,
            .playOnAwake = false,
            .startLifetime = {0.18f, 0.35f},
            .startSpeed = {look.speed * 0.5f, look.speed},
            .startSize = {look.size * 0.6f, look.size},
            .startColor = look.from,
            .startColor2 = look.to,
            .drag = 3,
            .maxParticles = maxParticles,
            .simulationSpace = engine::SimulationSpace::World,
            .rateOverTime = 0,
            .radius = 0.05f,
            .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0}),
            .sprite = engine::Sprite::Find("soft_glow")};
}
}  // namespace

HitSparks& AddHitSparks(engine::GameObject& projectile, const SparkLook& look) {
    engine::GameObject& object = engine::GameObject::Create("Hit Sparks", &projectile.transform());
    object.SetLayer(Layers::kPlayerProjectile);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(SparkSettings(look, 24));
    particles.SetSortingOrder(look.sortingOrder);
    // The behaviour goes on the projectile itself, whose trigger contacts it answers, while the
    // particles live on the child.
    auto& hits = projectile.AddComponent<HitSparks>();
    hits.sparks = &particles;
    return hits;
}

engine::ParticleSystem& AddBurst(engine::Transform& parent, const SparkLook& look, int count, float reach) {
    engine::GameObject& object = engine::GameObject::Create("Burst", &parent);
    object.SetLayer(Layers::kPlayerProjectile);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    SparkLook spray = look;
    // A reach of 1.5 gives a top speed of 5 and, through SparkSettings, a slowest of 2.5.
    spray.speed = reach / 0.3f;  // the drag brings them to rest about `reach` out
    // The particle cap equals the burst's count, so the whole spray fits.
    engine::ParticleSettings settings = SparkSettings(spray, count);
    settings.duration = 0.1f;
    settings.startLifetime = {0.35f, 0.6f};
    settings.radius = reach * 0.15f;
    settings.bursts = {{.time = 0, .count = count}};
    particles.SetSettings(std::move(settings));
    particles.SetSortingOrder(look.sortingOrder);
    return particles;
}

}  // namespace Halcyon::Abilities
