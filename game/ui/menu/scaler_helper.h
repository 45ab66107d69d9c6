#pragma once
// ScalerHelper: fits a canvas to the device when it is created. A portrait phone (the main
// camera's aspect width/height at most 0.5) matches the reference width; anything wider matches
// the reference height, so tablets and desktop windows keep the whole layout on screen.

#include "engine/core/component.h"

namespace Halcyon::UI {

class ScalerHelper : public engine::Behaviour {
public:
    static bool IsWideScreen();
    void Awake() override;
};

}  // namespace Halcyon::UI
