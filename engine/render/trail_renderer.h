#pragma once
// TrailRenderer: a ribbon behind a moving object. Each rendered frame it records its object's
// position as a new point once the object is minVertexDistance from the last point (the ribbon
// always reaches the object itself) and forgets points older than `time` seconds of game
// time. The ribbon is widthStart at the object and widthEnd at its oldest point, coloured
// along the same way by `color`. Points live in a fixed ring of maxPoints: recording never
// allocates. Clear() forgets them all (a pooled projectile's launch); deactivation clears too.

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

struct TrailSettings {
    float time = 0.3f;                // = 0.3  seconds a point lasts
    float startWidth = 0.15f;         // = 0.15 units at the object
    float endWidth = 0;               // = 0  at the oldest point
    Gradient color = Gradient::Linear(Color::white(), Color::white().WithAlpha(0));  // = white, fading
    float minVertexDistance = 0.05f;  // = 0.05 units
    int maxPoints = 64;               // = 64  the ring; the oldest point gives way when full
    bool useUnscaledTime = false;     // = false  game time
    Sprite sprite{};                  // = none  solid; a sprite is stretched along the ribbon
};

class TrailRenderer final : public Renderer {
public:
    TrailRenderer();

    const TrailSettings& settings() const { return settings_; }
    void SetSettings(TrailSettings settings);
    bool emitting() const { return emitting_; }
    // While not emitting, no points are added and the old ones fade out.
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    void Clear();
    // Recorded points (the ribbon's tip at the object comes on top).
    int positionCount() const { return int(count_); }

    Rect bounds() const override { return bounds_; }
    void Draw(DrawContext& context) override;
    void PrepareFrame() override;
    void OnDisable() override;

private:
    struct Point {
        Vector2 position;
        double time;
    };
    Point& At(uint32_t i) { return ring_[(head_ + i) % ring_.size()]; }  // 0 = oldest
    // The ribbon's vertices: the recorded points, then the tip at the object.
    uint32_t vertexCount() const { return count_ + (hasTip_ ? 1 : 0); }
    Point Vertex(uint32_t i) { return i < count_ ? At(i) : Point{tip_, now_}; }

    TrailSettings settings_;
    std::vector<Point> ring_;
    std::vector<DrawVertex> scratch_;
    uint32_t head_ = 0, count_ = 0;
    double now_ = 0;
    Vector2 tip_;
    bool hasTip_ = false;
    bool emitting_ = true;
    Rect bounds_;
};

}  // namespace engine
