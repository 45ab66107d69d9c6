/*
 * Keeps HP within its maximum as amounts are added or subtracted, and mirrors the ratio onto a
 * mask, while fades act separately on the alpha of both sprites. isShown flips as soon as Show or
 * Hide is called, not when the fade ends. HP and MaxHP are public, so code that writes them
 * directly has to call Redraw itself.
 */
#include "game/world/healthbar_behavior.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/extensions/sprite_renderer_extensions.h"

namespace Halcyon {

namespace {
constexpr float kFadeDuration = 0.3f;
}

void HealthbarBehavior::Init(float maxHP) {
    MaxHP = HP = maxHP;
    Redraw();
}

void HealthbarBehavior::SetAutoHideWhenMax(bool value) {
    autoHideWhenMax = value;
    if (MaxHP == HP) ForceHide();
}

void HealthbarBehavior::AddHP(float value) {
    if (value < 0) return Subtract(-value);
    HP += value;
    // Strictly above: with a maximum of 100, 80 + 20 leaves the bar shown, while 80 + 30 is cut to
    // 100 and may hide it.
    if (HP > MaxHP) {
        HP = MaxHP;
        if (autoHideWhenMax) Hide();
    }
    Redraw();
}

void HealthbarBehavior::Subtract(float value) {
    if (value < 0) return AddHP(-value);
    HP -= value;
    if (HP <= 0) {
        HP = 0;
        Hide();
        return;
    }
    if (autoShowOnChaned && !isShown) Show();
    Redraw();
}

void HealthbarBehavior::ResetHP(float duration) {
    // Stopped before either branch, since a refill still running would overwrite HP on its next
    // step.
    Easing::EasingManager::StopCustomCoroutine(resetCoroutine);
    if (duration <= 0) {
        HP = MaxHP;
        Redraw();
        return;
    }
    engine::Ref<HealthbarBehavior> self(*this);
    resetCoroutine = Easing::EasingManager::DoFloat(0, MaxHP, duration, [self](float hp) {
        if (!self) return;
        self->HP = hp;
        self->Redraw();
    });
    Show();
}

void HealthbarBehavior::ChangeMaxHP(float newMaxHP, bool scaleHP) {
    float oldMaxHP = MaxHP;
    MaxHP = newMaxHP;
    if (!scaleHP || oldMaxHP <= 0) return Redraw();
    // Keeps the ratio by adding the difference: 50 of 100 with a new maximum of 150 adds 25,
    // giving 75. A maximum of 60 adds -20, which AddHP passes to Subtract, giving 30. MaxHP is
    // already replaced by now because AddHP clamps to it.
    AddHP(newMaxHP / oldMaxHP * HP - HP);
}

void HealthbarBehavior::Redraw() {
    if (!maskTransform || MaxHP <= 0) return;
    float ratio = HP / MaxHP;
    // At ratio 0.25 with maskMaxPosition 2 the mask sits at x = -1.5 and has a quarter of its full
    // x scale.
    maskTransform->SetLocalPosition({-(1 - ratio) * maskMaxPosition, 0, 0});
    engine::Vector3 scale = maskTransform->localScale();
    maskTransform->SetLocalScale({ratio * maskMaxScale, scale.y, scale.z});
}

void HealthbarBehavior::Show() {
    Redraw();
    isShown = true;
    FadeTo(1);
}

void HealthbarBehavior::Hide() {
    isShown = false;
    FadeTo(0);
}

void HealthbarBehavior::ForceHide() {
    isShown = false;
    // A fade still running would otherwise write its own alpha over the 0 set below.
    Easing::EasingManager::StopCustomCoroutine(showHideCoroutine);
    SetAlpha(0);
}

void HealthbarBehavior::FadeTo(float alpha) {
    Easing::EasingManager::StopCustomCoroutine(showHideCoroutine);
    engine::Ref<HealthbarBehavior> self(*this);
    // Starts from the current alpha, so a Hide in the middle of a Show turns back without a jump.
    showHideCoroutine = Easing::EasingManager::DoFloat(Alpha(), alpha, kFadeDuration, [self](float a) {
                            if (self) self->SetAlpha(a);
                        }).SetEasing(Easing::EasingType::SineOut);
}

// The fill's alpha stands for both sprites, as SetAlpha gives them the same value; without a fill,
// fades start from 0.
float HealthbarBehavior::Alpha() const { return fillImage ? fillImage->color().a : 0; }

void HealthbarBehavior::SetAlpha(float alpha) {
    if (fillImage) Extensions::SpriteRendererExtensions::SetAlpha(*fillImage, alpha);
    if (backgroundImage) Extensions::SpriteRendererExtensions::SetAlpha(*backgroundImage, alpha);
}

}  // namespace Halcyon
