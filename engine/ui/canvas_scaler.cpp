/*
 * Turns a screen size into a canvas scale factor, either a stored constant or a blend of the width
 * and height ratios to a reference resolution.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0) || !std::isfinite(factor)) {
        Log::Error("CanvasScaler: a scale factor must be positive and finite, got " + std::to_string(factor));
        return;
    }
    constantScale_ = factor;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Written as a negated test so that NaN is refused as well; the old resolution then stays.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        Log::Error("CanvasScaler: a reference resolution needs a positive width and height");
        return;
    }
    referenceResolution_ = resolution;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Blending the logarithms makes a match of 0.5 treat halving and doubling alike.
    float logWidth = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution_.x);
    float logHeight = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution_.y);
    // A 2160x1920 screen against 1080x1920 has logarithms 1 and 0; match 0.5 blends them to 0.5, a
    // factor of about 1.41. Raising each side to at least one pixel above keeps the logarithm
    // finite.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match_));
}

void CanvasScaler::Awake() { RectTransform::RegisterPart(gameObject(), &RectTransform::UiParts::scaler, this); }

void CanvasScaler::OnDestroy() {
    RectTransform::UnregisterPart(gameObject(), &RectTransform::UiParts::scaler, this);
}

}  // namespace engine::ui
