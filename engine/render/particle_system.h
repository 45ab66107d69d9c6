#pragma once
// ParticleSystem: a pool of simple particles emitted from a shape and drawn as sprite quads.
//
// Settings are plain data with defaults in the type. The pool holds settings.maxParticles
// particles, allocated when the settings are given; simulation allocates nothing. The system
// advances once per rendered frame (PrepareFrame) by the frame's game time, or real time with
// useUnscaledTime; tests may call Simulate directly. Random values come from the system's own
// generator, seeded from its randomSeed or, at 0, from its owner: the names from its root
// object (the template) down to its own. So effects never disturb the game's random streams,
// and an effect looks the same however many systems were made before it; instances of one
// template look alike unless given seeds of their own.
//
// Life cycle, as in commercial engines: Play starts (or resumes) emission; Stop ends emission
// and lets the living particles fade out (StopEmittingAndClear also removes them); Clear removes
// the particles and leaves emission as it is. A non-looping system stops emitting after
// `duration`. Deactivating the object stops and clears it; with playOnAwake, the first step
// after the object becomes active plays it (so settings given right after AddComponent count).
//
// Shapes emit in the object's space: Circle from inside a circle, outwards; Cone from a segment
// of width 2 radius across the object's up axis, within `angle` degrees of up; Box from inside a
// box, straight up.

#include <cstdint>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0;       // = 0  seconds into the cycle
    int count = 10;       // = 10
    int cycles = 1;       // = 1  repetitions of the burst
    float interval = 0.1f;  // = 0.1  seconds between repetitions
};

enum class ParticleShape : uint8_t { Circle, Cone, Box };
enum class SimulationSpace : uint8_t { Local, World };
enum class ParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct ParticleSettings {
    float duration = 1;                 // = 1  seconds of one emission cycle
    bool looping = true;                // = true
    bool playOnAwake = true;            // = true  plays whenever the object becomes active
    float startDelay = 0;               // = 0  seconds before the first emission
    FloatRange startLifetime{1, 1};     // = 1 s
    FloatRange startSpeed{1, 1};        // = 1 unit/s
    FloatRange startSize{0.2f, 0.2f};   // = 0.2 units
    FloatRange startRotation{0, 0};     // = 0 degrees
    FloatRange rotationSpeed{0, 0};     // = 0 degrees per second
    Color startColor = Color::white();  // = white; each particle picks between this and startColor2
    Color startColor2 = Color::white();
    Vector2 gravity{};                  // = none  units/s^2, world space
    float drag = 0;                     // = 0  fraction of velocity lost per second
    int maxParticles = 200;             // = 200  the pool; emission beyond it is dropped
    SimulationSpace simulationSpace = SimulationSpace::Local;  // = Local  particles move with the object
    bool useUnscaledTime = false;       // = false  game time
    uint32_t randomSeed = 0;            // = 0  seeded by its owner's names

    float rateOverTime = 10;            // = 10  particles per second while emitting
    std::vector<ParticleBurst> bursts{};

    ParticleShape shape = ParticleShape::Circle;  // = Circle
    float radius = 0.1f;                // = 0.1 units (Circle, Cone)
    float angle = 25;                   // = 25 degrees either side of up (Cone)
    Vector2 boxSize{1, 1};              // = 1x1 units (Box)

    AnimationCurve sizeOverLifetime{};  // = none (1); multiplies the start size, over 0..1 of life
    Gradient colorOverLifetime{};       // = white; multiplies the start colour, over 0..1 of life

    Sprite sprite{};                    // = none  a solid square
};

class ParticleSystem final : public Renderer {
public:
    ParticleSystem();

    const ParticleSettings& settings() const { return settings_; }
    // Replaces the settings; a new pool size clears the living particles.
    void SetSettings(ParticleSettings settings);

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Emits at once, whatever the state (the pool permitting).
    void Emit(int count);
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || count_ > 0; }
    int particleCount() const { return int(count_); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    Rect bounds() const override { return bounds_; }
    void Draw(DrawContext& context) override;
    void PrepareFrame() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, rotation, rotationSpeed;
        Color color;
    };
    float Range(FloatRange r);
    float NextFloat();
    void Reseed();
    void Spawn(int count);
    void EmitForInterval(float from, float to);
    void UpdateBounds();

    ParticleSettings settings_;
    std::vector<Particle> pool_;
    std::vector<DrawVertex> scratch_;
    uint32_t count_ = 0;
    uint32_t rng_ = 1;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool autoPlayDue_ = false;
    Rect bounds_;
};

}  // namespace engine
