/*
 * Turns a character catalogue row into a prefab whose build function assembles the visual each
 * time it is instantiated. Build puts a CharacterBehavior on the root, hangs a shadow and a body
 * under it, and gives the body an animator whose state machine is made from the row's sprite
 * names. It then hands the body's renderer and animator to the behaviour. The prefab keeps only a
 * pointer to the row, so the row must outlive it.
 */
#include "game/content/character_visual.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/character_behavior.h"
#include "game/world/character_data.h"

namespace Halcyon::Content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

constexpr float kWalkFrameRate = 8;
// Also the time of the last key of the pop curve, so changing it stretches the whole squash and
// rebound.
constexpr float kRevivePop = 0.45f;  // seconds

std::shared_ptr<const AnimationClip> Clip(std::string name, std::vector<engine::Sprite> frames, float frameRate, bool loop,
                                          std::vector<engine::ClipCurve> curves = {}) {
    return std::make_shared<AnimationClip>(AnimationClip{.name = std::move(name),
                                                         .frames = std::move(frames),
                                                         .frameRate = frameRate,
                                                         .loop = loop,
                                                         .curves = std::move(curves),
                                                         .events = {}});
}

// Sprites are looked up by name on each call, and every call makes a new controller, so two
// visuals of one character share no clips or states.
std::shared_ptr<engine::AnimatorController> Controller(const CharacterData& data) {
    using engine::AnimatorParameterType;
    using engine::ConditionMode;
    engine::Sprite idle = engine::Sprite::Find(data.idleSprite);
    std::vector<engine::Sprite> walk;
    for (const std::string& frame : data.walkSprites) walk.push_back(engine::Sprite::Find(frame));
    // Standing still breathes a little; the revive pops up from a squash.
    auto breathe = AnimationCurve({{0, 1, 0, 0}, {0.8f, 1.03f, 0, 0}, {1.6f, 1, 0, 0}});
    // Scale Y starts at 0.6, overshoots to 1.12 at 0.45 * 0.6 = 0.27 s and settles at 1 at 0.45 s.
    // Ending on 1 matches the first key of breathe, so the return to Idle does not jump.
    auto pop = AnimationCurve({{0, 0.6f, 0, 0}, {kRevivePop * 0.6f, 1.12f, 0, 0}, {kRevivePop, 1, 0, 0}});

    auto controller = std::make_shared<engine::AnimatorController>("Character " + data.Name());
    // A Speed of exactly 0.5 meets neither the Greater nor the Less condition, so a character at
    // the threshold stays in the state it is in.
    controller->AddParameter({"Speed", AnimatorParameterType::Float, 0})
        .AddParameter({"Defeat", AnimatorParameterType::Trigger})
        .AddParameter({"Revive", AnimatorParameterType::Trigger})
        .AddState({"Idle", Clip("idle", {idle}, 1, true, {{"", AnimatedProperty::ScaleY, breathe}})})
        .AddState({"Walk", Clip("walk", walk, kWalkFrameRate, true)})
        .AddState({"Defeat", Clip("defeat", {engine::Sprite::Find(data.defeatSprite)}, 1, false)})
        .AddState({"Revive", Clip("revive", {idle}, 1, false, {{"", AnimatedProperty::ScaleY, pop}})})
        .AddTransition({"Idle", "Walk", {{"Speed", ConditionMode::Greater, 0.5f}}})
        .AddTransition({"Walk", "Idle", {{"Speed", ConditionMode::Less, 0.5f}}})
        .AddTransition({"", "Defeat", {{"Defeat", ConditionMode::If}}})
        .AddTransition({"Defeat", "Revive", {{"Revive", ConditionMode::If}}})
        .AddTransition({"Revive", "Idle", {}, true, 1});
    return controller;
}

void Build(const CharacterData& data, engine::GameObject& root) {
    auto& character = root.AddComponent<CharacterBehavior>();

    engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
    auto& shadowSprite = shadow.AddComponent<engine::SpriteRenderer>();
    shadowSprite.SetSprite(engine::Sprite::Find("shadow"));
    shadowSprite.SetSortingOrder(-1);
    shadow.transform().SetLocalScale({0.8f, 0.8f, 1});

    // The body is an object of its own because the clips scale its Y: the root's scale stays free
    // for facing, and the shadow does not stretch with the breathing.
    engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
    auto& sprite = body.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Find(data.idleSprite));
    auto& animator = body.AddComponent<engine::Animator>();
    animator.SetController(Controller(data));

    character.playerSpriteRenderer = &sprite;
    character.animator = &animator;
}

}  // namespace

engine::Prefab CharacterVisual(const CharacterData& data) {
    const CharacterData* row = &data;  // catalogue rows stay where they are for the whole process
    return engine::Prefab("Character " + data.Name(), [row](engine::GameObject& root) { Build(*row, root); });
}

}  // namespace Halcyon::Content
