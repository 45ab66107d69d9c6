#pragma once
// What the abilities' projectiles show when they strike, built into their templates:
//   BlastFlash  a disc that swells to a blast's radius in world units and fades (explosions)
//   HitSparks   a few sparks off the projectile at every enemy it touches (piercing throws)
//   a burst     a one-shot spray of particles, played by the projectile when it bursts
// All of them run on the frames' game time and allocate nothing once built.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon::Abilities {

class BlastFlash : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> look;  // authored: a disc kDiameter units across at scale 1
    float duration = 0.35f;                    // = 0.35  seconds from the flash to nothing

    static constexpr float kDiameter = 2;

    // Shows it at the object's place, swelling to `radius` world units whatever its parents' scale.
    void Play(float radius);
    void Update() override;

private:
    void Show(float progress);

    double startedAt_ = 0;
    float radius_ = 1;
};

class HitSparks : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> sparks;  // authored: emits nothing on its own
    int count = 4;                               // = 4  sparks per enemy touched

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

struct SparkLook {
    engine::Color from, to;  // each spark picks between the two
    float size = 0.09f;      // world units
    float speed = 2.5f;      // world units per second
    int sortingOrder = 59;
};

// Template parts, each a child of `parent` on the player-projectile layer.
BlastFlash& AddBlastFlash(engine::Transform& parent, engine::Color tint, int sortingOrder);
HitSparks& AddHitSparks(engine::GameObject& projectile, const SparkLook& look);
// A spray of `count` particles flying out to about `reach` units, stopped until played.
engine::ParticleSystem& AddBurst(engine::Transform& parent, const SparkLook& look, int count, float reach);

}  // namespace Halcyon::Abilities
