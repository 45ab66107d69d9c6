/*
 * Relays named animation events to a boss and its black holes: each Awake subscribes to the
 * Animator on its own object, and a matching event name calls the linked target.
 */
#include "game/bossfight/void/void_events_handler.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/bossfight/void/void_behavior.h"
#include "game/bossfight/void/void_black_hole_behavior.h"

namespace Halcyon::Bossfight {

void VoidEventsHandler::Awake() {
    // Without an Animator on this object nothing is subscribed and no event is relayed.
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "Teleport") Teleport();
        });
}

void VoidEventsHandler::Teleport() {
    if (VoidBehavior* v = boss.get()) v->Teleport();
}

void BlackHoleEventsHandler::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "Hidden") Hidden();
        });
}

void BlackHoleEventsHandler::Hidden() {
    if (VoidBlackHoleBehavior* h = blackHole.get()) h->OnHidden();
}

}  // namespace Halcyon::Bossfight
