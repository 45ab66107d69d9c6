#pragma once
// ChestBehindLightBehavior: the light that shines behind the chest once its lid is up. It sits
// on the chest picture beside its animator; the animation's events "SetActive" and "SetInactive"
// switch the light on and off at the moment the lid springs. Whenever the picture is switched on
// or off the light goes out, so every chest starts dark.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Halcyon::UI::Chest {

class ChestBehindLightBehavior : public engine::Behaviour {
public:
    // Authored: the light object.
    engine::Ref<engine::GameObject> chest;

    void SetActive();
    void SetInactive();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription events_;
};

}  // namespace Halcyon::UI::Chest
