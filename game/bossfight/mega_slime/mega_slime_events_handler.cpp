/*
 * Listens to the animator on its own object and passes the one event named "SwordsAttack" on to
 * the slime it refers to; other events, or a missing slime, have no effect.
 */
#include "game/bossfight/mega_slime/mega_slime_events_handler.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/bossfight/mega_slime/mega_slime_behavior.h"

namespace Halcyon::Bossfight {

void MegaSlimeEventsHandler::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        animationEvents_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) {
            if (e.name == "SwordsAttack") SwordsAttack();
        });
}

void MegaSlimeEventsHandler::SwordsAttack() {
    if (EnemyMegaSlimeBehavior* s = megaSlime.get()) s->SwordsAttack();
}

}  // namespace Halcyon::Bossfight
