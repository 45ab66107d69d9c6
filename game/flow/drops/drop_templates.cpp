#include "game/flow/drops/drop_templates.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/drops/pickup_behaviors.h"
#include "game/foundation/settings/game_settings.h"
#include "game/world/world_layers.h"

namespace Halcyon::Drop {
namespace {

constexpr float kShadowScale = 0.45f;  // of the characters' shadow: a pickup is small

// A one-shot burst where a pickup was collected, over the characters.
engine::ParticleSettings OneShot(engine::ParticleSettings settings, const char* sprite) {
    settings.looping = false;
    settings.playOnAwake = false;
    settings.rateOverTime = 0;
    settings.simulationSpace = engine::SimulationSpace::World;
    settings.sprite = engine::Sprite::Find(sprite);
    return settings;
}

engine::ParticleSystem& AddParticles(engine::GameObject& object, const engine::ParticleSettings& settings) {
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(settings);
    particles.SetSortingOrder(5);
    return particles;
}

// The burst of sparks; with a wave, also one ring under them that grows or shrinks over its life
// (its start size the widest it gets), so that an effect reaching the whole field is seen to.
// The pickup plays both when it takes the effect from its pool.
engine::Prefab Effect(const std::string& name, engine::ParticleSettings settings,
                      std::optional<engine::ParticleSettings> wave = std::nullopt) {
    return engine::Prefab(name, [settings, wave](engine::GameObject& root) {
        AddParticles(root, OneShot(settings, "soft_glow"));
        if (!wave) return;
        engine::ParticleSettings ring = *wave;
        ring.maxParticles = 1;
        ring.bursts = {{.time = 0, .count = 1}};
        ring.startSpeed = {0, 0};
        ring.radius = 0;
        AddParticles(engine::GameObject::Create("Wave", &root.transform()), OneShot(ring, "pickup_wave_ring")).SetSortingOrder(4);
    });
}

engine::Gradient Fade(engine::Color from, engine::Color to) { return engine::Gradient::Linear(from, to); }

// A ring of gold sparks.
engine::Prefab CoinBurst() {
    // The particle cap has to cover the burst, here 16 for 12. The longest life of 0.4 ends well
    // before the default particleDisableDelay of 0.8 switches the effect off.
    return Effect("Coin Burst", {.duration = 0.3f, .startLifetime = {0.25f, 0.4f}, .startSpeed = {1.2f, 2.2f},
                                 .startSize = {0.08f, 0.14f}, .startColor = {1, 0.85f, 0.3f, 1},
                                 .startColor2 = {1, 0.97f, 0.7f, 1}, .drag = 3, .maxParticles = 16,
                                 .bursts = {{.time = 0, .count = 12}}, .radius = 0.1f,
                                 .colorOverLifetime = Fade({1, 1, 1, 1}, {1, 1, 1, 0})});
}

// Soft green motes rising round the character.
engine::Prefab HealFlash() {
    // Gravity with a positive y pulls the motes upward. Their longest life, 0.8, just fits the
    // default disable delay, and a longer one would be cut short.
    return Effect("Heal Flash", {.duration = 0.5f, .startLifetime = {0.5f, 0.8f}, .startSpeed = {0.3f, 0.8f},
                                 .startSize = {0.18f, 0.3f}, .startColor = {0.45f, 1, 0.5f, 1},
                                 .startColor2 = {0.85f, 1, 0.7f, 1}, .gravity = {0, 1.5f}, .drag = 1,
                                 .maxParticles = 24, .bursts = {{.time = 0, .count = 20}}, .radius = 0.35f,
                                 .colorOverLifetime = Fade({1, 1, 1, 0.9f}, {1, 1, 1, 0})});
}

// Blue motes and a bright ring closing in from well beyond the magnet radius onto the character:
// everything magnetic is coming.
engine::Prefab MagnetPull() {
    return Effect("Magnet Pull",
                  {.duration = 0.5f, .startLifetime = {0.45f, 0.6f}, .startSpeed = {-5.5f, -4},
                   .startSize = {0.2f, 0.34f}, .startColor = {0.45f, 0.8f, 1, 1}, .startColor2 = {0.9f, 0.98f, 1, 1},
                   .maxParticles = 64, .bursts = {{.time = 0, .count = 56}}, .radius = 2.8f,
                   .colorOverLifetime = engine::Gradient({{0, {1, 1, 1, 1}}}, {{0, 0}, {0.3f, 1}, {1, 0.8f}})},
                  engine::ParticleSettings{.duration = 0.5f, .startLifetime = {0.5f, 0.5f}, .startSize = {7, 7},
                                           .startColor = {0.35f, 0.75f, 1, 1},
                                           .sizeOverLifetime = engine::AnimationCurve::EaseInOut(0, 1, 1, 0.08f),
                                           .colorOverLifetime = engine::Gradient({{0, {1, 1, 1, 1}}},
                                                                                 {{0, 0}, {0.25f, 0.95f}, {0.85f, 0.8f}, {1, 0}})});
}

// Orange puffs, and a shock ring that runs out past the edges of the view: every enemy on the
// field is hit. At a lower strength (reduced flashes) fewer and fainter sparks and a fainter
// ring, so the blast still reads without lighting up the screen.
engine::Prefab BombBlast(const std::string& name, float strength) {
    int sparks = std::max(1, int(80 * strength));
    return Effect(name,
                  {.duration = 0.6f, .startLifetime = {0.45f, 0.8f}, .startSpeed = {5, 10}, .startSize = {0.4f, 0.9f},
                   .startColor = {1, 0.55f, 0.15f, strength}, .startColor2 = {1, 0.9f, 0.45f, strength}, .drag = 2.5f,
                   .maxParticles = sparks + 10, .bursts = {{.time = 0, .count = sparks}}, .radius = 0.4f,
                   .colorOverLifetime = Fade({1, 1, 1, 1}, {0.6f, 0.1f, 0.05f, 0})},
                  engine::ParticleSettings{.duration = 0.5f, .startLifetime = {0.5f, 0.5f}, .startSize = {16, 16},
                                           .startColor = {1, 0.8f, 0.45f, strength},
                                           // out fast, then slowing as it leaves the view
                                           .sizeOverLifetime = engine::AnimationCurve(
                                               {{0, 0.06f, 0, 3}, {0.35f, 0.75f, 1, 1}, {1, 1, 0.2f, 0}}),
                                           .colorOverLifetime = engine::Gradient({{0, {1, 1, 1, 1}}, {1, {1, 0.6f, 0.3f, 1}}},
                                                                                 {{0, 1}, {0.6f, 0.7f}, {1, 0}})});
}

// Adds the kind's behaviour with its values to the root.
using AddBehavior = std::function<DropBehavior&(engine::GameObject&)>;

// Hides the component type behind one function type, so Pickup need not be a template. Callers
// must name T, since it cannot be deduced from a lambda passed as a std::function.
template <class T>
AddBehavior With(std::function<void(T&)> values = {}) {
    return [values](engine::GameObject& root) -> DropBehavior& {
        T& drop = root.AddComponent<T>();
        // Without a function the component keeps its own defaults, as for the magnet and the
        // chest. Calling an empty std::function would throw.
        if (values) values(drop);
        return drop;
    };
}

engine::Prefab Pickup(const std::string& name, const std::string& sprite, const std::string& sound, AddBehavior add,
                      engine::Prefab effect = {}, engine::Prefab reducedFlashEffect = {}) {
    return engine::Prefab(name, [sprite, sound, add, effect, reducedFlashEffect](engine::GameObject& root) {
        // The shadow stays on the ground while the drawn part bobs above it.
        engine::Sprite look = engine::Sprite::Find(sprite);
        engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
        shadow.transform().SetLocalPosition({0, -0.45f * look.size().y, 0});
        shadow.transform().SetLocalScale({kShadowScale, kShadowScale, 1});
        auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
        shadowRenderer.SetSprite(engine::Sprite::Find("shadow"));
        shadowRenderer.SetSortingLayer(WorldLayers::kPickups);
        engine::GameObject& drawn = engine::GameObject::Create("Look", &root.transform());
        auto& renderer = drawn.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(look);
        renderer.SetSortingLayer(WorldLayers::kPickups);
        renderer.SetSortingOrder(1);
        DropBehavior& drop = add(root);
        drop.pickUpSoundName = sound;
        drop.pickUpParticle = effect;
        drop.reducedFlashParticle = reducedFlashEffect;
        drop.look = &drawn.transform();
    });
}

AddBehavior Gem(int xp) {
    return With<GemBehavior>([xp](GemBehavior& gem) { gem.xp = xp; });
}

}  // namespace

std::vector<engine::Prefab> BuildDropTemplates() {
    return {
        Pickup("Small Gem Drop", "drop_gem_small", "Gem Pickup", Gem(1)),
        Pickup("Medium Gem Drop", "drop_gem_medium", "Gem Pickup", Gem(3)),
        Pickup("Big Gem Drop", "drop_gem_big", "Gem Pickup", Gem(10)),
        Pickup("Large Gem Drop", "drop_gem_large", "Gem Pickup", Gem(40)),
        Pickup("Coin Drop", "drop_coin", "Coin Pickup", With<CoinDropBehavior>([](CoinDropBehavior& c) { c.amount = 1; }),
               CoinBurst()),
        Pickup("Food Drop", "drop_food", "Food Pickup", With<FoodDropBehavior>([](FoodDropBehavior& f) { f.hp = 30; }),
               HealFlash()),
        Pickup("Magnet Drop", "drop_magnet", "Magnet Pickup", With<MagnetDropBehavior>(), MagnetPull()),
        Pickup("Bomb Drop", "drop_bomb", "Bomb Pickup",
               With<BombDropBehavior>([](BombDropBehavior& b) { b.damageMultiplier = 100; }), BombBlast("Bomb Blast", 1),
               BombBlast("Bomb Blast Reduced", Settings::kReducedFlashStrength)),
        Pickup("Chest Drop", "drop_chest", "Chest Pickup", With<ChestDropBehavior>()),
    };
}

}  // namespace Halcyon::Drop
