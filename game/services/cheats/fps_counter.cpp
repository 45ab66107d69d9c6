#include "game/services/cheats/fps_counter.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"

engine::Ref<FPSCounter> FPSCounter::instance;

void FPSCounter::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void FPSCounter::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

int FPSCounter::RoundedUp(float smoothedFrameTime) {
    // A hair under the next whole number, so float noise on a steady 1/60 s still reads 60.
    return smoothedFrameTime > 0 ? int(std::ceil(1 / smoothedFrameTime - 1e-3f)) : 0;
}

void FPSCounter::Update() {
    float frameTime = engine::Time::unscaledDeltaTime();
    // The first frame starts the average, rather than a climb from 0 that reads thousands.
    smoothedFrameTime_ = smoothedFrameTime_ > 0 ? smoothedFrameTime_ + (frameTime - smoothedFrameTime_) * 0.1f : frameTime;
    int fps = RoundedUp(smoothedFrameTime_);
    if (fps == fps_ && label && !label->text().empty()) return;  // the glyphs change only with the figure
    fps_ = fps;
    if (label) label->SetText("FPS: " + std::to_string(fps_));
}

FPSCounter& BuildFpsCounter() {
    using namespace Halcyon::UI;
    engine::ui::RectTransform& canvas = ScreenCanvas("FPS Canvas", 1000);
    // The top-left 200 x 30 of a 540-wide screen, in the 1080-wide canvas' pixels.
    engine::ui::Text& label = Label("fpsLabel", canvas, "", 50, {20 + 200, -(20 + 30)}, {400, 60},
                                    engine::Color::FromHex(0xFF0000FF), engine::ui::TextAnchor::UpperLeft);
    label.GetComponent<engine::ui::RectTransform>()->SetAnchors({0, 1}, {0, 1});
    auto& counter = canvas.gameObject().AddComponent<FPSCounter>();
    counter.label = &label;
    engine::SceneManager::instance().DontDestroyOnLoad(canvas.gameObject());
    return counter;
}
