#include "game/ui/windows/loading_screen_behavior.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace Halcyon::UI {

void LoadingScreenBehavior::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    elapsed_ += dt;
    if (engine::Transform* s = spinner.get()) s->SetLocalRotation(s->localRotation() - degreesPerSecond * dt);
    int dots = int(elapsed_ * 3) % 4;
    if (label && dots != shownDots_) {
        shownDots_ = dots;
        label->SetText("Loading" + std::string(size_t(dots), '.'));
    }
}

}  // namespace Halcyon::UI
