/*
 * Builds a demo scene out of sprites, particles and trails when its registered callback runs.
 * BuildSandbox first makes sure the sprites are loaded, because the builders look them up by name,
 * then creates the camera and calls one builder per group of objects. Place makes the plain sprite
 * objects, and SandboxMotion moves or recolours objects by the game clock. Sorting orders tie the
 * groups together: ground at -100, shadows at -1, pickups and enemies at 0, the hero and its bolts
 * from 5 to 10, particles at 20 and the panel from 30.
 */
#include "engine/render/sandbox_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// The sandbox's only behaviour: a few kinds of motion, chosen per object.
class SandboxMotion final : public Behaviour {
public:
    enum class Kind { Bob, Orbit, PulseOverlay, CycleDissolve, Turn };
    // period is the time of one cycle and must not be 0; phase is a fraction of a cycle; size is a
    // distance that only Bob and Orbit use.
    SandboxMotion(Kind kind, float period, float phase = 0, float size = 0)
        : kind_(kind), period_(period), phase_(phase), size_(size) {}

    // Bob and Orbit move relative to this position, so the builders must place an object before it
    // starts.
    void Start() override { origin_ = transform().localPosition(); }

    void Update() override {
        // t counts cycles: with period 1.2 and phase 0.2, time 0.6 gives 0.7.
        float t = float(Time::time()) / period_ + phase_;
        float wave = 0.5f - 0.5f * std::cos(t * 2 * kPi);  // 0..1..0 per period
        // Null on objects without a sprite, such as the hero's root; only PulseOverlay and
        // CycleDissolve dereference it, so those two need one.
        SpriteRenderer* r = GetComponent<SpriteRenderer>();
        switch (kind_) {
            case Kind::Bob: transform().SetLocalPosition(origin_ + Vector3{0, size_ * wave, 0}); break;
            case Kind::Orbit: {
                // An ellipse: size 1.25 reaches 1.25 sideways and 0.75 up. The extra 90 degrees
                // turn the object along its path: at angle 0 it is at the right end and heads up.
                float a = t * 2 * kPi;
                transform().SetLocalPosition(origin_ + Vector3{std::cos(a) * size_, std::sin(a) * size_ * 0.6f, 0});
                transform().SetLocalRotation(a * kRad2Deg + 90);
                break;
            }
            case Kind::PulseOverlay: r->material().SetColor(Shader::kOverlay, Color{1, 1, 1, wave}); break;
            case Kind::CycleDissolve: r->material().SetFloat(Shader::kDisolve, std::fmod(t, 1.0f)); break;
            case Kind::Turn: {
                // abs drops the sign left by the last frame, so the size stays and only the
                // direction changes. With period 3 each direction lasts 1.5.
                Vector3 s = transform().localScale();
                float facing = std::fmod(t, 1.0f) < 0.5f ? 1.0f : -1.0f;
                transform().SetLocalScale({std::abs(s.x) * facing, s.y, s.z});
                break;
            }
        }
    }

private:
    Kind kind_;
    float period_, phase_, size_;
    Vector3 origin_;
};

SpriteRenderer& Place(const char* sprite, Vector3 at, int order = 0, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(sprite, parent);
    go.transform().SetLocalPosition(at);
    SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Find(sprite));
    r.SetSortingOrder(order);
    return r;
}

void BuildGround() {
    // Low contrast, desaturated tiles, so that everything on top stays readable.
    for (int y = -6; y <= 6; ++y)
        for (int x = -4; x <= 4; ++x) {
            SpriteRenderer& tile = Place("white_square", {float(x), float(y), 1}, -100);
            tile.gameObject().SetName("Ground");
            tile.transform().SetLocalScale({3.96f, 3.96f, 1});  // 32 px squares to one unit, with a seam
            // Neighbouring tiles differ in the parity of x + y, which makes a checkerboard;
            // negative sums work too, as -1 & 1 is 1.
            float shade = ((x + y) & 1) ? 0.0f : 0.02f;
            tile.SetColor({0.20f + shade, 0.27f + shade, 0.22f + shade, 1});
        }
}

void BuildPickups() {
    const char* names[] = {"gem_blue", "gem_green", "gem_red", "gem_purple", "coin"};
    for (int i = 0; i < 5; ++i) {
        SpriteRenderer& r = Place(names[i], {-2.0f + float(i), 3.9f, 0});
        // Each phase is 0.2 of a cycle ahead of the one before, so the bobbing runs along the row
        // as a wave.
        r.gameObject().AddComponent<SandboxMotion>(SandboxMotion::Kind::Bob, 1.2f, float(i) * 0.2f, 0.08f);
        // Not a child of the pickup, so it stays put while the pickup bobs.
        Place("shadow", {-2.0f + float(i), 3.68f, 0.5f}, -1).transform().SetLocalScale({0.4f, 0.4f, 1});
    }
}

