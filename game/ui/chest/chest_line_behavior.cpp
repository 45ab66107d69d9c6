/*
 * Runs one reel of a chest: the line grows from zero height, icons then stream along it from start
 * to end, and a timer stops it to reveal the chosen ability with a spark and a sound. Launch sets
 * up both the growing and the stop timer; the end of the growing starts the scroll coroutine. Stop
 * is reached either from that timer or early through ForceFinish. The icons passing by are picked
 * at random and have no bearing on the result, which is handed to Launch.
 */
#include "game/ui/chest/chest_line_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/abilities/ability_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/extensions/enumerable_extensions.h"
#include "game/ui/chest/chest_ability_behavior.h"

namespace Halcyon::UI::Chest {

using Easing::EasingExtensions::DoAnchorPosition;
using Easing::EasingExtensions::DoLocalScale;
using Easing::EasingExtensions::DoSizeDelta;
using Easing::EasingExtensions::StopIfExists;

void ChestLineBehavior::Awake() {
    if (lineRect && abilityImageTemplate)
        abilityImagesPool = std::make_unique<Pool::PoolComponent<engine::ui::Image>>(abilityImageTemplate, kPoolSize,
                                                                                      &lineRect->transform());
    // Remembered now because Launch flattens the line to zero height and needs this value to grow
    // it back.
    lineHeight_ = lineRect ? lineRect->sizeDelta().y : 0;
    float distance = lineStartPosition && lineEndPositon
                         ? (lineStartPosition->anchoredPosition() - lineEndPositon->anchoredPosition()).magnitude()
                         : 0;
    // Speed turns distances into times: at 1000 units a second, a path of 1500 takes 1.5 s and a
    // spacing of 200 means an icon every 0.2 s. A speed of zero gives zero instead of a division
    // by zero.
    abilityMoveDuration_ = abilitiesSpeed > 0 ? distance / abilitiesSpeed : 0;
    abilitySpawnDelay_ = abilitiesSpeed > 0 ? abilitiesSpacing / abilitiesSpeed : 0;
    imageCoroutines.reserve(size_t(kPoolSize) * 2);
}

void ChestLineBehavior::Launch(const std::vector<const Abilities::AbilityData*>& abilities,
                               const Abilities::AbilityData& selectedAbility, float animationDuration, float startDelay,
                               engine::Color color, float pitch) {
    gameObject().SetActive(true);
    StopMotion();  // a reel launched again starts clean
    // Without this, the timer of an earlier launch could stop the new spin too soon.
    StopIfExists(stopCoroutine);
    if (sparkObject) sparkObject->SetActive(false);
    pitch_ = pitch;
    if (lineImage) lineImage->SetColor(color);
    abilityIcons.clear();
    for (const Abilities::AbilityData* ability : abilities)
        if (ability) abilityIcons.push_back(engine::Sprite::Find(ability->Icon()));
    if (abilityPreview) {
        // The result is filled in and hidden up front, so Stop only has to show it.
        abilityPreview->Init(selectedAbility);
        abilityPreview->gameObject().SetActive(false);
    }
    StopIfExists(scaleCoroutine);
    if (lineRect) {
        float width = lineRect->sizeDelta().x;
        lineRect->SetSizeDelta({width, 0});
        engine::Ref<ChestLineBehavior> self(this);
        scaleCoroutine = DoSizeDelta(*lineRect, {width, lineHeight_}, kGrowDuration, startDelay)
                             .SetUnscaledTime(true)
                             .SetOnFinish([self] {
                                 // A stop that came first leaves the reel still.
                                 if (self && self->IsSpinning()) self->scrollCoroutine = self->StartCoroutine(self->SpawnIcons());
                             });
    }
    engine::Ref<ChestLineBehavior> self(this);
    // Counted from the launch itself, so the start delay and the growing are part of
    // animationDuration and leave less time for scrolling.
    stopCoroutine = Easing::EasingManager::DoAfter(
        animationDuration,
        [self] {
            if (self) self->Stop();
        },
        true);
}

// Has no end of its own; StopMotion ends it.
engine::Coroutine ChestLineBehavior::SpawnIcons() {
    for (;;) {
        SpawnIcon();
        // The fallback of 0.1 s keeps the loop from spawning without a pause when the speed or the
        // spacing is zero.
        co_await engine::WaitRealSeconds(abilitySpawnDelay_ > 0 ? abilitySpawnDelay_ : 0.1);
    }
}

void ChestLineBehavior::SpawnIcon() {
    if (!abilityImagesPool || !lineStartPosition || !lineEndPositon) return;
    // Finished tweens are dropped before each new one, so the list does not grow for as long as
    // the reel spins.
    std::erase_if(imageCoroutines, [](const Easing::IEasingCoroutine& c) { return !c.IsActive(); });
    engine::ui::Image* image = abilityImagesPool->GetEntity();
    if (!image) return;
    auto* rect = image->gameObject().GetComponent<engine::ui::RectTransform>();
    // Images are reused, so the place, rotation and scale left from the last run are reset.
    rect->SetAnchoredPosition(lineStartPosition->anchoredPosition());
    image->transform().SetLocalRotation(0);
    image->transform().SetLocalScale({1, 1, 1});
    image->SetSprite(Extensions::EnumerableExtensions::Random(abilityIcons, engine::Random::ui()));
    engine::Ref<engine::GameObject> icon(&image->gameObject());
    imageCoroutines.push_back(DoAnchorPosition(*rect, lineEndPositon->anchoredPosition(), abilityMoveDuration_)
                                  .SetUnscaledTime(true)
                                  .SetOnFinish([icon] {
                                      if (icon) icon->SetActive(false);
                                  }));
}

int ChestLineBehavior::movingIconsCount() const {
    return int(std::count_if(imageCoroutines.begin(), imageCoroutines.end(),
                             [](const Easing::IEasingCoroutine& c) { return c.IsActive(); }));
}

// The scroll and every icon on the reel end; what the reel shows stays.
void ChestLineBehavior::StopMotion() {
    // The scroll ends before the icons are cleared, so it cannot add another one afterwards.
    if (scrollCoroutine) StopCoroutine(scrollCoroutine);
    scrollCoroutine = {};
    for (const Easing::IEasingCoroutine& tween : imageCoroutines) StopIfExists(tween);
    imageCoroutines.clear();
    if (abilityImagesPool) abilityImagesPool->DisableAllEntities();
}

void ChestLineBehavior::Stop() {
    StopMotion();
    if (sparkObject) {
        engine::GameObject& spark = *sparkObject;
        spark.SetActive(true);
        spark.transform().SetLocalScale({0.5f, 0.5f, 1});
        DoLocalScale(spark.transform(), {1.4f, 1.4f, 1}, kSparkDuration).SetEasing(Easing::EasingType::QuadOut).SetUnscaledTime(true);
        // A hide still pending from an earlier stop would otherwise cut this spark short.
        StopIfExists(sparkCoroutine);
        engine::Ref<engine::GameObject> handle(&spark);
        sparkCoroutine = Easing::EasingManager::DoAfter(
            kSparkDuration,
            [handle] {
                if (handle) handle->SetActive(false);
            },
            true);
    }
    if (abilityPreview) abilityPreview->Show();
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(CHEST_ABILITY_POPUP_HASH, 1, pitch_);
}

// Skips to the result: the growing is cut off, so the full height has to be set by hand.
void ChestLineBehavior::ForceFinish() {
    StopIfExists(scaleCoroutine);
    if (lineRect) lineRect->SetSizeDelta({lineRect->sizeDelta().x, lineHeight_});
    // An inactive timer means there is no spin left to end, so a second call does not replay the
    // spark, the pop and the sound.
    if (!stopCoroutine.IsActive()) return;
    // The timer is cancelled first, so it cannot run Stop a second time later.
    stopCoroutine.Stop();
    Stop();
}

}  // namespace Halcyon::UI::Chest
