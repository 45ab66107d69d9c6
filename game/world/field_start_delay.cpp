/*
 * Start lowers the flag, stops any earlier task so that it cannot raise it too soon, and schedules
 * the next frame's task to raise it.
 */
#include "game/world/field_start_delay.h"

#include "game/foundation/easing/easing_manager.h"

namespace Halcyon {

void FieldStartDelay::Start() {
    wait_ = false;
    task_.Stop();
    task_ = Easing::EasingManager::DoNextFrame().SetOnFinish([this] { wait_ = true; });
}

}  // namespace Halcyon
