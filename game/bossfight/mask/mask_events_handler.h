#pragma once
// The relays beside the mask's animators. EnemyMaskEventsrHandler hands the charge animation's
// "WaveAttack" events to the mask (each fires a ring); HandEventsHandler hands a hand's
// "HandAppeared" (its rise has ended: it sweeps) and "HandHidden" (its sink has ended: it goes)
// to the hand.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Halcyon::Bossfight {

class EnemyMaskBehavior;
class EnemyMaskHandBehavior;

class EnemyMaskEventsrHandler : public engine::Behaviour {
public:
    engine::Ref<EnemyMaskBehavior> mask;

    void WaveAttack();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

class HandEventsHandler : public engine::Behaviour {
public:
    engine::Ref<EnemyMaskHandBehavior> hand;

    void HandAppeared();
    void HandHidden();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

}  // namespace Halcyon::Bossfight
