/*
 * Runs a fixed pool of particles whose first count_ entries are the living ones. Each step ages
 * and moves them, closes the gaps left by the dead, then emits for the part of the cycle the step
 * covered and recomputes the bounds. Play, Stop and Clear only change the state that the next step
 * reads, while Emit spawns straight away. Drawing turns each living particle into one quad,
 * sampling size and colour by the fraction of life spent. Spawning draws from a single random
 * sequence, so the order of the draws is part of the look of an effect.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Scatters similar seeds far apart. The result is never zero, because the xorshift in NextFloat
// would stay at zero for good.
uint32_t MixSeed(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x ? x : 0x9e3779b9u;
}
// FNV-1a over the names from the root down, so "Bat/Hit" and "Slime/Hit" differ.
uint32_t OwnerSeed(const Transform& owner) {
    // The recursion reaches the root first, and each child carries on from its parent's hash, with
    // '/' mixed in as the separator.
    uint32_t hash = owner.parent() ? OwnerSeed(*owner.parent()) ^ '/' : 2166136261u;
    for (char c : owner.gameObject().name()) hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

}  // namespace

ParticleSystem::ParticleSystem() { pool_.resize(size_t(settings_.maxParticles)); }

void ParticleSystem::Reseed() {
    rng_ = MixSeed(settings_.randomSeed ? settings_.randomSeed : OwnerSeed(transform()));
}

void ParticleSystem::SetSettings(ParticleSettings settings) {
    settings.maxParticles = std::max(0, settings.maxParticles);
    // A positive duration is what lets the cycle loop in Simulate come to an end.
    settings.duration = std::max(0.0001f, settings.duration);
    if (settings.maxParticles != settings_.maxParticles) {
        // Changing the limit replaces the pool, so count_ must drop to zero with it. With the same
        // limit the living particles carry on under the new settings.
        pool_.assign(size_t(settings.maxParticles), {});
        count_ = 0;
    }
    bool reseed = settings.randomSeed != settings_.randomSeed;
    settings_ = std::move(settings);
    if (reseed) Reseed();
}

// Advances the generator and keeps its top 24 bits, which a float holds exactly, so the result
// lies in 0..1 and never reaches 1.
float ParticleSystem::NextFloat() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Range(FloatRange r) { return r.min + (r.max - r.min) * NextFloat(); }

// Does nothing while already emitting, so repeated calls do not restart the cycle. After a stop or
// a finished cycle it starts from time zero with the full delay, leaving living particles alone.
void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    delayLeft_ = settings_.startDelay;
    emitCarry_ = 0;
}

// Particles left alive still age and fade, since Simulate moves them whether or not the system is
// playing.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
    bounds_ = {};
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
    // Bounds are otherwise refreshed only at the end of a step, so they are brought up to date
    // here for the new particles.
    UpdateBounds();
}

void ParticleSystem::Spawn(int count) {
    const ParticleSettings& s = settings_;
    const Transform& t = transform();
    for (int n = 0; n < count && count_ < pool_.size(); ++n) {
        Vector2 position, direction{0, 1};
        switch (s.shape) {
            case ParticleShape::Circle: {
                // The square root spreads points evenly over the area: a draw of 0.25 gives half
                // the radius, and that inner circle holds a quarter of the area. Without it they
                // would crowd the centre.
                float a = NextFloat() * 2 * kPi, r = s.radius * std::sqrt(NextFloat());
                direction = {std::cos(a), std::sin(a)};
                position = direction * r;
                break;
            }
            case ParticleShape::Cone: {
                float a = (NextFloat() * 2 - 1) * s.angle;
                direction = Vector2::Rotate({0, 1}, a);
                position = {(NextFloat() * 2 - 1) * s.radius, 0};
                break;
            }
            case ParticleShape::Box:
                position = {(NextFloat() - 0.5f) * s.boxSize.x, (NextFloat() - 0.5f) * s.boxSize.y};
                break;
        }
        // In world space the owner's transform is applied once, at birth, so later movement of the
        // owner does not drag the particle along. Local particles are transformed when drawn.
        if (s.simulationSpace == SimulationSpace::World) {
            position = t.TransformPoint(position);
            direction = t.TransformDirection(direction);
        }
        float speed = Range(s.startSpeed);
        float colorMix = NextFloat();
        // Braces evaluate left to right, so lifetime, size, rotation and spin are drawn in that
        // order; reordering them changes the effect a given seed produces. The lifetime floor
        // keeps the division in Draw valid.
        pool_[count_++] = Particle{position,
                                   direction * speed,
                                   0,
                                   std::max(0.0001f, Range(s.startLifetime)),
                                   Range(s.startSize),
                                   Range(s.startRotation),
                                   Range(s.rotationSpeed),
                                   Color::LerpUnclamped(s.startColor, s.startColor2, colorMix)};
    }
}

void ParticleSystem::EmitForInterval(float from, float to) {
    // The fraction of a particle left over is carried to the next call. At 10 per second and steps
    // of 0.05 s, each step adds 0.5 and every second one spawns.
    emitCarry_ += settings_.rateOverTime * (to - from);
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    Spawn(n);
    for (const ParticleBurst& b : settings_.bursts)
        for (int c = 0; c < b.cycles; ++c) {
            float at = b.time + float(c) * b.interval;
            // Half-open, so a burst on the boundary between two steps fires once, in the later
            // one.
            if (at >= from && at < to) Spawn(b.count);
        }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    if (autoPlayDue_) {
        autoPlayDue_ = false;
        if (settings_.playOnAwake) Play();
    }
    // Existing particles first, so the ones emitted now start at age zero.
    const ParticleSettings& s = settings_;
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it. Drag 2 with dt 0.1 keeps 0.8 of the velocity.
    float keep = std::max(0.0f, 1 - s.drag * dt);
    uint32_t alive = 0;
    for (uint32_t i = 0; i < count_; ++i) {
        Particle p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + s.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        // alive never exceeds i, so survivors slide down over entries already read and keep their
        // order.
        pool_[alive++] = p;
    }
    count_ = alive;

    if (playing_ && emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            // The part of the step beyond the delay still emits: 0.03 s left and a dt of 0.1 give
            // a step of 0.07.
            step = delayLeft_ < 0 ? -delayLeft_ : 0;
            delayLeft_ = std::max(0.0f, delayLeft_);
        }
        float from = cycleTime_, to = cycleTime_ + step;
        // A long step may cross several cycle ends. With duration 1, from 0.9 to 1.2 emits for
        // 0.9..1, wraps, and leaves 0..0.2 for the call after the loop.
        while (to >= s.duration && emitting_) {
            EmitForInterval(from, s.duration);
            if (!s.looping) {
                emitting_ = false;
                to = s.duration;
            } else {
                from = 0;
                to -= s.duration;
            }
        }
        if (emitting_) EmitForInterval(from, to);
        cycleTime_ = to;
    }
    // A finished non-looping system stops once its last particle is gone.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    if (count_ == 0) {
        bounds_ = {};
        return;
    }
    const Affine2D& m = transform().localToWorld();
    bool local = settings_.simulationSpace == SimulationSpace::Local;
    float scale = local ? std::abs(transform().lossyScale().x) : 1.0f;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY, largest = 0;
    for (uint32_t i = 0; i < count_; ++i) {
        Vector2 p = local ? m.TransformPoint(pool_[i].position) : pool_[i].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        largest = std::max(largest, pool_[i].size);
    }
    // The size curve may grow particles; assume a factor of two at most beyond the start size.
    float pad = largest * scale * 1.42f;
    bounds_ = {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

void ParticleSystem::PrepareFrame() {
    Simulate(settings_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Draw(DrawContext& context) {
    if (count_ == 0) return;
    Color tint;
    DrawStyle style = BaseStyle(tint);
    style.texture = settings_.sprite.texture();
    Rect uv = settings_.sprite ? settings_.sprite.uv() : Rect{0, 0, 1, 1};
    const Affine2D& m = transform().localToWorld();
    bool local = settings_.simulationSpace == SimulationSpace::Local;
    float scale = local ? std::abs(transform().lossyScale().x) : 1.0f;
    float baseRotation = local ? transform().rotation() : 0.0f;
    bool sized = !settings_.sizeOverLifetime.keys().empty();

    scratch_.resize(size_t(count_) * 4);
    for (uint32_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        float life = p.age / p.lifetime;
        // Half the edge length, because the corners are offset from the centre. An empty size
        // curve counts as 1.
        float half = 0.5f * p.size * scale * (sized ? settings_.sizeOverLifetime.Evaluate(life) : 1.0f);
        Color c = p.color * settings_.colorOverLifetime.Evaluate(life) * tint;
        Vector2 centre = local ? m.TransformPoint(p.position) : p.position;
        Vector2 right = Vector2::Rotate({half, 0}, p.rotation + baseRotation);
        // right turned by 90 degrees, which saves a second rotation. Corners run from bottom left
        // counter-clockwise, with yMax of the uv rectangle at the bottom.
        Vector2 up{-right.y, right.x};
        DrawVertex* v = &scratch_[size_t(i) * 4];
        v[0] = {centre - right - up, {uv.x, uv.yMax()}, c};
        v[1] = {centre + right - up, {uv.xMax(), uv.yMax()}, c};
        v[2] = {centre + right + up, {uv.xMax(), uv.y}, c};
        v[3] = {centre - right + up, {uv.x, uv.y}, c};
    }
    context.PushQuads(style, scratch_);
}

void ParticleSystem::Awake() {
    pool_.resize(size_t(settings_.maxParticles));
    Reseed();  // the object has its name and place by now, even when built by a template
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Only noted here; the next Simulate checks playOnAwake and plays.
    autoPlayDue_ = true;
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
