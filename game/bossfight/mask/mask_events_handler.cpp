/*
 * Forwards named animation events to the behaviour each relay refers to: Awake subscribes to the
 * Animator on the same object, and an event whose name isn't matched is ignored.
 */
#include "game/bossfight/mask/mask_events_handler.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/bossfight/mask/mask_behavior.h"
#include "game/bossfight/mask/mask_hand_behavior.h"

namespace Halcyon::Bossfight {

void EnemyMaskEventsrHandler::Awake() {
    // Without an Animator beside it the relay stays unsubscribed and passes nothing on.
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "WaveAttack") WaveAttack();
        });
}

void EnemyMaskEventsrHandler::WaveAttack() {
    if (EnemyMaskBehavior* m = mask.get()) m->WaveAttack();
}

void HandEventsHandler::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "HandAppeared") HandAppeared();
            else if (e.name == "HandHidden") HandHidden();
        });
}

void HandEventsHandler::HandAppeared() {
    // The reference is tested at each event, since the hand may be gone by then.
    if (EnemyMaskHandBehavior* h = hand.get()) h->OnAppeared();
}

void HandEventsHandler::HandHidden() {
    if (EnemyMaskHandBehavior* h = hand.get()) h->OnHidden();
}

}  // namespace Halcyon::Bossfight
