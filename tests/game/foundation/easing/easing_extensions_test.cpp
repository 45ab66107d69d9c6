/*
 * Checks the shortcut functions that start tweens on transforms, sprites, materials, property
 * blocks, audio sources and UI parts. A typical test puts an object in a known state, starts a
 * tween, steps the runtime by frames of 0.125 s through Frames, and compares the property with a
 * value worked out by hand, so a 1 s tween takes 8 frames. The handle returned by a shortcut is
 * used to change the easing, add a finish action, stop the tween or ask whether it still runs. The
 * UI shortcuts also run through a shared table, which puts them through the same zero-duration and
 * destruction checks.
 */
#include "game/foundation/easing/easing_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scheduler_fixture.h"

namespace Halcyon::Easing {
namespace {

using namespace EasingExtensions;
using engine::Vector3;

// The SchedulerTest base is constructed before these members, so the runtime and its scheduler
// already exist when the two objects are created.
class EasingExtensionsTest : public SchedulerTest {
protected:
    engine::Transform& mover_ = engine::GameObject::Create("mover").transform();
    engine::Transform& target_ = engine::GameObject::Create("target").transform();
};

// The parent offset tells world space from local space. The mover starts at world (10, 0, 0), so
// half of the way to (0, 4, 0) is (5, 2, 0); a tween of the local position would read (10, 2, 0)
// there.
TEST_F(EasingExtensionsTest, DoPositionMovesInWorldSpaceAndEndsExactlyOnTheTarget) {
    engine::Transform& parent = engine::GameObject::Create("parent").transform();
    parent.SetPosition({10, 0, 0});
    mover_.SetParent(&parent);
    mover_.SetLocalPosition({0, 0, 0});
    DoPosition(mover_, Vector3{0, 4, 0}, 1);
    Frames(4);
    EXPECT_EQ(mover_.position(), (Vector3{5, 2, 0}));
    Frames(4);
    EXPECT_EQ(mover_.position(), (Vector3{0, 4, 0}));
}

TEST_F(EasingExtensionsTest, DelayedTweenStartsFromTheValueReadAtTheCall) {
    mover_.SetPosition({1, 0, 0});
    DoPosition(mover_, Vector3{3, 0, 0}, 1, 0.25f);
    Frames(1);
    mover_.SetPosition({100, 0, 0});  // moved by other code while the tween waits
    Frames(1);
    EXPECT_EQ(mover_.position(), (Vector3{1.25f, 0, 0})) << "back to the start value, advanced one frame";
}

// The start stays fixed while the end is read again at each step. With the start at the origin and
// the target's x held at 4, x / 4 is the eased progress, and y must be that same fraction of the
// target's current height. This holds only if the tween steps after Walker has moved the target in
// the frame.
TEST_F(EasingExtensionsTest, DoPositionHomesInOnAMovingTargetAndLandsOnIt) {
    target_.SetPosition({4, 0, 0});
    std::vector<float> xs;
    struct Walker : engine::Behaviour {
        void Update() override { transform().Translate({0, 1, 0}); }
    };
    target_.gameObject().AddComponent<Walker>();
    DoPosition(mover_, target_, 1).SetEasing(EasingType::BackOut).SetOnFinish([&] {
        EXPECT_EQ(mover_.position(), target_.position()) << "exactly on the target at the last step";
    });
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        xs.push_back(mover_.position().x);
        EXPECT_EQ(mover_.position().y, target_.position().y * (mover_.position().x / 4)) << i;
    }
    EXPECT_EQ(mover_.position(), target_.position());
    // At half time BackOut gives 1 - (0.125 - 0.5) = 1.375, which puts x at 5.5, well past the
    // target's 4.
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 4.1f) << "BackOut passes the target and comes back";
}

// Losing the target doesn't end the tween, unlike losing the object being moved: it carries on
// towards the last position it read.
TEST_F(EasingExtensionsTest, HomingOnATargetThatIsDestroyedLandsWhereItWasLastSeen) {
    target_.SetPosition({4, 0, 0});
    DoPosition(mover_, target_, 0.5f);
    Frames(1);
    target_.SetPosition({8, 0, 0});
    // This frame lets the tween read the new position before the target goes; without it the last
    // position seen would still be 4.
    Frames(1);
    engine::Object::Destroy(&target_.gameObject());
    // Two of these frames complete the 0.5 s; the third shows that the mover stays where it
    // landed.
    Frames(3);
    EXPECT_EQ(mover_.position(), (Vector3{8, 0, 0}));
}

