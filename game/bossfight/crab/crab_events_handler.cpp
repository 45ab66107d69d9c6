/*
 * Passes the animator's ClawHit event on to the crab: Awake subscribes once, and each event reads
 * the crab reference anew, so an empty one simply drops the hit.
 */
#include "game/bossfight/crab/crab_events_handler.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/bossfight/crab/crab_behavior.h"

namespace Halcyon::Bossfight {

void CrabEventsHandler::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "ClawHit") ClawHit();
        });
}

void CrabEventsHandler::ClawHit() {
    if (CrabBehavior* c = crab.get()) c->ClawHit();
}

}  // namespace Halcyon::Bossfight
