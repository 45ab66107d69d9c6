#pragma once
// FPSCounter: the development frame-rate display, "FPS: n" in red in the screen's top left corner,
// over every screen and across scene changes. The frame time is smoothed (a tenth of each new
// frame's difference), so the figure reads steadily. One at a time: a second removes its object.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

class FPSCounter : public engine::Behaviour {
public:
    static engine::Ref<FPSCounter> instance;
    engine::Ref<engine::ui::Text> label;  // authored

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    int fps() const { return fps_; }
    // The frame rate the smoothed frame time comes to, rounded up; 0 before the first frame.
    static int RoundedUp(float smoothedFrameTime);

private:
    float smoothedFrameTime_ = 0;
    int fps_ = 0;
};

// The counter on a canvas of its own, in front of everything, kept across scene changes.
FPSCounter& BuildFpsCounter();
