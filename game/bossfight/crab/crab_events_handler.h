#pragma once
// CrabEventsHandler: sits beside the crab's animator and hands its "ClawHit" event (the slam
// frame of the charging animation) to the crab, which plays its hit particle while it slams.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Halcyon::Bossfight {

class CrabBehavior;

class CrabEventsHandler : public engine::Behaviour {
public:
    engine::Ref<CrabBehavior> crab;

    void ClawHit();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

}  // namespace Halcyon::Bossfight
