/*
 * Builds a self-running scene in which one behaviour plays the target and another plays the boss.
 * The walker asks the current StageFieldManager whether each step is allowed and takes its goals
 * from the standing fence. The director swaps fences on a fixed clock and, between swaps, takes
 * shots and warning circles from pools, starting them at points the same fence supplies. The two
 * meet only through the walker's transform and the physics trigger that reports a hit. The field
 * must exist and have a fence before the director fires anything.
 */
#include "game/content/fence_sandbox_scene.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/playable_director.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/content/catalogues.h"
#include "game/content/stage_camera.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/physics_layers.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/camera_manager.h"
#include "game/world/fence_templates.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Content {
namespace {

using Bossfight::SimpleEnemyProjectileBehavior;
using Bossfight::WarningCircleBehavior;
using engine::Vector2;

constexpr float kFenceTime = 12;           // seconds each fence stands
// Seconds between launches of each kind. The next launch is timed from the frame that fired, so a
// long frame delays the pattern and does not cause a burst of catch-up shots.
constexpr float kStraightEvery = 0.7f, kWavyEvery = 1.1f, kCircleEvery = 1.6f;
constexpr int kBurstShots = 8;             // embers a warning circle bursts into
constexpr Vector2 kWalkerOffset = {0.3f, 0.4f};  // the player's own fence offset

// The stand-in for the player: walks toward random points inside the fence, stopping where the
// field says no, and flashes red when an enemy shot enters its trigger.
class SandboxWalker : public engine::Behaviour {
public:
    void Start() override {
        for (int i = 0; i < 4; ++i) frames[i] = engine::Sprite::Find("character_wren_walk_" + std::to_string(i));
        body = GetComponent<engine::SpriteRenderer>();
    }

    // Moves by one step of kSpeed * dt. At 60 frames a second that is about 0.033, well under the
    // 0.2 arrival distance, so the walker does not jump back and forth over its goal.
    void Update() override {
        float dt = engine::Time::deltaTime();
        StageFieldManager* field = StageFieldManager::instance.get();
        Vector2 here(transform().position());
        if (Vector2::Distance(here, goal) < 0.2f) PickGoal();
        Vector2 step = (goal - here).normalized() * (kSpeed * dt);
        Vector2 next = here + step;
        // A refused step only changes the goal. The early return skips the rest of the frame, so
        // the walker stands still and both the walk clock and the red flash pause until a step is
        // accepted.
        if (field && !field->ValidatePosition(next, kWalkerOffset)) {
            PickGoal();
            return;
        }
        transform().SetPosition({next.x, next.y, 0});
        clock += dt;
        flash = std::max(0.0f, flash - dt);
        if (engine::SpriteRenderer* renderer = body.get()) {
            // Eight frames a second over four sprites: a clock of 0.3 gives int(2.4) = 2, and 0.5
            // gives 4 % 4 = 0, the start of the next cycle.
            renderer->SetSprite(frames[int(clock * 8) % 4]);
            renderer->SetFlipX(step.x < 0);
            renderer->SetColor(flash > 0 ? engine::Color{1, 0.45f, 0.4f, 1} : engine::Color::white());
        }
    }

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // Sets the time left and does not add to it, so hits in quick succession keep the walker
        // red for 0.15 s after the last one.
        if (other.GetComponent<SimpleEnemyProjectileBehavior>()) flash = 0.15f;
    }

private:
    static constexpr float kSpeed = 2;

    // Without a field or a fence the goal is a random point within 3 units of the walker, so it
    // keeps moving before the first fence is up.
    void PickGoal() {
        StageFieldManager* field = StageFieldManager::instance.get();
        BossFenceBehavior* fence = field ? field->Fence() : nullptr;
        Vector2 here(transform().position());
        goal = fence ? fence->GetRandomPointInside(0.6f) : here + engine::Random::effects().insideUnitCircle() * 3;
    }

    engine::Sprite frames[4];
    engine::Ref<engine::SpriteRenderer> body;
    Vector2 goal{};
    float clock = 0, flash = 0;
};

