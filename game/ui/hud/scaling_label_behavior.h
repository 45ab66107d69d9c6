#pragma once
// ScalingLabelBehavior: a number with an icon beside it (kill counter, gold displays, prices).
// The pair is laid out by `aligment` around the object's origin, keeping the authored gap
// between them; a change of number can be emphasised by a short scale punch of the label.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace Halcyon::UI {

enum class AligmentType : int32_t { Left = 0, Center = 1, Right = 2 };

class ScalingLabelBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Image> icon;
    AligmentType aligment = AligmentType::Left;
    bool isOn = true;      // = true  the layout is recomputed at all
    bool isPunch = false;  // = false  a change of number punches the label's scale

    void Awake() override;

    void SetAmount(int amount);
    // Places icon and label by `aligment`; only x changes.
    void RecalculatePositions();

    float spacing() const { return spacing_; }
    bool isPunching() const { return punchTween_.IsActive(); }

private:
    void Punch();
    void CompletePunch();

    float spacing_ = 0;
    Easing::IEasingCoroutine punchTween_;
};

}  // namespace Halcyon::UI
