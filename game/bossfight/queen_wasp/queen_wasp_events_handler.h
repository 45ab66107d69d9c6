#pragma once
// QueenWaspEventsHandler: sits beside the queen wasp's animator and hands the shooting animation's
// "Shoot" event (the sting thrust forward) to the wasp, which throws its mines.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Halcyon::Bossfight {

class QueenWaspBehavior;

class QueenWaspEventsHandler : public engine::Behaviour {
public:
    engine::Ref<QueenWaspBehavior> queenWasp;

    void Shoot();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

}  // namespace Halcyon::Bossfight
