#pragma once
// BossfightHealthbarBehavior: the boss's bar on the run screen. Init names the boss and fills the
// bar before the boss exists; SetBoss follows its health until it dies. The fill empties from the
// right: progress p hides (1 - p) of the mask's width behind its right inset. The fades run in
// game time, like the rest of the fight.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class CanvasGroup;
class RectMask2D;
class Text;
}  // namespace engine::ui

namespace Halcyon::Bossfight {
class BossfightData;
}
namespace Halcyon::Enemy {
class EnemyBehavior;
}

namespace Halcyon::UI {

class BossfightHealthbarBehavior : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.3f;

    // Authored.
    engine::Ref<engine::ui::RectMask2D> rectMask;
    engine::Ref<engine::ui::Text> bossNameLabel;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    Enemy::EnemyBehavior* Boss() const;
    // The entry of the fight shown since Init, or null before the first.
    const Bossfight::BossfightData* Data() const { return data_; }
    // The share of the bar drawn, 0 to 1.
    float Progress() const { return progress_; }

    void Init(const Bossfight::BossfightData& data);
    void Show();
    void Hide();
    void SetBoss(Enemy::EnemyBehavior& boss);

private:
    void SetProgress(float progress);
    void OnBossDied();

    engine::Ref<Enemy::EnemyBehavior> boss_;
    const Bossfight::BossfightData* data_ = nullptr;
    engine::Subscription healthChanged_, died_;
    Easing::IEasingCoroutine fade_;
    float progress_ = 1;
};

}  // namespace Halcyon::UI