void BuildOverlays() {
    // Bats: overlay white at alpha 0, 0.5 and 1, and pulsing.
    const float alphas[] = {0, 0.5f, 1};
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer& bat = Place("enemy_bat", {-2.1f + 1.4f * float(i), 2.5f, 0});
        if (i < 3) bat.material().SetColor(Shader::kOverlay, Color{1, 1, 1, alphas[i]});
        else bat.gameObject().AddComponent<SandboxMotion>(SandboxMotion::Kind::PulseOverlay, 0.8f);
        bat.transform().SetLocalScale({1.5f, 1.5f, 1});
    }
    // Slimes: dissolve 0, 0.35 and 0.65 over a dark overlay, and cycling.
    const float amounts[] = {0, 0.35f, 0.65f};
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer& slime = Place("enemy_slime", {-2.1f + 1.4f * float(i), 1.0f, 0});
        slime.transform().SetLocalScale({1.5f, 1.5f, 1});
        Place("shadow", {-2.1f + 1.4f * float(i), 0.96f, 0.5f}, -1).transform().SetLocalScale({0.9f, 0.9f, 1});
        // One amount drives both the dissolve and the overlay's alpha, so the first slime, at 0,
        // shows the plain sprite.
        if (i < 3) {
            slime.material().SetFloat(Shader::kDisolve, amounts[i]);
            slime.material().SetColor(Shader::kOverlay, Color{0.1f, 0, 0.2f, amounts[i]});
        } else {
            slime.gameObject().AddComponent<SandboxMotion>(SandboxMotion::Kind::CycleDissolve, 2.0f);
        }
    }
}

// The last keys sit at 0.5 with the same values as the first, so the loop closes without a jump.
// ScaleY swings by 0.05 around 1.5, the scale BuildHero gives the body, which is the object with
// the Animator.
std::shared_ptr<AnimatorController> HeroController() {
    // A walk made of curves: a bounce and a squash, twice a second.
    auto walk = std::make_shared<AnimationClip>(AnimationClip{
        .name = "walk",
        .frames = {Sprite::Find("hero")},
        .frameRate = 12,
        .loop = true,
        .curves = {{"", AnimatedProperty::PositionY,
                    AnimationCurve({{0, 0, 0, 0}, {0.25f, 0.12f, 0, 0}, {0.5f, 0, 0, 0}})},
                   {"", AnimatedProperty::ScaleY,
                    AnimationCurve({{0, 1.45f, 0, 0}, {0.25f, 1.55f, 0, 0}, {0.5f, 1.45f, 0, 0}})}},
        .events = {}});
    auto controller = std::make_shared<AnimatorController>("Sandbox Hero");
    controller->AddParameter({"Speed", AnimatorParameterType::Float, 1}).AddState({"Walk", walk, 1, "Speed"});
    return controller;
}

// Splits the motion over two levels: Turn flips the root and with it the shadow, body and bolts,
// while the Animator sits on the body, so its ScaleY and PositionY curves don't meet Turn's
// writes.
void BuildHero() {
    GameObject& root = GameObject::Create("Hero");
    root.transform().SetLocalPosition({0, -1.2f, 0});
    root.AddComponent<SandboxMotion>(SandboxMotion::Kind::Turn, 3.0f);
    Place("shadow", {0, -0.05f, 0.5f}, -1, &root.transform()).transform().SetLocalScale({0.9f, 0.9f, 1});
    SpriteRenderer& body = Place("hero", {}, 0, &root.transform());
    body.transform().SetLocalScale({1.5f, 1.5f, 1});
    body.SetSortingOrder(5);
    Animator& animator = body.gameObject().AddComponent<Animator>();
    animator.SetController(HeroController());

    for (int i = 0; i < 3; ++i) {
        GameObject& bolt = GameObject::Create("Bolt", &root.transform());
        bolt.transform().SetLocalPosition({0, 0.45f, 0});
        bolt.transform().SetLocalScale({1.5f, 1.5f, 1});
        SpriteRenderer& r = bolt.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Find("projectile_bolt"));
        r.SetSortingOrder(10);
        // Phases 0, 1/3 and 2/3 spread the bolts 120 degrees apart around their start, 0.45 above
        // the root.
        bolt.AddComponent<SandboxMotion>(SandboxMotion::Kind::Orbit, 1.6f, float(i) / 3, 1.25f);
        TrailRenderer& trail = bolt.AddComponent<TrailRenderer>();
        trail.SetSortingOrder(9);
        trail.SetSettings({.time = 0.35f, .startWidth = 0.16f, .endWidth = 0,
                           .color = Gradient::Linear({0.25f, 0.88f, 1, 0.9f}, {0.25f, 0.5f, 1, 0}),
                           .minVertexDistance = 0.04f});
    }
}

