#pragma once
// LoadingScreenBehavior: what "Loading Screen" shows while a scene switch runs — a turning coin
// and "Loading" with dots that come and go. It counts real time: a switch can start while the
// game is paused.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Halcyon::UI {

class LoadingScreenBehavior : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> spinner;  // authored
    engine::Ref<engine::ui::Text> label;     // authored
    float degreesPerSecond = 240;            // = 240

    void Update() override;

private:
    double elapsed_ = 0;
    int shownDots_ = -1;
};

// Builds the screen over the whole canvas, hiding what is behind it.
LoadingScreenBehavior& BuildLoadingScreen(engine::ui::RectTransform& canvas);

}  // namespace Halcyon::UI
