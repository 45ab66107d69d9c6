#pragma once
// MainMenuScreenBehavior: the main menu's one screen, hosting the lobby and its windows. The
// lobby's buttons open a window in its place and the window's back button returns to the lobby.
// A window not built yet (characters, coin shop) leaves its lobby button greyed out.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Halcyon {
namespace Upgrades {
class UpgradesWindowBehavior;
}
namespace UI {

class LobbyWindowBehavior;
class SettingsWindowBehavior;

class MainMenuScreenBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<LobbyWindowBehavior> lobbyWindow;
    engine::Ref<Upgrades::UpgradesWindowBehavior> upgradesWindow;
    engine::Ref<SettingsWindowBehavior> settingsWindow;

    void Start() override;

    void Show(std::function<void()> onFinish = {});
    void Hide(std::function<void()> onFinish = {});

    void ShowUpgrades();
    void HideUpgrades();
    void ShowSettings();
    void HideSettings();
};

}  // namespace UI
}  // namespace Halcyon
