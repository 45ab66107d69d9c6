#pragma once
// StageCompleteScreen: the victory screen, shown by the run controller over the frozen run. It
// plays "Stage Complete", shows the run's statistics, and leaves for the main menu by Continue
// or, once its rewarded ad has been earned, by doubling the run's gold (stage_end_screen.h).

#include <functional>

#include "game/foundation/save/string_hash.h"
#include "game/ui/windows/stage_end_screen.h"

namespace Halcyon::UI {

class StageCompleteScreen : public StageEndScreen {
public:
    static constexpr std::int32_t STAGE_COMPLETE_HASH = Save::StringHash("Stage Complete");

    // Authored.
    engine::Ref<engine::ui::Button> button;  // continue

    void Show(std::function<void()> onFinish = {});
    void Awake() override;
};

StageCompleteScreen& BuildStageCompleteScreen(int sortingOrder);

}  // namespace Halcyon::UI
