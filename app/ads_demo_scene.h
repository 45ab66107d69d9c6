#pragma once
// "Ads Demo": the process-wide services over a bare screen with one button per ad request the
// game makes, for trying the house ads (and every --ads mode) by hand or from a script before
// the screens that ask for them exist. The answer of the last rewarded ad shows in rewardResult.
//   halcyon --headless --scene "Ads Demo" --script try_ads.txt
//   (click showRewardedButton, wait 6, click adCloseButton, expect-text rewardResult "Reward earned")

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kAdsDemoScene = "Ads Demo";
void RegisterAdsDemoScene(engine::SceneManager& scenes);
}  // namespace app
