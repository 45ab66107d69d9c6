/*
 * Subscribes to the events of the animator on its own object in Awake and passes those named
 * "Shoot" to the wasp; without an animator or a wasp it does nothing.
 */
#include "game/bossfight/queen_wasp/queen_wasp_events_handler.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/bossfight/queen_wasp/queen_wasp_behavior.h"

namespace Halcyon::Bossfight {

void QueenWaspEventsHandler::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "Shoot") Shoot();
        });
}

void QueenWaspEventsHandler::Shoot() {
    if (QueenWaspBehavior* w = queenWasp.get()) w->Shoot();
}

}  // namespace Halcyon::Bossfight
