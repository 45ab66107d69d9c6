#pragma once
// MegaSlimeEventsHandler: sits beside the mega slime's animator and hands the charge animation's
// "SwordsAttack" event (the swords thrown up) to the slime.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Halcyon::Bossfight {

class EnemyMegaSlimeBehavior;

class MegaSlimeEventsHandler : public engine::Behaviour {
public:
    engine::Ref<EnemyMegaSlimeBehavior> megaSlime;

    void SwordsAttack();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

}  // namespace Halcyon::Bossfight