void BuildEffects() {
    auto glow = std::make_shared<Material>("Additive Glow");
    glow->SetBlendMode(BlendMode::Additive);

    GameObject& fountain = GameObject::Create("Fountain");
    fountain.transform().SetLocalPosition({-1.8f, -2.6f, 0});
    ParticleSystem& f = fountain.AddComponent<ParticleSystem>();
    f.SetSharedMaterial(glow);
    f.SetSortingOrder(20);
    // At 45 a second and at most 1.3 seconds of life, about 59 particles are alive at once, well
    // within maxParticles.
    f.SetSettings({.startLifetime = {0.8f, 1.3f}, .startSpeed = {1.5f, 2.5f}, .startSize = {0.18f, 0.32f},
                   .startColor = {1, 0.75f, 0.3f, 1}, .startColor2 = {1, 0.4f, 0.15f, 1}, .gravity = {0, -2.5f},
                   .maxParticles = 120, .randomSeed = 11, .rateOverTime = 45, .shape = ParticleShape::Cone,
                   .radius = 0.1f, .angle = 20,
                   .sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f),
                   .colorOverLifetime = Gradient({{0, Color::white()}}, {{0, 1}, {0.7f, 0.8f}, {1, 0}}),
                   .sprite = Sprite::Find("soft_glow")});

    GameObject& sparkle = GameObject::Create("Sparkle");
    sparkle.transform().SetLocalPosition({1.8f, -2.4f, 0});
    ParticleSystem& s = sparkle.AddComponent<ParticleSystem>();
    s.SetSortingOrder(20);
    // With a rate of 0 the burst is the only source. Its particles live 0.9 at most, less than the
    // duration of 1.2, so they are gone before the cycle ends.
    s.SetSettings({.duration = 1.2f, .startLifetime = {0.5f, 0.9f}, .startSpeed = {0.8f, 2.2f},
                   .startSize = {0.12f, 0.26f}, .startRotation = {0, 90}, .rotationSpeed = {-180, 180},
                   .startColor = {1, 0.85f, 0.25f, 1}, .startColor2 = {1, 0.35f, 0.7f, 1}, .drag = 1.5f,
                   .maxParticles = 100, .randomSeed = 23, .rateOverTime = 0,
                   .bursts = {{.time = 0, .count = 30, .cycles = 1, .interval = 0}},
                   .shape = ParticleShape::Circle, .radius = 0.15f,
                   .colorOverLifetime = Gradient({{0, Color::white()}}, {{0, 1}, {1, 0}}),
                   .sprite = Sprite::Find("white_square")});
}

// SetSize on sliced sprites stretches the middle and keeps the corners' proportions, which an
// uneven scale would distort. The contents use order 31 to lie on the panel's 30.
void BuildPanel() {
    SpriteRenderer& panel = Place("panel", {0, -4.0f, 0}, 30);
    panel.SetDrawMode(SpriteDrawMode::Sliced);
    panel.SetSize({5.0f, 1.5f});
    SpriteRenderer& button = Place("button", {0.9f, -4.02f, 0}, 31);
    button.SetDrawMode(SpriteDrawMode::Sliced);
    button.SetSize({2.4f, 0.9f});
    Place("coin", {-1.7f, -4.0f, 0}, 31).transform().SetLocalScale({1.6f, 1.6f, 1});
    Place("gem_purple", {-0.9f, -4.0f, 0}, 31).transform().SetLocalScale({1.2f, 1.2f, 1});
}

void BuildSandbox() {
    // The atlas is loaded only if the hero sprite can't be found. When that yields no sprites the
    // scene stays empty, without even a camera.
    if (!Sprite::Find("hero") && SpriteAtlas::LoadGameSprites() == 0) {
        Log::Error("Render Sandbox: the game's sprites are missing; nothing to show");
        return;
    }
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(Color::FromHex(0x1E2A22FF));
    BuildGround();
    BuildPickups();
    BuildOverlays();
    BuildHero();
    BuildEffects();
    BuildPanel();
}

}  // namespace

void RegisterSandboxScene(SceneManager& scenes) {
    scenes.RegisterScene(kSandboxScene, [](Scene&) { BuildSandbox(); });
}

}  // namespace engine