// A new object has scale 1 on each axis, so half of the way to (3, 3, 1) is (2, 2, 1), with z
// unchanged because its start and end are equal.
TEST_F(EasingExtensionsTest, DoLocalScaleTweensTheLocalScale) {
    DoLocalScale(mover_, Vector3{3, 3, 1}, 0.5f);
    Frames(2);
    EXPECT_EQ(mover_.localScale(), (Vector3{2, 2, 1}));
    Frames(2);
    EXPECT_EQ(mover_.localScale(), (Vector3{3, 3, 1}));
}

// The finish action belongs to normal completion only, so code that relies on it to continue gets
// no call when the animated object disappears.
TEST_F(EasingExtensionsTest, ATweenWhoseObjectIsDestroyedEndsWithAWarningInsteadOfWritingToIt) {
    engine::LogCapture log;
    bool finished = false;
    IEasingCoroutine tween = DoLocalScale(mover_, Vector3{2, 2, 2}, 1).SetOnFinish([&] { finished = true; });
    Frames(1);
    engine::Object::Destroy(&mover_.gameObject());
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log.Contains("no longer exists", engine::LogLevel::Warning));
}

// Callers may pass a handle without checking it first: one that never had a task and one whose
// task has ended both count as inactive, and stopping either does nothing.
TEST_F(EasingExtensionsTest, StopIfExistsAndExistsAndActiveAcceptEmptyAndEndedHandles) {
    IEasingCoroutine empty;
    EXPECT_FALSE(ExistsAndActive(empty));
    StopIfExists(empty);

    IEasingCoroutine tween = DoLocalScale(mover_, Vector3{2, 2, 2}, 1);
    EXPECT_TRUE(ExistsAndActive(tween));
    Frames(2);
    StopIfExists(tween);
    EXPECT_FALSE(ExistsAndActive(tween));
    Frames(4);
    // Two frames are a quarter of the second, so the scale got from 1 to 1.25; the four frames
    // after the stop must not move it.
    EXPECT_EQ(mover_.localScale(), (Vector3{1.25f, 1.25f, 1.25f})) << "stopped where it was";
    StopIfExists(tween);
}

// Each step takes the sprite's current colour and replaces only its alpha, which is worked out
// from the alpha read at the call. The 0.9 set in between is therefore overwritten by 1 - 0.5 =
// 0.5, while the new red stays.
TEST_F(EasingExtensionsTest, SpriteFadeAnimatesOnlyAlphaAndKeepsAColourChangeMadeMeanwhile) {
    auto& sprite = mover_.gameObject().AddComponent<engine::SpriteRenderer>();
    sprite.SetColor({1, 1, 1, 1});
    DoAlpha(sprite, 0, 0.5f);
    Frames(1);
    EXPECT_EQ(sprite.color(), (engine::Color{1, 1, 1, 0.75f}));
    sprite.SetColor({1, 0, 0, 0.9f});  // recoloured by other code during the fade
    Frames(1);
    EXPECT_EQ(sprite.color(), (engine::Color{1, 0, 0, 0.5f}));
    Frames(2);
    EXPECT_EQ(sprite.color(), (engine::Color{1, 0, 0, 0}));
}

