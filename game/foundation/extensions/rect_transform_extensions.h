#pragma once
// RectTransformExtensions: one component of a UI rectangle's anchored position or size delta
// replaced, the other kept (and the depth with it). Each returns what it was given so calls
// chain, except that the anchored position forms taking a graphic return its rectangle.

namespace engine::ui {
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon::Extensions::RectTransformExtensions {

engine::ui::RectTransform& SetAnchoredPositionX(engine::ui::RectTransform& rectTransform, float x);
engine::ui::RectTransform& SetAnchoredPositionY(engine::ui::RectTransform& rectTransform, float y);
engine::ui::RectTransform& SetAnchoredPositionX(engine::ui::Graphic& graphic, float x);
engine::ui::RectTransform& SetAnchoredPositionY(engine::ui::Graphic& graphic, float y);

engine::ui::RectTransform& SetSizeDeltaX(engine::ui::RectTransform& rectTransform, float x);
engine::ui::RectTransform& SetSizeDeltaY(engine::ui::RectTransform& rectTransform, float y);
engine::ui::Graphic& SetSizeDeltaX(engine::ui::Graphic& graphic, float x);
engine::ui::Graphic& SetSizeDeltaY(engine::ui::Graphic& graphic, float y);

}  // namespace Halcyon::Extensions::RectTransformExtensions
