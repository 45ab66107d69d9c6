/*
 * Lays out a chest from three images and moves them with four animation clips written in code. The
 * clips find the images by child name, with the empty path for the picture itself, so the names in
 * BuildChestPicture and the paths in the clips must agree. One controller, built on first use and
 * then shared, waits in Closed until a trigger sends it through Open or Force Open to Opened. The
 * lid's shut height serves both the layout and the clips, so the two cannot drift apart.
 */
#include "game/ui/chest/chest_picture.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/chest/chest_behind_light_behavior.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI::Chest {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipCurve;

// The lid's place on the picture, shut and sprung open (canvas units, from the picture's centre).
constexpr float kLidShutY = 85, kLidOpenY = 172;
constexpr float kLidOpenScaleY = 0.6f;  // the lid seen tipped back
constexpr float kLidOpenTilt = -8;      // degrees
// The window fires "Open" when its 0.3 s slide-in ends, so the lid springs about 0.75 s after the
// window opens, just before the counter starts at 0.8 s and the reels grow at 0.95 s.
constexpr float kSpring = 0.45f;        // seconds into "Open": the lid springs and the light comes on

// Smooth through each (time, value) key.
AnimationCurve Keys(std::vector<std::pair<float, float>> keys) {
    std::vector<engine::Keyframe> frames;
    for (auto [time, value] : keys) frames.push_back({time, value});
    return AnimationCurve(std::move(frames));
}

std::shared_ptr<const AnimationClip> Clip(std::string name, bool loop, std::vector<ClipCurve> curves,
                                          std::vector<engine::AnimationEvent> events = {}) {
    return std::make_shared<AnimationClip>(AnimationClip{
        .name = std::move(name), .loop = loop, .curves = std::move(curves), .events = std::move(events)});
}

// The open pose, held: where "Open" ends and what "Force Open" jumps to.
std::vector<ClipCurve> OpenPose(float at) {
    // These values must equal the last keys of OpenClip: both ways lead to "Opened", and a
    // difference would leave a skipped chest looking unlike one that opened by itself.
    return {{"", AnimatedProperty::Rotation, AnimationCurve::Constant(0, at, 0)},
            {"", AnimatedProperty::ScaleX, AnimationCurve::Constant(0, at, 1)},
            {"", AnimatedProperty::ScaleY, AnimationCurve::Constant(0, at, 1)},
            {"lid", AnimatedProperty::PositionY, AnimationCurve::Constant(0, at, kLidOpenY)},
            {"lid", AnimatedProperty::ScaleY, AnimationCurve::Constant(0, at, kLidOpenScaleY)},
            {"lid", AnimatedProperty::Rotation, AnimationCurve::Constant(0, at, kLidOpenTilt)},
            {"light", AnimatedProperty::ScaleX, AnimationCurve::Constant(0, at, 1)},
            {"light", AnimatedProperty::ScaleY, AnimationCurve::Constant(0, at, 1)}};
}

std::shared_ptr<const AnimationClip> ClosedClip() {
    // Starts and ends on 1, so the 1.8 s loop has no jump; at the peak, 0.9 s in, the picture is
    // 3.5% taller.
    AnimationCurve breathe = Keys({{0, 1}, {0.9f, 1.035f}, {1.8f, 1}});
    return Clip("chest closed", true,
                {{"", AnimatedProperty::Rotation, AnimationCurve::Constant(0, 1.8f, 0)},
                 {"", AnimatedProperty::ScaleX, AnimationCurve::Constant(0, 1.8f, 1)},
                 {"", AnimatedProperty::ScaleY, breathe},
                 {"lid", AnimatedProperty::PositionY, AnimationCurve::Constant(0, 1.8f, kLidShutY)},
                 {"lid", AnimatedProperty::ScaleY, AnimationCurve::Constant(0, 1.8f, 1)},
                 {"lid", AnimatedProperty::Rotation, AnimationCurve::Constant(0, 1.8f, 0)}});
}