// Properties can be addressed by name or by id, and the test mixes the two between setting,
// tweening and reading to show that both reach the same value. After one of the two frames the
// overlay's alpha is halfway from 0 to 1, and the float halfway from 0.5 to 1.
TEST_F(EasingExtensionsTest, MaterialTweensStartFromTheCurrentPropertyAndWriteUnderItsId) {
    auto material = std::make_shared<engine::Material>();
    material->SetColor(engine::Shader::kOverlay, {1, 0, 0, 0});
    material->SetFloat("_Disolve", 0.5f);
    DoColor(material, "_Overlay", engine::Color{1, 0, 0, 1}, 0.25f);
    DoFloat(material, engine::Shader::kDisolve, 1, 0.25f);
    DoColor(material, engine::Shader::PropertyToID("_Rim"), engine::Color{0, 0, 1, 1}, 0.25f);
    Frames(1);
    EXPECT_EQ(material->GetColor(engine::Shader::kOverlay), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(material->GetFloat("_Disolve"), 0.75f);
    Frames(1);
    EXPECT_EQ(material->GetColor("_Overlay"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetFloat(engine::Shader::kDisolve), 1.0f);
    // "_Rim" was unset: it starts from the material's reading of an unset colour.
    EXPECT_EQ(material->GetColor("_Rim"), (engine::Color{0, 0, 1, 1}));
}

// The tween shares ownership of the material, so a caller may drop its own pointer straight after
// the call. The weak pointer watches the lifetime without extending it.
TEST_F(EasingExtensionsTest, AMaterialTweenKeepsItsMaterialAliveAfterItsOwnerLetItGo) {
    std::weak_ptr<engine::Material> watched;
    {
        auto material = std::make_shared<engine::Material>();
        watched = material;
        DoFloat(material, "_Disolve", 1, 0.25f);
    }
    EXPECT_FALSE(watched.expired());
    Frames(2);
    EXPECT_TRUE(watched.expired()) << "released once the tween ended";
}

// The tween writes into the block alone, and no renderer takes part here. Two of four frames give
// half of the way from clear to opaque green, in alpha as well as in the colour channels.
TEST_F(EasingExtensionsTest, PropertyBlockColourIsTweenedForTheCallerToApply) {
    auto block = std::make_shared<engine::MaterialPropertyBlock>();
    block->SetColor("_Overlay", engine::Color::clear());
    DoColor(block, "_Overlay", engine::Color{0, 1, 0, 1}, 0.5f);
    Frames(2);
    EXPECT_EQ(block->GetColor(engine::Shader::kOverlay), (engine::Color{0, 0.5f, 0, 0.5f}));
}

// A null material is caught at the call: the caller gets an inactive handle, and no task is left
// on the scheduler.
TEST_F(EasingExtensionsTest, NoMaterialIsAnErrorAndStartsNothing) {
    engine::LogCapture log;
    IEasingCoroutine tween = DoColor(std::shared_ptr<engine::Material>(), "_Overlay", engine::Color::red(), 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("DoColor was given no material", engine::LogLevel::Error));
    EXPECT_EQ(EasingManager::runningCount(), 0u);
}

TEST_F(EasingExtensionsTest, VolumeFadesInGameTime) {
    auto& source = mover_.gameObject().AddComponent<engine::AudioSource>();
    source.SetVolume(1);
    // The easing can be set after the call because the first step comes with a later frame. QuadIn
    // turns half time into 0.25, so the volume is 1 - 0.25 = 0.75, where a linear fade would be at
    // 0.5.
    DoVolume(source, 0, 1).SetEasing(EasingType::QuadIn);
    Frames(4);
    EXPECT_EQ(source.volume(), 0.75f);
    Frames(4);
    EXPECT_EQ(source.volume(), 0.0f);
}

// A UI object with a rectangle at a depth, a half-transparent red image and a group.
struct Panel {
    Panel() {
        rect.SetAnchoredPosition3D({1, 2, -3});
        rect.SetSizeDelta({100, 50});
        image.SetColor({1, 0, 0, 0.5f});
    }
    // This must stay the first member: members are initialised in declaration order, and the image
    // and the group are both added to this rectangle's game object. The panel holds references
    // only, so the UI object isn't destroyed along with it.
    engine::ui::RectTransform& rect = engine::ui::CreateUiObject("panel");
    engine::ui::Image& image = rect.gameObject().AddComponent<engine::ui::Image>();
    engine::ui::CanvasGroup& group = rect.gameObject().AddComponent<engine::ui::CanvasGroup>();
};

using UiTweensTest = SchedulerTest;

// Only x and y are tweened: halfway from (1, 2) to (9, -6) is (5, -2), and the depth of -3 set by
// Panel has to survive each step.
TEST_F(UiTweensTest, DoAnchorPositionMovesInTheCanvasPlaneAndKeepsTheDepth) {
    Panel panel;
    DoAnchorPosition(panel.rect, engine::Vector2{9, -6}, 1);
    Frames(4);
    EXPECT_EQ(panel.rect.anchoredPosition3D(), (Vector3{5, -2, -3}));
    Frames(4);
    EXPECT_EQ(panel.rect.anchoredPosition3D(), (Vector3{9, -6, -3}));
    EXPECT_EQ(panel.rect.transform().localPosition().z, -3);
}

// QuadIn gives 0.25 at half time, so the width goes from 100 to 100 - 0.25 * 80 = 80 and the
// height from 50 to 50 + 0.25 * 100 = 75.
TEST_F(UiTweensTest, DoSizeDeltaTweensTheSizeDelta) {
    Panel panel;
    DoSizeDelta(panel.rect, engine::Vector2{20, 150}, 0.5f).SetEasing(EasingType::QuadIn);
    Frames(2);
    EXPECT_EQ(panel.rect.sizeDelta(), (engine::Vector2{80, 75}));
    Frames(2);
    EXPECT_EQ(panel.rect.sizeDelta(), (engine::Vector2{20, 150}));
}

// The fade runs from Panel's alpha of 0.5 to 1, so its steps give 0.625 and then 0.75, whatever
// alpha is written in between.
TEST_F(UiTweensTest, GraphicFadeAnimatesOnlyAlphaAndKeepsAColourChangeMadeMeanwhile) {
    Panel panel;
    DoAlpha(panel.image, 1, 0.5f);
    Frames(1);
    EXPECT_EQ(panel.image.color(), (engine::Color{1, 0, 0, 0.625f})) << "from the alpha read at the call";
    panel.image.SetColor({0, 1, 1, 0.1f});  // recoloured by other code during the fade
    Frames(1);
    EXPECT_EQ(panel.image.color(), (engine::Color{0, 1, 1, 0.75f}));
    Frames(2);
    EXPECT_EQ(panel.image.color(), (engine::Color{0, 1, 1, 1}));
}

TEST_F(UiTweensTest, GroupFadeTweensTheGroupsAlphaNotItsGraphics) {
    Panel panel;
    panel.group.SetAlpha(0.8f);
    DoAlpha(panel.group, 0, 1, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(panel.group.alpha(), 0.8f) << "held by the delay";
    // The first of these frames both ends the delay and makes a step, so four frames are half of
    // the 1 s fade and 0.8 becomes 0.4.
    Frames(4);
    EXPECT_FLOAT_EQ(panel.group.alpha(), 0.4f);
    Frames(4);
    EXPECT_EQ(panel.group.alpha(), 0.0f);
    EXPECT_EQ(panel.image.color(), (engine::Color{1, 0, 0, 0.5f}));
}

// Each UI shortcut, the target it is given, and the part whose destruction must end it.
struct UiTweenCase {
    const char* name;
    // A plain function pointer is enough because the table's lambdas capture nothing; the panel
    // and the duration come in as arguments.
    IEasingCoroutine (*start)(Panel&, float duration);
    void (*expectAtTarget)(const Panel&);
    engine::Object& (*part)(Panel&);
};

// The expected values build on Panel's initial state, such as the depth of -3 and the red of the
// image. For the rectangle shortcuts the part to destroy is the whole game object; for the two
// fades it is just the component, so the tween must notice that loss while the game object lives
// on.
const UiTweenCase kUiTweens[] = {
    {"DoAnchorPosition", [](Panel& p, float d) { return DoAnchorPosition(p.rect, engine::Vector2{7, 8}, d); },
     [](const Panel& p) { EXPECT_EQ(p.rect.anchoredPosition3D(), (Vector3{7, 8, -3})); },
     [](Panel& p) -> engine::Object& { return p.rect.gameObject(); }},
    {"DoSizeDelta", [](Panel& p, float d) { return DoSizeDelta(p.rect, engine::Vector2{10, 20}, d); },
     [](const Panel& p) { EXPECT_EQ(p.rect.sizeDelta(), (engine::Vector2{10, 20})); },
     [](Panel& p) -> engine::Object& { return p.rect.gameObject(); }},
    {"DoAlpha(graphic)", [](Panel& p, float d) { return DoAlpha(p.image, 0, d); },
     [](const Panel& p) { EXPECT_EQ(p.image.color(), (engine::Color{1, 0, 0, 0})); },
     [](Panel& p) -> engine::Object& { return p.image; }},
    {"DoAlpha(group)", [](Panel& p, float d) { return DoAlpha(p.group, 0.25f, d); },
     [](const Panel& p) { EXPECT_EQ(p.group.alpha(), 0.25f); },
     [](Panel& p) -> engine::Object& { return p.group; }},
};

// No frame is stepped here: a zero duration writes the final value before the call returns, and
// the handle that comes back has already ended.
TEST_F(UiTweensTest, ZeroDurationLandsOnTheTargetWithinTheCall) {
    for (const UiTweenCase& c : kUiTweens) {
        SCOPED_TRACE(c.name);
        Panel panel;
        IEasingCoroutine tween = c.start(panel, 0);
        c.expectAtTarget(panel);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(UiTweensTest, ATweenEndsWithAWarningOnceTheUiPartItAnimatesIsDestroyed) {
    for (const UiTweenCase& c : kUiTweens) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so that a warning from an earlier case can't satisfy the
        // check for this one.
        engine::LogCapture log;
        Panel panel;
        bool finished = false;
        IEasingCoroutine tween = c.start(panel, 1).SetOnFinish([&] { finished = true; });
        Frames(1);
        engine::Object::Destroy(&c.part(panel));
        // With the frame before, this is longer than the 1 s tween, so a finish action that was
        // merely late would show up.
        Frames(8);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(finished);
        EXPECT_TRUE(log.Contains("no longer exists", engine::LogLevel::Warning));
    }
}

}  // namespace
}  // namespace Halcyon::Easing
