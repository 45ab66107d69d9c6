/*
 * Plays animation clips through a small state machine and checks the state, the sprite shown and
 * the events raised after each slice of time. The fixture builds one controller and attaches it to
 * a hero; tests set parameters, which take effect at the next step, and then advance the runtime.
 * The last two tests build their own controllers, one to see broken references refused and one to
 * see curves drive a child object.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// Gives each test a hero in the Idle state with a sprite renderer, an animator and a record of the
// events raised.
class AnimatorTest : public RenderFixture {
protected:
    AnimatorTest() {
        // Red values 0, 60, 120 and 180: one sprite of its own for each picture, so a comparison
        // tells exactly which frame is shown.
        for (int i = 0; i < 4; ++i) frames_.push_back(MakeSprite(SolidTexture(2, 2, {uint8_t(i * 60), 0, 0, 255})));
        // At 10 frames a second a frame lasts 0.1 s, so the two-frame walk loops after 0.2 s.
        auto clip = [&](std::string name, std::vector<Sprite> f, bool loop, std::vector<AnimationEvent> e = {}) {
            return std::make_shared<AnimationClip>(
                AnimationClip{.name = name, .frames = f, .frameRate = 10, .loop = loop, .curves = {}, .events = e});
        };
        controller_ = std::make_shared<AnimatorController>("Character");
        // An empty source name means the transition may start from any state. Walk names Speed as
        // the parameter that scales its playback. The way out of Defeat needs both the Revive
        // trigger and an exit time of 1, which is one full play of its clip.
        controller_->AddParameter({"Speed", AnimatorParameterType::Float, 0})
            .AddParameter({"Defeat", AnimatorParameterType::Trigger, 0})
            .AddParameter({"Revive", AnimatorParameterType::Trigger, 0})
            .AddParameter({"Is Charging", AnimatorParameterType::Bool, 0})
            .AddState({"Idle", clip("idle", {frames_[0]}, true)})
            .AddState({"Walk", clip("walk", {frames_[1], frames_[2]}, true, {{0.1f, "Step"}}), 1, "Speed"})
            .AddState({"Defeat", clip("defeat", {frames_[3]}, false, {{0.1f, "Fallen"}})})
            .AddState({"Charge", clip("charge", {frames_[2]}, true)})
            .AddTransition({"Idle", "Walk", {{"Speed", ConditionMode::Greater, 0.5f}}})
            .AddTransition({"Walk", "Idle", {{"Speed", ConditionMode::Less, 0.5f}}})
            .AddTransition({"", "Defeat", {{"Defeat", ConditionMode::If, 0}}})
            .AddTransition({"Defeat", "Idle", {{"Revive", ConditionMode::If, 0}}, true, 1})
            .AddTransition({"", "Charge", {{"Is Charging", ConditionMode::If, 0}}})
            .AddTransition({"Charge", "Idle", {{"Is Charging", ConditionMode::IfNot, 0}}});
        GameObject& go = GameObject::Create("Hero");
        renderer_ = &go.AddComponent<SpriteRenderer>();
        animator_ = &go.AddComponent<Animator>();
        EXPECT_TRUE(animator_->SetController(controller_));
        // Names are kept in the order they fire, so tests can check which events came and how
        // often.
        recording_ = animator_->onAnimationEvent.Subscribe([this](const AnimationEvent& e) { events_.push_back(e.name); });
    }
    // Two steps make up one clip frame at normal speed, which lets a test stop between frames.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_.Step(0.05);  // half a clip frame
    }
    std::vector<Sprite> frames_;
    std::shared_ptr<AnimatorController> controller_;
    SpriteRenderer* renderer_ = nullptr;
    Animator* animator_ = nullptr;
    std::vector<std::string> events_;
    Subscription recording_;
};

TEST_F(AnimatorTest, FloatParameterSwitchesStatesAndScalesTheirSpeed) {
    EXPECT_TRUE(animator_->IsInState("Idle"));
    EXPECT_EQ(renderer_->sprite(), frames_[0]);
    animator_->SetFloat("Speed", 1);
    // This step is spent on the transition: the walk starts at time 0 with its first frame, and
    // the two steps below bring it to 0.1 s.
    Step();
    EXPECT_TRUE(animator_->IsInState("Walk"));
    EXPECT_EQ(renderer_->sprite(), frames_[1]);
    Step(2);  // 0.1 s into the walk: the second frame, and its "Step" event
    EXPECT_EQ(renderer_->sprite(), frames_[2]);
    EXPECT_EQ(events_, (std::vector<std::string>{"Step"}));
    Step(2);  // looped round to the first frame
    EXPECT_EQ(renderer_->sprite(), frames_[1]);
    animator_->SetFloat("Speed", 2);  // twice as fast: a frame per step
    // One step of 0.05 s at speed 2 moves the clip by 0.1 s, straight to the second frame and its
    // event.
    Step();
    EXPECT_EQ(renderer_->sprite(), frames_[2]);
    EXPECT_EQ(events_.size(), 2u);  // the loop raised "Step" again
    animator_->SetFloat("Speed", 0);
    // Speed 0 meets the Less than 0.5 condition, so the state changes although the walk itself
    // would stand still.
    Step();
    EXPECT_TRUE(animator_->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggersFireOnceAndExitTimeWaitsForTheClip) {
    animator_->SetTrigger("Defeat");
    Step();
    EXPECT_TRUE(animator_->IsInState("Defeat"));
    EXPECT_EQ(renderer_->sprite(), frames_[3]);
    // 0.2 s, twice the clip's length. Since the clip does not loop, "Fallen" is raised once; a
    // trigger still set would start the state over.
    Step(4);
    EXPECT_TRUE(animator_->IsInState("Defeat"));  // consumed: any-state does not re-enter
    EXPECT_EQ(events_, (std::vector<std::string>{"Fallen"}));
    animator_->SetTrigger("Revive");
    // Setting a trigger changes nothing by itself; the transition is taken in the next step.
    EXPECT_TRUE(animator_->IsInState("Defeat"));
    Step();  // the clip (0.1 s) has played out: the exit time is reached
    EXPECT_TRUE(animator_->IsInState("Idle"));
    // Taking the transition used the trigger up, so it reads as false again.
    EXPECT_FALSE(animator_->GetBool("Revive"));
}

TEST_F(AnimatorTest, BoolsHoldAndUnknownNamesAreReportedOnce) {
    animator_->SetBool("Is Charging", true);
    // Unlike a trigger, the bool stays true over several steps, and Charge stays the current
    // state.
    Step(3);
    EXPECT_TRUE(animator_->IsInState("Charge"));
    EXPECT_TRUE(animator_->GetBool("Is Charging"));
    // A hashed name reaches the same parameter as the text used above.
    animator_->SetBool(Animator::StringToHash("Is Charging"), false);
    Step();
    EXPECT_TRUE(animator_->IsInState("Idle"));

    LogCapture log;
    // The misspelt name is used three times but gives one warning, so a call made each frame does
    // not flood the log.
    for (int i = 0; i < 3; ++i) animator_->SetFloat("Sped", 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("'Sped' does not exist", LogLevel::Warning));
}

TEST_F(AnimatorTest, RebindAndPlayRestart) {
    animator_->SetFloat("Speed", 1);
    Step(3);
    animator_->Play("Defeat", 0);
    // Play takes effect at once: the sprite has changed without a step in between.
    EXPECT_EQ(renderer_->sprite(), frames_[3]);
    animator_->Rebind();
    EXPECT_TRUE(animator_->IsInState("Idle"));
    // Rebind puts parameters back to their defaults as well, so the Speed of 1 set above is gone.
    EXPECT_EQ(animator_->GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, ControllersWithBrokenReferencesAreRefused) {
    auto clip = std::make_shared<AnimationClip>();
    AnimatorController bad("Broken");
    // Each transition has one fault of its own: a target state that does not exist, an undeclared
    // parameter, a numeric comparison on a trigger, and neither condition nor exit time. All four
    // messages are expected from one Validate() call, so checking must go on after the first
    // fault.
    bad.AddParameter({"Hide", AnimatorParameterType::Trigger, 0})
        .AddState({"Shown", clip})
        .AddTransition({"Shown", "Hidden", {{"Hide", ConditionMode::If, 0}}})
        .AddTransition({"Shown", "Shown", {{"Missing", ConditionMode::If, 0}}})
        .AddTransition({"", "Shown", {{"Hide", ConditionMode::Greater, 1}}})
        .AddTransition({"", "Shown", {}});
    LogCapture log;
    EXPECT_FALSE(bad.Validate());
    EXPECT_TRUE(log.Contains("unknown state 'Hidden'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown parameter 'Missing'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("does not suit its type", LogLevel::Error));
    EXPECT_TRUE(log.Contains("needs a condition or an exit time", LogLevel::Error));
    EXPECT_FALSE(animator_->SetController(std::make_shared<AnimatorController>(bad)));
    // A refused controller leaves the one already in use in place.
    EXPECT_EQ(animator_->controller(), controller_.get());
}

TEST_F(AnimatorTest, CurvesMoveTheirTargetsAndEventsFireAtTheEnd) {
    GameObject& root = GameObject::Create("Spike");
    GameObject& blade = GameObject::Create("Blade", &root.transform());
    blade.AddComponent<SpriteRenderer>();
    // There are no sprite frames here; both curves and the event end at 0.2 s. The curves name the
    // child "Blade", while the animator sits on its parent.
    auto hide = std::make_shared<AnimationClip>(AnimationClip{
        .name = "hide",
        .frames = {},
        .frameRate = 10,
        .loop = false,
        .curves = {{"Blade", AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 1, 0.2f, 0)},
                   {"Blade", AnimatedProperty::ColorAlpha, AnimationCurve::Linear(0, 1, 0.2f, 0.5f)}},
        .events = {{0.2f, "OnHidden"}}});
    auto c = std::make_shared<AnimatorController>("Spike");
    c->AddState({"Hide", hide});
    Animator& a = root.AddComponent<Animator>();
    ASSERT_TRUE(a.SetController(c));
    int hidden = 0;
    Subscription counting = a.onAnimationEvent.Subscribe([&](const AnimationEvent& e) { hidden += e.name == "OnHidden"; });
    // Halfway along the curves: the scale goes from 1 to 0 and is 0.5, the alpha goes from 1 to
    // 0.5 and is 0.75.
    a.Advance(0.1f);
    EXPECT_NEAR(blade.transform().localScale().y, 0.5f, 1e-5f);
    EXPECT_NEAR(blade.GetComponent<SpriteRenderer>()->color().a, 0.75f, 1e-5f);
    a.Advance(0.1f);
    EXPECT_EQ(hidden, 1);
    // Far past the end of a clip that does not loop: the event is not raised again and the scale
    // keeps its last value.
    a.Advance(0.5f);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(blade.transform().localScale().y, 0, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
