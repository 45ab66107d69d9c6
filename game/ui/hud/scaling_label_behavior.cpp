/*
 * Shows a number beside an icon and keeps the two a fixed gap apart as the number's width changes.
 * Awake measures that gap from the authored layout. SetAmount writes the text, then either lays
 * the pair out at once or starts a punch, which lays it out when it finishes or is cut short.
 */
#include "game/ui/hud/scaling_label_behavior.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::UI {
namespace {

engine::ui::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

// A punch of the scale: up to +0.3 on x and y over 0.15 s of real time, ten decaying
// oscillations with full elasticity, ending exactly at rest.
constexpr float kPunchAmount = 0.3f;
constexpr float kPunchDuration = 0.15f;
constexpr int kPunchVibrato = 10;

// The first peak, near t = 0.05, is about 0.3 * 0.95 = 0.285; the next swing, near 0.15, is about
// -0.255, so the label also dips below its rest size.
float PunchOffset(float t) { return kPunchAmount * (1 - t) * std::sin(t * float(kPunchVibrato) * 3.14159265f); }

}  // namespace

void ScalingLabelBehavior::Awake() {
    // The authored gap between the icon's right edge and the label's left edge (pivots centred).
    engine::ui::RectTransform* l = RectOf(label.get());
    engine::ui::RectTransform* i = RectOf(icon.get());
    // An icon 62 wide centred at 31 and a label 200 wide centred at 176 give 176 - 100 - 31 - 31 =
    // 14.
    if (l && i)
        spacing_ = l->anchoredPosition().x - l->sizeDelta().x / 2 - i->anchoredPosition().x - i->sizeDelta().x / 2;
}

void ScalingLabelBehavior::SetAmount(int amount) {
    if (label) label->SetText(std::to_string(amount));
    if (!isPunch) return RecalculatePositions();
    // The text is already new here, so cutting a running punch short lays out the new number, and
    // the next punch starts from scale 1.
    CompletePunch();
    Punch();
}

void ScalingLabelBehavior::Punch() {
    engine::Ref<ScalingLabelBehavior> self(this);
    punchTween_ = Easing::EasingManager::DoFloat(0, 1, kPunchDuration, [self](float t) {
                      if (!self || !self->label) return;
                      float s = 1 + PunchOffset(t);
                      self->label->transform().SetLocalScale({s, s, 1});
                  })
                      .SetUnscaledTime(true)
                      .SetOnFinish([self] {
                          if (self) self->RecalculatePositions();
                      });
}

void ScalingLabelBehavior::CompletePunch() {
    if (!punchTween_.IsActive()) return;
    punchTween_.Stop();
    if (label) label->transform().SetLocalScale({1, 1, 1});
    RecalculatePositions();
}

void ScalingLabelBehavior::RecalculatePositions() {
    if (!isOn) return;
    engine::ui::RectTransform* l = RectOf(label.get());
    engine::ui::RectTransform* i = RectOf(icon.get());
    if (!l || !i) return;
    float L = label->preferredWidth();
    float I = i->sizeDelta().x;
    float s = spacing_;
    l->SetSizeDelta({L, l->sizeDelta().y});
    auto setX = [](engine::ui::RectTransform* r, float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); };
    // With L = 100, I = 62 and s = 14, Left centres the icon at 31 and the label at 126, Center at
    // -57 and 38, Right at -145 and -50; the gap is 14 each time.
    switch (aligment) {
        case AligmentType::Left:
            setX(i, I / 2);
            setX(l, L / 2 + I + s);
            break;
        case AligmentType::Center: {
            float h = (L + I + s) / 2;
            setX(l, h - L / 2);
            setX(i, I / 2 - h);
            break;
        }
        case AligmentType::Right:
            setX(l, -L / 2);
            setX(i, -L - s - I / 2);
            break;
    }
}

}  // namespace Halcyon::UI
