/*
 * Replaces one axis of a rectangle's anchored position or size delta by reading the current
 * vector, swapping that component and writing the whole vector back through the setter. The
 * graphic forms delegate to the rectangle forms.
 */
#include "game/foundation/extensions/rect_transform_extensions.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/extensions/vector_extensions.h"

namespace Halcyon::Extensions::RectTransformExtensions {

using engine::ui::Graphic;
using engine::ui::RectTransform;

RectTransform& SetAnchoredPositionX(RectTransform& rectTransform, float x) {
    // From (3, 7) with x = 10 this writes (10, 7); a SetAnchoredPositionY call after it reads that
    // result, so both changes hold.
    rectTransform.SetAnchoredPosition(VectorExtensions::SetX(rectTransform.anchoredPosition(), x));
    return rectTransform;
}

RectTransform& SetAnchoredPositionY(RectTransform& rectTransform, float y) {
    rectTransform.SetAnchoredPosition(VectorExtensions::SetY(rectTransform.anchoredPosition(), y));
    return rectTransform;
}

RectTransform& SetAnchoredPositionX(Graphic& graphic, float x) {
    // The argument is a RectTransform, so this picks the overload above and does not call itself.
    return SetAnchoredPositionX(graphic.rectTransform(), x);
}

RectTransform& SetAnchoredPositionY(Graphic& graphic, float y) {
    return SetAnchoredPositionY(graphic.rectTransform(), y);
}

RectTransform& SetSizeDeltaX(RectTransform& rectTransform, float x) {
    rectTransform.SetSizeDelta(VectorExtensions::SetX(rectTransform.sizeDelta(), x));
    return rectTransform;
}

RectTransform& SetSizeDeltaY(RectTransform& rectTransform, float y) {
    rectTransform.SetSizeDelta(VectorExtensions::SetY(rectTransform.sizeDelta(), y));
    return rectTransform;
}

Graphic& SetSizeDeltaX(Graphic& graphic, float x) {
    // The rectangle returned here is dropped, so that the chain goes on with the graphic.
    SetSizeDeltaX(graphic.rectTransform(), x);
    return graphic;
}

Graphic& SetSizeDeltaY(Graphic& graphic, float y) {
    SetSizeDeltaY(graphic.rectTransform(), y);
    return graphic;
}

}  // namespace Halcyon::Extensions::RectTransformExtensions
