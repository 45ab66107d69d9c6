#pragma once
// FloatingMessageBehavior: a message of the ad façade that lives for `duration` seconds of real
// time (it must move while the game is frozen, and it must outlive a scene change: a scheduler
// task would die with its scene and leave the message up), optionally rising and fading, and
// then destroys its object.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class CanvasGroup;
}

class FloatingMessageBehavior : public engine::Behaviour {
public:
    float duration = 1.5f;  // = 1.5  seconds of real time
    float rise = 0;         // = 0  units moved up over the duration (ease-out quadratic)
    engine::Ref<engine::ui::CanvasGroup> fading;  // = none  faded out over the duration (ease-in-out quadratic)

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
    float startY_ = 0;
};
