/*
 * Show and Hide mirror each other: the image is enabled before a fade in and disabled only after a
 * fade out, so both fades are visible. The instant forms set the end state directly.
 */
#include "game/ui/hud/background_tint_ui.h"

#include "engine/ui/image.h"
#include "game/foundation/easing/easing_extensions.h"

namespace Halcyon::UI {
namespace {

void SetAlpha(engine::ui::Image& image, float alpha) { image.SetColor(image.color().WithAlpha(alpha)); }

}  // namespace

void BackgroundTintUI::Show(bool instantly) {
    // Must come first: a pending Hide would otherwise switch the image off after it was shown.
    Easing::EasingExtensions::StopIfExists(alphaCoroutine);
    if (!image) return;
    image->SetEnabled(true);
    if (instantly) return SetAlpha(*image, alpha);
    alphaCoroutine = Easing::EasingExtensions::DoAlpha(*image, alpha, duration).SetUnscaledTime(true);
}

void BackgroundTintUI::Hide(bool instantly) {
    Easing::EasingExtensions::StopIfExists(alphaCoroutine);
    if (!image) return;
    if (instantly) {
        SetAlpha(*image, 0);
        image->SetEnabled(false);
        return;
    }
    engine::Ref<engine::ui::Image> tint = image;
    alphaCoroutine = Easing::EasingExtensions::DoAlpha(*image, 0, duration).SetUnscaledTime(true).SetOnFinish([tint] {
        if (tint) tint->SetEnabled(false);
    });
}

}  // namespace Halcyon::UI
