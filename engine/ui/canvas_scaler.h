#pragma once
// CanvasScaler: sets its canvas's scale factor from the screen size. With a constant pixel size
// the factor is fixed; scaling with the screen size compares the screen with a reference
// resolution and blends, on a logarithmic scale, the width ratio (match 0) with the height ratio
// (match 1), so a portrait layout authored at 1080x1920 keeps its proportions on other screens.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    // Used with a constant pixel size.
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

    // The canvas scale factor for a screen of that size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

    void Awake() override;
    void OnDestroy() override;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    float constantScale_ = 1;                   // = 1
    Vector2 referenceResolution_ = {1080, 1920};  // = 1080x1920  portrait phone
    float match_ = 0;                           // = 0  match the width
};

}  // namespace engine::ui
