#pragma once
// BackgroundTintUI: the full-screen dimming behind modal windows (level-up, pause, the menus'
// windows). It is either hidden (its image switched off) or shown at `alpha`; Show and Hide
// fade in real time, so the tint moves while the game stands frozen behind it, and each call
// cancels a fade in progress: a Hide at once followed by a Show leaves the tint fading in.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class Image;
}

namespace Halcyon::UI {

class BackgroundTintUI : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::ui::Image> image;  // the tint, usually black
    float alpha = 0.6f;                    // = 0.6  alpha when shown
    float duration = 0.25f;                // = 0.25  fade seconds of real time, 0 to 1

    void Show(bool instantly = false);
    void Hide(bool instantly = false);

    bool isFading() const { return alphaCoroutine.IsActive(); }

private:
    Easing::IEasingCoroutine alphaCoroutine;
};

}  // namespace Halcyon::UI
