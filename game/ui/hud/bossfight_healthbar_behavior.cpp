/*
 * Init resets the bar for a fight, and SetBoss then feeds it from the boss's health events. Each
 * change passes through SetProgress, which turns a health share into mask padding. Show and Hide
 * share one fade handle, so the later call replaces the earlier fade.
 */
#include "game/ui/hud/bossfight_healthbar_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bossfight/bossfight_data.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/easing/easing_extensions.h"

namespace Halcyon::UI {

using Easing::EasingExtensions::DoAlpha;
using Easing::EasingExtensions::StopIfExists;

Enemy::EnemyBehavior* BossfightHealthbarBehavior::Boss() const { return boss_.get(); }

void BossfightHealthbarBehavior::Init(const Bossfight::BossfightData& data) {
    // Only the address is kept, so the entry must outlive its use through Data().
    data_ = &data;
    boss_ = {};
    if (bossNameLabel) bossNameLabel->SetText(data.DisplayName());
    SetProgress(1);
}

void BossfightHealthbarBehavior::Show() {
    gameObject().SetActive(true);
    if (!canvasGroup) return;
    // A Hide still fading would otherwise deactivate the bar once it finished.
    StopIfExists(fade_);
    canvasGroup->SetAlpha(0);
    fade_ = DoAlpha(*canvasGroup, 1, kFadeDuration);
}

void BossfightHealthbarBehavior::Hide() {
    // Without a group there is nothing to fade, so the bar disappears at once.
    if (!canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    StopIfExists(fade_);
    engine::Ref<engine::GameObject> bar = &gameObject();  // the fade may outlive the bar at a scene's end
    fade_ = DoAlpha(*canvasGroup, 0, kFadeDuration).SetOnFinish([bar] {
        if (bar) bar->SetActive(false);
    });
}

void BossfightHealthbarBehavior::SetBoss(Enemy::EnemyBehavior& boss) {
    boss_ = &boss;
    // A maximum of zero counts as an empty bar, which avoids the division.
    healthChanged_ = boss.onHealthChanged.Subscribe([this](float hp, float maxHP) { SetProgress(maxHP > 0 ? hp / maxHP : 0); });
    died_ = boss.onEnemyDied.Subscribe([this](Enemy::EnemyBehavior&) { OnBossDied(); });
}

void BossfightHealthbarBehavior::OnBossDied() {
    // After this, later health events from the boss no longer move the bar.
    healthChanged_.End();
    died_.End();
}

void BossfightHealthbarBehavior::SetProgress(float progress) {
    // A final hit can take health below zero; the clamp keeps the padding within the mask's width.
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    if (!rectMask) return;
    engine::ui::Padding padding = rectMask->padding();
    // At progress 0.25 a mask 400 wide gets a right inset of 300, leaving 100 visible.
    padding.right = (1 - progress_) * rectMask->GetComponent<engine::ui::RectTransform>()->rect().width;
    rectMask->SetPadding(padding);
}

}  // namespace Halcyon::UI
