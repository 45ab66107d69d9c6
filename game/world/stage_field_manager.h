#pragma once
// StageFieldManager: the run's field. Init builds the field kind the stage names from its layout;
// every frame the field lays itself out around the camera, after the camera has followed its
// target, so the frame drawn next has ground everywhere it looks. ValidatePosition is the one test of
// whether something may stand at a point: on the field and, while a boss fence is raised, inside
// it (both are always asked). The player's position places the fallback spawn points of the
// one-column and one-row fields; the run controller gives the player with SetPlayer.
//
// Boss fences: a fence is made once per run and boss type from its template (CreateFence); a
// fight raises it with SpawnFence, which asks the field kind where the arena goes (resizing the fence on a field
// that limits the arena), and takes it down with RemoveFence. The fence in use is Fence(), and
// ValidatePosition is where the field asks it. While a fence stands, the player is kept inside
// it: should it stand outside (the fence raised beside it, a push), it is put back at the
// nearest point inside, once at the raise and then after every frame's movement.

#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/world/camera_manager.h"
#include "game/world/i_field_behavior.h"

namespace engine {
class PlayableDirector;
class Prefab;
class Transform;
}  // namespace engine

namespace Halcyon {

class BossFenceBehavior;
class PlayerBehavior;
namespace Bossfight {
enum class BossType : int32_t;
}
class StageData;

class StageFieldManager : public engine::Behaviour {
public:
    static engine::Ref<StageFieldManager> instance;

    // Builds the stage's field (director: the stage's timeline, whose boss clips name the fences).
    void Init(const StageData& stageData, engine::PlayableDirector& director);
    void SetPlayer(engine::Transform& player);
    // The player's position, or the camera's while no player was given.
    static engine::Vector2 PlayerPosition();

    // offset: the half-extent of the body placed; the fence uses it, the field ignores it.
    bool ValidatePosition(engine::Vector2 position, engine::Vector2 offset, bool withFence = true) const;
    engine::Vector2 GetRandomPositionOnBorder() const;
    bool IsPointOutsideFieldRight(engine::Vector2 point, float& distance) const;
    bool IsPointOutsideFieldLeft(engine::Vector2 point, float& distance) const;
    bool IsPointOutsideFieldTop(engine::Vector2 point, float& distance) const;
    bool IsPointOutsideFieldBottom(engine::Vector2 point, float& distance) const;

    // The fence in use, or null between fights.
    BossFenceBehavior* Fence() const;
    // A fence from its template, its object inactive and Init run; null (logged) for a template
    // without a BossFenceBehavior at its root.
    static BossFenceBehavior* CreateFence(const engine::Prefab& fenceTemplate);
    // Raises the fence for a fight asked to stand `offset` from the player: the field kind picks
    // the arena's centre, which is returned. A fence still standing is removed first.
    engine::Vector2 SpawnFence(BossFenceBehavior& fence, engine::Vector2 offset);
    // The same with the fence of that boss (its catalogue entry's template, made at Init for the
    // bosses of the timeline, else on first use). Without a fence to raise (no entry, a template
    // without a fence) the error names the boss and the arena is player + offset, unfenced.
    engine::Vector2 SpawnFence(Bossfight::BossType type, engine::Vector2 offset);
    // Takes the fence in use down; nothing between fights.
    void RemoveFence();

    IFieldBehavior* Field() const { return field.get(); }

    int executionOrder() const override { return CameraManager::kExecutionOrder + 1; }
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void KeepPlayerInsideFence();
    BossFenceBehavior* FenceOf(Bossfight::BossType type);

    std::map<Bossfight::BossType, engine::Ref<BossFenceBehavior>> fences;

    std::unique_ptr<IFieldBehavior> field;
    engine::Ref<BossFenceBehavior> fence;
    engine::Ref<engine::Transform> player;
    engine::Ref<PlayerBehavior> playerBehavior;  // its fence offset; absent for a stand-in walker
};

}  // namespace Halcyon
