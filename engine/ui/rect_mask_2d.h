#pragma once
// RectMask2D: clips everything below it to its rectangle shrunk by a padding, for drawing and for
// pointers alike; the object's own graphic is not clipped. Masks nest by intersection. Growing a
// bar is a matter of moving one padding edge: a full-width fill under a mask whose right padding
// is (1 - progress) x width shows the progress.
//
// Clipping is by the axis-aligned screen rectangle around the padded rectangle, rounded to whole
// pixels.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace engine::ui {

// Canvas units inward from each edge.
struct Padding {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Padding&) const = default;
};

class RectMask2D final : public Component {
public:
    Padding padding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }

    // The rectangle left visible, in local units (empty when the padding exceeds the size).
    Rect visibleRect() const;
    Rect PaddedRect(const Rect& rect) const;

    void Awake() override;
    void OnDestroy() override;

private:
    Padding padding_;
};

}  // namespace engine::ui
