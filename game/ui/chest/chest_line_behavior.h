#pragma once
// ChestLineBehavior: one reel of the chest window. Launched, it grows from nothing to its height
// after a start delay, then scrolls random icons of the candidates from its start mark to its end
// mark, one every abilitiesSpacing / abilitiesSpeed seconds, until its stop comes
// animationDuration after the launch: the icons vanish, a spark flashes for 0.2 s, the granted
// ability shows and "Chest Ability Popup" sounds at the reel's pitch. ForceFinish (the window's
// skip) brings the stop at once. Everything runs in real time: the game is frozen meanwhile.
// The icons come from a pool of images under the reel, made once when the reel is created.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon::Abilities {
class AbilityData;
}

namespace Halcyon::UI::Chest {

class ChestAbilityBehavior;

class ChestLineBehavior : public engine::Behaviour {
public:
    static constexpr int32_t CHEST_ABILITY_POPUP_HASH = Save::StringHash("Chest Ability Popup");
    static constexpr float kGrowDuration = 0.1f;   // real seconds
    static constexpr float kSparkDuration = 0.2f;  // real seconds
    static constexpr int kPoolSize = 10;

    // Authored.
    engine::Ref<engine::ui::RectTransform> lineRect;
    engine::Ref<engine::ui::Image> lineImage;
    engine::Ref<ChestAbilityBehavior> abilityPreview;
    engine::Ref<engine::GameObject> sparkObject;
    // Preview Line
    engine::Ref<engine::ui::RectTransform> lineStartPosition;
    engine::Ref<engine::ui::RectTransform> lineEndPositon;
    float abilitiesSpacing = 150;  // canvas units between consecutive icons
    float abilitiesSpeed = 1800;   // canvas units per second
    engine::Prefab abilityImageTemplate;  // one scrolling icon: an image

    void Launch(const std::vector<const Abilities::AbilityData*>& abilities, const Abilities::AbilityData& selectedAbility,
                float animationDuration, float startDelay, engine::Color color, float pitch);
    void ForceFinish();

    // Scrolling, or waiting to: the stop has not come yet.
    bool IsSpinning() const { return stopCoroutine.IsActive(); }
    int movingIconsCount() const;
    float lineHeight() const { return lineHeight_; }
    float abilityMoveDuration() const { return abilityMoveDuration_; }
    float abilitySpawnDelay() const { return abilitySpawnDelay_; }
    float pitch() const { return pitch_; }

    void Awake() override;

private:
    engine::Coroutine SpawnIcons();
    void SpawnIcon();
    void Stop();
    void StopMotion();

    std::unique_ptr<Pool::PoolComponent<engine::ui::Image>> abilityImagesPool;
    std::vector<engine::Sprite> abilityIcons;
    float lineHeight_ = 0;
    float abilityMoveDuration_ = 0;
    float abilitySpawnDelay_ = 0;
    engine::CoroutineHandle scrollCoroutine;
    std::vector<Easing::IEasingCoroutine> imageCoroutines;
    Easing::IEasingCoroutine stopCoroutine;
    Easing::IEasingCoroutine scaleCoroutine;
    Easing::IEasingCoroutine sparkCoroutine;
    float pitch_ = 1;
};

}  // namespace Halcyon::UI::Chest