std::shared_ptr<const AnimationClip> OpenClip() {
    const float s = kSpring;
    // Two equal keys hold the lid shut until s while the chest shakes and crouches, 1.1 wide by
    // 0.86 tall at 0.40 s. The lid then overshoots and settles: height 200 at 0.57 s, 172 at 0.75
    // s. The light's last key, at 0.90 s, is the latest in the clip.
    return Clip("chest open", false,
                {{"", AnimatedProperty::Rotation,
                  Keys({{0, 0}, {0.07f, -6}, {0.14f, 6}, {0.21f, -7}, {0.28f, 7}, {0.36f, -4}, {s, 0}})},
                 {"", AnimatedProperty::ScaleX, Keys({{0, 1}, {s - 0.05f, 1.1f}, {s + 0.1f, 0.94f}, {s + 0.25f, 1}})},
                 {"", AnimatedProperty::ScaleY, Keys({{0, 1}, {s - 0.05f, 0.86f}, {s + 0.1f, 1.1f}, {s + 0.25f, 1}})},
                 {"lid", AnimatedProperty::PositionY,
                  Keys({{0, kLidShutY}, {s, kLidShutY}, {s + 0.12f, kLidOpenY + 28}, {s + 0.3f, kLidOpenY}})},
                 {"lid", AnimatedProperty::ScaleY,
                  Keys({{0, 1}, {s, 1}, {s + 0.12f, kLidOpenScaleY - 0.06f}, {s + 0.3f, kLidOpenScaleY}})},
                 {"lid", AnimatedProperty::Rotation,
                  Keys({{0, 0}, {s, 0}, {s + 0.12f, kLidOpenTilt * 2}, {s + 0.35f, kLidOpenTilt}})},
                 {"light", AnimatedProperty::ScaleX, Keys({{0, 0.2f}, {s, 0.2f}, {s + 0.25f, 1.15f}, {s + 0.45f, 1}})},
                 {"light", AnimatedProperty::ScaleY, Keys({{0, 0.2f}, {s, 0.2f}, {s + 0.25f, 1.15f}, {s + 0.45f, 1}})}},
                {{s, "SetActive"}});
}

// Fires "SetActive" at time 0, because a skip that leaves "Closed" or cuts "Open" short may never
// reach the event 0.45 s into "Open".
std::shared_ptr<const AnimationClip> ForceOpenClip() {
    return Clip("chest force open", false, OpenPose(0.15f), {{0, "SetActive"}});
}

std::shared_ptr<const AnimationClip> OpenedClip() {
    constexpr float kTurn = 9;  // seconds a full turn of the light takes
    // Both ends are 1, the scale the two opening clips finish on, so neither the entry nor the 9 s
    // loop jumps; the peaks of 1.08 come at 2.25 s and 6.75 s.
    AnimationCurve pulse = Keys({{0, 1}, {kTurn / 4, 1.08f}, {kTurn / 2, 1}, {kTurn * 3 / 4, 1.08f}, {kTurn, 1}});
    return Clip("chest opened", true,
                {{"light", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, kTurn, -360)},
                 {"light", AnimatedProperty::ScaleX, pulse},
                 {"light", AnimatedProperty::ScaleY, pulse}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ChestAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using engine::AnimatorParameterType;
        using engine::ConditionMode;
        auto c = std::make_shared<engine::AnimatorController>("Chest");
        // No transition leaves "Opened", so a chest is shut again by the Rebind the window calls
        // on opening. The two transitions into "Opened" carry no condition and wait for the clip's
        // end.
        c->AddParameter({"Open", AnimatorParameterType::Trigger})
            .AddParameter({"Force Open", AnimatorParameterType::Trigger})
            .AddState({"Closed", ClosedClip()})
            .AddState({"Open", OpenClip()})
            .AddState({"Force Open", ForceOpenClip()})
            .AddState({"Opened", OpenedClip()})
            .AddTransition({"Closed", "Open", {{"Open", ConditionMode::If}}})
            .AddTransition({"Closed", "Force Open", {{"Force Open", ConditionMode::If}}})
            .AddTransition({"Open", "Force Open", {{"Force Open", ConditionMode::If}}})
            .AddTransition({"Open", "Opened", {}, true, 1})
            .AddTransition({"Force Open", "Opened", {}, true, 1});
        return c;
    }();
    return controller;
}

engine::Animator& BuildChestPicture(engine::ui::RectTransform& parent, engine::Vector2 position) {
    engine::ui::RectTransform& picture = Rect("chestPicture", parent, position, {320, 320});
    // Made before the body and the lid so that it draws behind them.
    engine::ui::RectTransform& light = Rect("light", picture, {0, 30}, {620, 620});
    AddImage(light, "chest_light").SetRaycastTarget(false);
    AddImage(Rect("body", picture, {0, -60}, {300, 190}), "chest_body").SetRaycastTarget(false);
    AddImage(Rect("lid", picture, {0, kLidShutY}, {300, 130}), "chest_lid").SetRaycastTarget(false);
    auto& animator = picture.gameObject().AddComponent<engine::Animator>();
    // The window freezes the game while the chest shows, and on scaled time the clips would stand
    // still.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    animator.SetController(ChestAnimatorController());
    picture.gameObject().AddComponent<ChestBehindLightBehavior>().chest = &light.gameObject();
    return animator;
}

}  // namespace Halcyon::UI::Chest
