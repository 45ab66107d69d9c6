#pragma once
// MainMenuScreenBehavior: the main menu's one screen, hosting the lobby and its windows. The
// lobby's buttons open a window in its place and the window's back button returns to the lobby.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Halcyon {
namespace Upgrades {
class UpgradesWindowBehavior;
}
namespace UI {

class CharactersWindowBehavior;
class CoinShopWindowBehavior;
class LobbyWindowBehavior;
class SettingsWindowBehavior;

class MainMenuScreenBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<LobbyWindowBehavior> lobbyWindow;
    engine::Ref<Upgrades::UpgradesWindowBehavior> upgradesWindow;
    engine::Ref<SettingsWindowBehavior> settingsWindow;
    engine::Ref<CharactersWindowBehavior> charactersWindow;
    engine::Ref<CoinShopWindowBehavior> coinShopWindow;

    void Start() override;

    void Show(std::function<void()> onFinish = {});
    void Hide(std::function<void()> onFinish = {});

    void ShowUpgrades();
    void HideUpgrades();
    void ShowSettings();
    void HideSettings();
    void ShowCharacters();
    void HideCharacters();
    void ShowCoinShop();
    void HideCoinShop();
};

}  // namespace UI
}  // namespace Halcyon
