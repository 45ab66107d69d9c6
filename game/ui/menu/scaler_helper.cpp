/*
 * Sets the canvas scaler's match factor once, in Awake: 1 for height, 0 for width.
 */
#include "game/ui/menu/scaler_helper.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace Halcyon::UI {

bool ScalerHelper::IsWideScreen() {
    engine::Camera* camera = engine::Camera::main();
    float aspect = camera ? camera->aspect() : float(engine::Screen::width()) / float(engine::Screen::height());
    // 1080 by 1920 gives 0.5625 and counts as wide; 1080 by 2400 gives 0.45.
    return aspect > 0.5f;
}

void ScalerHelper::Awake() {
    if (auto* scaler = GetComponent<engine::ui::CanvasScaler>()) scaler->SetMatchWidthOrHeight(IsWideScreen() ? 1 : 0);
}

}  // namespace Halcyon::UI
