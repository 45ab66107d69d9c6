/*
 * Plays a single slash from Init to its return to the pool. Init scales it, turns the hit area on
 * and notes the start time; Update then works from the age alone, closing the hit area, posing the
 * look through ShowSweep and finally ending the slash. Disable is the shared way out, whether the
 * time is up or the weapon takes the slash back early.
 */
#include "game/abilities/weapons/sword_slash_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"

namespace Halcyon::Abilities {
namespace {
// The look turns from kSweepFrom to kSweepTo degrees over the first kSweepShare of the slash,
// then fades out over the rest.
constexpr float kSweepFrom = -55, kSweepTo = 35, kSweepShare = 0.55f;
}  // namespace

void SwordSlashBehavior::Init() {
    ProjectileBehavior::Init();
    float size = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    if (engine::Collider2D* hitArea = slashCollider.get()) hitArea->SetEnabled(true);
    shownAt_ = engine::Time::time();
    ShowSweep(0);
    // Cleared after the look is back at its starting angle, so the trail draws no streak from
    // where the last use ended.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
}

bool SwordSlashBehavior::Hitting() const {
    engine::Collider2D* hitArea = slashCollider.get();
    return hitArea && hitArea->enabled() && gameObject().activeInHierarchy();
}

void SwordSlashBehavior::Update() {
    float age = float(engine::Time::time() - shownAt_);
    // Checked once a frame, so the area closes on the first frame at or past the window: with
    // frames of 0.03 s, at 0.12 s.
    if (age >= kHitWindow)
        if (engine::Collider2D* hitArea = slashCollider.get(); hitArea && hitArea->enabled()) hitArea->SetEnabled(false);
    if (age >= duration) {
        // Listeners hear of the end while the slash is still active, so its weapon unlists it
        // before the pool can hand it out again.
        onFinished.Invoke(*this);
        Disable();
        return;
    }
    ShowSweep(age);
}

void SwordSlashBehavior::Disable() {
    gameObject().SetActive(false);
    // The object is already inactive, so Hitting() stays false although the area is on.
    if (engine::Collider2D* hitArea = slashCollider.get()) hitArea->SetEnabled(true);
}

void SwordSlashBehavior::ShowSweep(float age) {
    // A duration of 0 or less counts as finished: fully turned and faded out.
    float progress = duration > 0 ? age / duration : 1;
    // With a duration of 0.3 s the turn ends at 0.165 s. At 0.0825 s swing is 0.5 and eased 0.75,
    // so the angle is -55 + 90 * 0.75 = 12.5 degrees; at 0.2325 s the fade is at 0.5.
    float swing = std::min(progress / kSweepShare, 1.f);
    float eased = 1 - (1 - swing) * (1 - swing);  // fast out of the wind-up, slowing at the end
    if (engine::Transform* part = sweep.get()) {
        part->SetLocalScale({1, Mirrored ? -1.f : 1.f, 1});
        float degrees = kSweepFrom + (kSweepTo - kSweepFrom) * eased;
        part->SetLocalRotation(Mirrored ? -degrees : degrees);
    }
    if (engine::SpriteRenderer* sprite = look.get()) {
        float fade = progress <= kSweepShare ? 1 : std::max(0.f, 1 - (progress - kSweepShare) / (1 - kSweepShare));
        engine::Color c = sprite->color();
        c.a = fade;
        sprite->SetColor(c);
    }
}

}  // namespace Halcyon::Abilities
