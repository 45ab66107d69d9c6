#pragma once
// AdsManager: the one way the game asks for advertisements. It forwards to the ad front
// (AdmobManager::instance) and turns a failed rewarded ad into a short message on screen:
//
//   AdsManager::ShowInterAd();                                       // end of a run, closing a window
//   AdsManager::ShowRewardedAd(RewardKeys::REVIVE, [](bool ok) {...});  // ok: the reward was earned
//
// A rewarded ad that cannot be shown calls back with false and shows "Sorry, We don't have any
// Ads right now." rising and fading over 2 s of real time (also while the game is paused). A
// rewarded ad closed before its reward was earned does not call back at all. Messages are drawn
// on "FloatingTextCanvas", in front of everything and kept across scene loads.

#include <functional>
#include <string>

class AdsManager {
public:
    static constexpr const char* kAdFailedMessage = "Sorry, We don't have any Ads right now.";

    static void ShowInterAd();
    // `rewardID` is for the caller's bookkeeping (RewardKeys); `action` may be empty.
    static void ShowRewardedAd(const std::string& rewardID, std::function<void(bool)> action);
    static void ShowAdFailedMessage(const std::string& message = kAdFailedMessage);
    // Writes the message to the log and shows it over the whole screen for 1.5 s.
    static void Log(const std::string& message);

private:
    static void ShowFloatingText(const std::string& message);
};
