/*
 * Turns the coin and cycles the dots from unscaled time, and builds the screen they belong to.
 */
#include "game/ui/windows/loading_screen_behavior.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

void LoadingScreenBehavior::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    elapsed_ += dt;
    if (engine::Transform* s = spinner.get()) s->SetLocalRotation(s->localRotation() - degreesPerSecond * dt);
    // Three changes a second, running 0, 1, 2, 3 and round again: at 0.5 s one dot shows, at 1.4 s
    // none.
    int dots = int(elapsed_ * 3) % 4;
    // The text is set only when the count changes; shownDots_ starts at -1, so the first update
    // sets it too.
    if (label && dots != shownDots_) {
        shownDots_ = dots;
        label->SetText("Loading" + std::string(size_t(dots), '.'));
    }
}

LoadingScreenBehavior& BuildLoadingScreen(engine::ui::RectTransform& canvas) {
    AddImage(FullRect("background", canvas), "white_square", Palette::kNight);
    engine::ui::RectTransform& coin = Rect("spinner", canvas, {0, 80}, {180, 180});
    AddImage(coin, "coin");
    auto& screen = canvas.gameObject().AddComponent<LoadingScreenBehavior>();
    screen.spinner = &coin.transform();
    screen.label = &Label("loadingLabel", canvas, "Loading", 64, {0, -110}, {600, 100}, Palette::kMist);
    return screen;
}

}  // namespace Halcyon::UI