// Raises the two fences in turn and keeps the shots and circles coming.
class SandboxDirector : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> walker;

    // Must run before the first Update, which dereferences the three pools unchecked. Needs the
    // catalogues loaded, with their templates registered.
    void Start() override {
        const engine::PrefabRegistry& templates = Catalogues::Get().templates;
        fences[0] = StageFieldManager::CreateFence(templates.Get(kRoundFenceTemplate));
        fences[1] = StageFieldManager::CreateFence(templates.Get(kRectFenceTemplate));
        embers = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
            templates.Get(Bossfight::kEnemyProjectileTemplate), 24);
        wisps = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
            templates.Get(Bossfight::kWavyEnemyProjectileTemplate), 8);
        circles = std::make_unique<Pool::PoolComponent<WarningCircleBehavior>>(
            templates.Get(Bossfight::kWarningCircleTemplate), 6);
    }

    void Update() override {
        StageFieldManager* field = StageFieldManager::instance.get();
        engine::Transform* target = walker.get();
        if (!field || !target) return;
        float now = float(engine::Time::time());
        // With 12 s a fence, times 0 to 12 give round 0 and the round fence, 12 to 24 give round 1
        // and the box fence, and 24 starts over. Because raised begins at -1, the first Update
        // raises a fence whatever the time is.
        int round = int(now / kFenceTime);
        if (round != raised) {
            raised = round;
            BossFenceBehavior* next = fences[round % 2].get();
            if (next) field->SpawnFence(*next, {0, 0.5f});
            // All three timers restart together, so nothing new is launched for one second after a
            // swap. Circles announced earlier still run on and may burst in that second.
            straightAt = wavyAt = circleAt = now + 1;  // the fence closes first
        }
        BossFenceBehavior* fence = field->Fence();
        if (!fence) return;
        Vector2 at(target->position());
        if (now >= straightAt) {
            straightAt = now + kStraightEvery;
            Vector2 from = fence->GetRandomPointOnBorder(0.2f);
            // The direction is fixed at launch from where the walker stands now; it is not updated
            // here afterwards.
            Fire(*embers, from, (at - from).normalized(), false);
        }
        if (now >= wavyAt) {
            wavyAt = now + kWavyEvery;
            Vector2 from = fence->GetRandomPointOnBorder(0.2f);
            Fire(*wisps, from, (at - from).normalized(), true);
        }
        if (now >= circleAt) {
            circleAt = now + kCircleEvery;
            // The count is raised before the test, so circles 3, 6, 9 and so on follow the walker.
            // It carries on across fence swaps.
            Announce(fence->GetRandomPointInside(0.8f), ++circlesPlayed % 3 == 0);
        }
    }

private:
    // Sets damage, direction and the sine flag on every launch, so a reused shot keeps none of
    // them from its last flight. When the pool gives nothing, the shot is skipped.
    void Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool, Vector2 from, Vector2 direction, bool wavy) {
        SimpleEnemyProjectileBehavior* shot = pool.GetEntity();
        if (!shot) return;
        shot->Damage = 1;
        shot->Init(from, direction);
        shot->SetSine(wavy, 5, 2.5f);
    }

    // A circle on the ground (every third one trails the walker) that bursts into a ring of embers.
    void Announce(Vector2 where, bool following) {
        WarningCircleBehavior* circle = circles->GetEntity();
        if (!circle) return;
        circle->transform().SetPosition({where.x, where.y, 0});
        if (following && walker) circle->Follow(*walker.get(), {}, 0.08f);
        // The callback runs later, when the circle or this director may be gone, so it holds Refs
        // and tests both before use in place of capturing raw pointers.
        engine::Ref<WarningCircleBehavior> ref(*circle);
        engine::Ref<SandboxDirector> self(*this);
        circle->Play(1.8f, 0.6f, 0.7f, [self, ref] {
            if (!self || !ref) return;
            // Read at the burst and not taken from where, since a following circle has moved by
            // then.
            Vector2 centre(ref->transform().position());
            // Shots are 360 / 8 = 45 degrees apart: k = 0 flies along {0, 1} and k = 4, turned by
            // 180 degrees, along {0, -1}.
            for (int k = 0; k < kBurstShots; ++k)
                self->Fire(*self->embers, centre, Vector2::Rotate({0, 1}, 360.0f / kBurstShots * float(k)), false);
        });
    }

    engine::Ref<BossFenceBehavior> fences[2];
    std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> embers, wisps;
    std::unique_ptr<Pool::PoolComponent<WarningCircleBehavior>> circles;
    int raised = -1, circlesPlayed = 0;
    float straightAt = 0, wavyAt = 0, circleAt = 0;
};

void BuildFenceSandbox() {
    const StageData& stage = Catalogues::Get().stages.GetStage(0);
    engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
    Layers::SetUpLayerCollisions();

    engine::GameObject& walker = engine::GameObject::Create("Walker");
    walker.SetLayer(Layers::kPlayer);
    walker.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Find("character_wren_walk_0"));
    // Kinematic and without gravity, because SandboxWalker sets the position itself; the trigger
    // collider below is what lets shots report a hit.
    walker.AddComponent<engine::Rigidbody2D>(
        engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    walker.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = 0.25f, .offset = {0, 0.1f}, .isTrigger = true});
    walker.AddComponent<SandboxWalker>();

    BuildStageCamera(stage, walker.transform()).Init(stage);
    auto& sequencer = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
    auto& field = engine::GameObject::Create("Field").AddComponent<StageFieldManager>();
    field.Init(stage, sequencer);
    field.SetPlayer(walker.transform());
    // The walker is assigned after the component is added; until it is set, the director's Update
    // returns at once.
    engine::GameObject::Create("Fence Sandbox").AddComponent<SandboxDirector>().walker = &walker.transform();
}

}  // namespace

void RegisterFenceSandboxScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(kFenceSandboxScene, [](engine::Scene&) { BuildFenceSandbox(); });
}

}  // namespace Halcyon::Content
