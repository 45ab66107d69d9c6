/*
 * Owns the run's field and its boss fences, and answers where things may stand. Init makes the
 * fences of the timeline's bosses and then the field; a fight raises one fence through SpawnFence,
 * and LateUpdate updates the field and pulls the player back inside. The fences map keeps the
 * fences made by boss type, while fence refers to the one standing now. Without a field, positions
 * are unrestricted and arenas are placed from the player.
 */
#include "game/world/stage_field_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/timeline/playable_director.h"
#include "game/bossfight/bossfight_data.h"
#include "game/content/catalogues.h"
#include "game/flow/stage_data.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/camera_manager.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_data.h"

namespace Halcyon {

using engine::Vector2;

engine::Ref<StageFieldManager> StageFieldManager::instance;

void StageFieldManager::Awake() { instance = this; }

void StageFieldManager::OnDestroy() {
    // Clears the pointer only if it is still this manager, so destroying an old one after a new
    // one has awoken leaves the new one registered.
    if (instance.get() == this) instance = {};
}

void StageFieldManager::Init(const StageData& stageData, engine::PlayableDirector& director) {
    // Makes the fences ahead of the fights. FenceOf keeps what it made, so a boss with two clips
    // still gets one fence.
    if (const engine::TimelineAsset* timeline = director.timeline())
        for (const auto& track : timeline->tracks)
            for (const engine::TimelineClip& clip : track->clips)
                if (auto* boss = dynamic_cast<const Timeline::Bossfight::Boss*>(clip.asset.get())) FenceOf(boss->bossType);
    // Returning here leaves field null, which the methods below allow for. The fences above are
    // already made and can still be raised.
    if (!stageData.fieldData) {
        // A stage record made by hand rather than read with the catalogue: no ground to lay.
        engine::Log::Error("StageFieldManager: stage \"" + stageData.DisplayName() + "\" has no field layout");
        return;
    }
    field = Catalogues::FieldKinds().Create(stageData.GetStageType());
    field->Init(stageData.GetStageFieldData());
}

void StageFieldManager::SetPlayer(engine::Transform& newPlayer) {
    player = newPlayer;
    // This may be null; the player is then kept inside with a zero offset.
    playerBehavior = newPlayer.GetComponent<PlayerBehavior>();
}

Vector2 StageFieldManager::PlayerPosition() {
    StageFieldManager* live = instance.get();
    engine::Transform* followed = live ? live->player.get() : nullptr;
    if (!followed) return CameraManager::Position();
    engine::Vector3 p = followed->position();
    return {p.x, p.y};
}

void StageFieldManager::LateUpdate() {
    if (field) field->Update();
    KeepPlayerInsideFence();
}

BossFenceBehavior* StageFieldManager::Fence() const { return fence.get(); }

BossFenceBehavior* StageFieldManager::CreateFence(const engine::Prefab& fenceTemplate) {
    engine::GameObject& object = fenceTemplate.Instantiate();
    auto* created = object.GetComponent<BossFenceBehavior>();
    if (!created) {
        engine::Log::Error("StageFieldManager: the fence template \"" + fenceTemplate.name() +
                           "\" has no BossFenceBehavior at its root");
        engine::Object::Destroy(&object);
        return nullptr;
    }
    // The object is switched off before Init, so a fence made ahead of its fight stays inactive.
    object.SetActive(false);
    created->Init();
    return created;
}

Vector2 StageFieldManager::SpawnFence(BossFenceBehavior& newFence, Vector2 offset) {
    // Must come before the field is asked. If the same fence is still standing, removing it later
    // would reset the size the field has just set for the new fight.
    RemoveFence();
    fence = newFence;
    // The field may resize the fence in this call, so it precedes the raise. Without a field, a
    // player at (3, 2) and an offset of (0, 4) put the centre at (3, 6).
    Vector2 center = field ? field->GetBossSpawnPosition(newFence, offset) : PlayerPosition() + offset;
    newFence.SpawnFence(center);
    KeepPlayerInsideFence();
    return center;
}

BossFenceBehavior* StageFieldManager::FenceOf(Bossfight::BossType type) {
    auto made = fences.find(type);
    // An entry whose fence no longer exists counts as not made, and a new fence replaces it below.
    if (made != fences.end() && made->second) return made->second.get();
    const Bossfight::BossfightData* data = Catalogues::IsLoaded() ? Catalogues::Get().bossfights.GetBossfight(type) : nullptr;
    if (!data) {
        engine::Log::Error("StageFieldManager: the boss " + Bossfight::NameOf(type) + " has no entry in data/bossfights.json");
        return nullptr;
    }
    BossFenceBehavior* created = CreateFence(Catalogues::Get().templates.Get(data->FenceTemplate()));
    // Only a success is stored, so a failed boss is tried, and logged, again on the next request.
    if (created) fences[type] = created;
    return created;
}

Vector2 StageFieldManager::SpawnFence(Bossfight::BossType type, Vector2 offset) {
    if (BossFenceBehavior* bossFence = FenceOf(type)) return SpawnFence(*bossFence, offset);
    // With no new fence to raise, the old one must still go, or it would confine the player during
    // this fight.
    RemoveFence();
    return PlayerPosition() + offset;
}

void StageFieldManager::RemoveFence() {
    if (BossFenceBehavior* inUse = fence.get()) inUse->RemoveFence();
    fence = {};
}

void StageFieldManager::KeepPlayerInsideFence() {
    BossFenceBehavior* inUse = fence.get();
    engine::Transform* walker = player.get();
    if (!inUse || !walker) return;
    PlayerBehavior* behavior = playerBehavior.get();
    Vector2 offset = behavior ? behavior->fenceOffset : Vector2{};
    engine::Vector3 at = walker->position();
    // The common case: a player already inside is not moved.
    if (inUse->ValidatePosition({at.x, at.y}, offset)) return;
    Vector2 inside = inUse->ClosestPointInside({at.x, at.y}, offset);
    // Only x and y change; the depth is kept. In a 10 x 6 box around the origin with offset (0.5,
    // 0.5), a player at (5, 0) is put back at (4.5, 0).
    walker->SetPosition({inside.x, inside.y, at.z});
}

bool StageFieldManager::ValidatePosition(Vector2 position, Vector2 offset, bool withFence) const {
    BossFenceBehavior* inUse = fence.get();
    // No standing fence, or withFence false, counts as inside, leaving the field alone to decide.
    bool insideFence = inUse && withFence ? inUse->ValidatePosition(position, offset) : true;
    bool onField = field ? field->ValidatePosition(position) : true;
    return insideFence && onField;
}

Vector2 StageFieldManager::GetRandomPositionOnBorder() const {
    return field ? field->GetRandomPositionOnBorder() : Vector2{};
}

bool StageFieldManager::IsPointOutsideFieldRight(Vector2 point, float& distance) const {
    // Without a field the distance passed is 0, as for a point exactly on the edge; the other
    // three sides do the same.
    return field ? field->IsPointOutsideRight(point, distance) : PointBeyondEdge(0, distance);
}
bool StageFieldManager::IsPointOutsideFieldLeft(Vector2 point, float& distance) const {
    return field ? field->IsPointOutsideLeft(point, distance) : PointBeyondEdge(0, distance);
}
bool StageFieldManager::IsPointOutsideFieldTop(Vector2 point, float& distance) const {
    return field ? field->IsPointOutsideTop(point, distance) : PointBeyondEdge(0, distance);
}
bool StageFieldManager::IsPointOutsideFieldBottom(Vector2 point, float& distance) const {
    return field ? field->IsPointOutsideBottom(point, distance) : PointBeyondEdge(0, distance);
}

}  // namespace Halcyon
