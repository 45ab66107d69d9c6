#pragma once
// The void's two animation relays. VoidEventsHandler sits beside the void's animator and hands
// the teleport animation's "Teleport" event (the frame it has vanished) to the void, which jumps;
// BlackHoleEventsHandler sits beside a hole's animator and hands the end of its closing, "Hidden",
// to the hole, which goes back to its pool.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Halcyon::Bossfight {

class VoidBehavior;
class VoidBlackHoleBehavior;

class VoidEventsHandler : public engine::Behaviour {
public:
    engine::Ref<VoidBehavior> boss;

    void Teleport();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

class BlackHoleEventsHandler : public engine::Behaviour {
public:
    engine::Ref<VoidBlackHoleBehavior> blackHole;

    void Hidden();

    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    engine::Subscription animationEvents_;
};

}  // namespace Halcyon::Bossfight
