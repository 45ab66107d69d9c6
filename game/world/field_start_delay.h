#pragma once
// FieldStartDelay: holds a tiled field's upkeep back until one frame after Init, so that the
// tiles' visibility flags come from a rendered frame before any tile is judged by them.

#include "game/foundation/easing/i_easing_coroutine.h"

namespace Halcyon {

class FieldStartDelay {
public:
    FieldStartDelay() = default;
    FieldStartDelay(const FieldStartDelay&) = delete;
    FieldStartDelay& operator=(const FieldStartDelay&) = delete;
    ~FieldStartDelay() { task_.Stop(); }

    void Start();
    // The `wait` flag: false from Start until the next frame.
    bool IsOver() const { return wait_; }

private:
    bool wait_ = false;
    Easing::IEasingCoroutine task_;
};

}  // namespace Halcyon
