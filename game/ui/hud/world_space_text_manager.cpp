#include "game/ui/hud/world_space_text_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/pool/pool_component.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/ui_kit.h"
#include "game/world/camera_manager.h"

namespace Halcyon::UI {
namespace {

constexpr int kNeighbours = 6;       // the numbers shown last that a new one keeps off
constexpr int kPasses = 3;           // a move off one neighbour may land on another: looked at again
constexpr float kGap = 0.3f;         // lines of clear space between two numbers side by side
constexpr float kLift = 1.0f / 3;    // lines between the baselines of two numbers side by side

std::optional<engine::Vector2> ViewportPoint(engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vector3 v = camera->WorldToViewportPoint({world.x, world.y, 0});
    return engine::Vector2{v.x, v.y};
}

}  // namespace

WorldSpaceTextManager::WorldSpaceTextManager() = default;
WorldSpaceTextManager::~WorldSpaceTextManager() = default;

int WorldSpaceTextManager::executionOrder() const { return CameraManager::kExecutionOrder + 1; }

void WorldSpaceTextManager::Start() {
    if (!indicatorsPool_) CreatePool();
}

void WorldSpaceTextManager::CreatePool() {
    if (!textIndicatorTemplate) {
        engine::Log::Error("World space text manager '" + gameObject().name() + "' has no number template");
        return;
    }
    engine::Transform* parent = canvasRect ? &canvasRect->transform() : nullptr;
    indicatorsPool_ = std::make_unique<Pool::PoolComponent<TextIndicatorBehavior>>(textIndicatorTemplate, kPoolSize, parent);
    ring_.resize(kPoolSize);
    // Every number is made of these: in the atlas now, the first 7 of a fight rasterises nothing.
    if (TextIndicatorBehavior* sample = indicatorsPool_->GetEntity()) {
        if (sample->textComponent) sample->textComponent->PrepareGlyphs("0123456789");
        sample->gameObject().SetActive(false);
    }
}

void WorldSpaceTextManager::SpawnText(engine::Vector2 worldPos, std::string text) {
    if (!indicatorsPool_) CreatePool();  // a hit before the manager's first frame
    std::optional<engine::Vector2> at = ViewportPoint(worldPos);
    if (!indicatorsPool_ || !at) return;
    TextIndicatorBehavior* indicator = indicatorsPool_->GetEntity();
    if (!indicator) return;
    indicator->SetText(std::move(text));
    indicator->SetAnchors(*at);
    indicator->SetPosition({0, 0});
    IndicatorData data{indicator, engine::Time::time(), {0, 0}, worldPos, indicator->Extent()};
    data.startPosition = OffNeighbours(data);
    Place(data, data.spawnTime);  // drawn in shape even when spawned after this frame's pass
    Enqueue(data);
}

void WorldSpaceTextManager::Enqueue(IndicatorData data) {
    if (size_t(count_) == ring_.size()) {  // more live than the pool held: grow, oldest first
        // The live entries may wrap around the end, so they are copied in queue order and head_
        // returns to 0. With 500 slots and head_ at 3, live(0) is slot 3 and live(499) is slot 2.
        // The max gives a ring that is still empty its first size.
        std::vector<IndicatorData> grown(std::max<size_t>(ring_.size() * 2, kPoolSize));
        for (int i = 0; i < count_; ++i) grown[size_t(i)] = live(i);
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + size_t(count_)) % ring_.size()] = std::move(data);
    ++count_;
}

void WorldSpaceTextManager::ExpireOldest(double now) {
    while (count_ > 0) {
        IndicatorData& oldest = ring_[head_];
        // The first number still alive ends the scan, since those behind it were spawned at the
        // same time or later.
        if (!(now > oldest.spawnTime + double(duration))) return;
        if (TextIndicatorBehavior* indicator = oldest.indicator.get()) indicator->gameObject().SetActive(false);
        oldest.indicator = nullptr;
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
}

float WorldSpaceTextManager::LifeFraction(const IndicatorData& data, double now) const {
    return duration > 0 ? float((now - data.spawnTime) / double(duration)) : 1.0f;
}

engine::Vector2 WorldSpaceTextManager::CanvasPoint(const IndicatorData& data, double now) const {
    engine::Vector2 anchor;
    std::optional<engine::Vector2> at = ViewportPoint(data.worldPosition);
    if (canvasRect && at) anchor = {at->x * canvasRect->rect().width, at->y * canvasRect->rect().height};
    return anchor + data.startPosition + engine::Vector2{0, positionCurve.Evaluate(LifeFraction(data, now)) * maxY};
}

// Compared at full size, where the pop of the scale curve settles.
engine::Vector2 WorldSpaceTextManager::OffNeighbours(const IndicatorData& data) const {
    engine::Vector2 here = CanvasPoint(data, data.spawnTime), offset;
    float line = data.extent.y * maxScale;
    int first = std::max(0, count_ - kNeighbours);
    for (int pass = 0; pass < kPasses; ++pass) {
        bool moved = false;
        for (int i = count_ - 1; i >= first; --i) {
            const IndicatorData& other = live(i);
            engine::Vector2 d = here + offset - CanvasPoint(other, data.spawnTime);
            float apart = (data.extent.x + other.extent.x) * maxScale / 2 + kGap * line;
            if (std::fabs(d.x) >= apart || std::fabs(d.y) >= line) continue;
            offset.x += (d.x >= 0 ? apart : -apart) - d.x;
            if (std::fabs(d.y) < kLift * line) offset.y += (d.y >= 0 ? kLift * line : -kLift * line) - d.y;
            moved = true;
        }
        if (!moved) break;
    }
    return offset;
}

void WorldSpaceTextManager::Place(IndicatorData& data, double now) const {
    TextIndicatorBehavior* indicator = data.indicator.get();
    if (!indicator) return;
    float p = LifeFraction(data, now);
    indicator->SetPosition(data.startPosition + engine::Vector2{0, positionCurve.Evaluate(p) * maxY});
    indicator->SetScale(scaleCurve.Evaluate(p) * maxScale);
    if (std::optional<engine::Vector2> at = ViewportPoint(data.worldPosition)) indicator->SetAnchors(*at);
}

void WorldSpaceTextManager::LateUpdate() {
    double now = engine::Time::time();
    ExpireOldest(now);
    for (int i = 0; i < count_; ++i) Place(ring_[(head_ + size_t(i)) % ring_.size()], now);
}

WorldSpaceTextManager& BuildWorldSpaceText(engine::Prefab numberTemplate, int sortingOrder) {
    engine::ui::RectTransform& canvas = ScreenCanvas("World Space Text Canvas", sortingOrder);
    auto& manager = canvas.gameObject().AddComponent<WorldSpaceTextManager>();
    // CreatePool reads the canvas and the template, so both are set before the first Start or
    // SpawnText.
    manager.canvasRect = &canvas;
    manager.textIndicatorTemplate = std::move(numberTemplate);
    // A pop past full size in the first fifth of the life, then settling a little smaller.
    manager.scaleCurve = engine::AnimationCurve({{0, 0.55f, 0, 6}, {0.18f, 1.15f, 0, 0}, {0.4f, 1, 0, 0}, {1, 0.8f, -0.4f, 0}});
    // A quick rise that slows to a stop.
    manager.positionCurve = engine::AnimationCurve({{0, 0, 2.5f, 2.5f}, {1, 1, 0, 0}});
    manager.maxScale = 1;
    manager.maxY = 70;
    manager.duration = 0.6f;
    return manager;
}

}  // namespace Halcyon::UI
