#pragma once
// HealthbarBehavior: the small bar above the player, and the keeper of the player's current and
// maximum health. It fades in when the player is hurt while it is hidden and out when healing
// would overfill it or health is gone (0.3 s, sine-out, fill and frame together).
//
// The fill is uncovered by its mask: at health ratio r the mask sits (1 - r) x maskMaxPosition
// to the left with an x scale of r x maskMaxScale, so the bar empties toward its left end.
// Subtract never leaves HP below 0; a negative amount heals (and a negative heal hurts).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon {

class HealthbarBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::SpriteRenderer> fillImage;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::Transform> maskTransform;
    float maskMaxPosition = 0;  // local units the mask moves left at 0 health
    float maskMaxScale = 1;     // the mask's x scale at full health

    float MaxHP = 1;
    float HP = 1;
    bool IsZero() const { return HP <= 0; }
    bool IsMax() const { return MaxHP <= HP; }
    bool IsShown() const { return isShown; }

    void Init(float maxHP);
    void SetAutoShowOnChanged(bool value) { autoShowOnChaned = value; }
    void SetAutoHideWhenMax(bool value);
    void AddHP(float value);
    void AddPercentage(float percent) { AddHP(MaxHP * percent / 100); }
    void Subtract(float value);
    // Over a duration above 0 health rises from 0 to the maximum and the bar fades in.
    void ResetHP(float duration = 0);
    void ChangeMaxHP(float newMaxHP, bool scaleHP = true);

    void Redraw();
    void Show();
    void Hide();
    void ForceHide();

private:
    void FadeTo(float alpha);
    void SetAlpha(float alpha);
    float Alpha() const;

    bool autoShowOnChaned = false;
    bool autoHideWhenMax = false;
    bool isShown = true;
    Easing::IEasingCoroutine showHideCoroutine;
    Easing::IEasingCoroutine resetCoroutine;
};

}  // namespace Halcyon
