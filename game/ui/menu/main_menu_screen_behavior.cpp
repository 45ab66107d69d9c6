/*
 * Switches between the lobby and four windows. Start hands the lobby an action for each window and
 * hands each window the action that leads back, so the windows need not know one another. Each
 * Show method closes the lobby before opening its window and each Hide method does the reverse,
 * which keeps one of them open at a time.
 */
#include "game/ui/menu/main_menu_screen_behavior.h"

#include "engine/core/game_object.h"
#include "game/ui/characters/characters_window_behavior.h"
#include "game/ui/menu/lobby_window_behavior.h"
#include "game/ui/menu/settings_window_behavior.h"
#include "game/ui/shop/coin_shop_window_behavior.h"
#include "game/ui/upgrades/upgrades_window_behavior.h"

namespace Halcyon::UI {

void MainMenuScreenBehavior::Start() {
    // The kit's buttons play the click; showing and hiding only swap the windows.
    if (lobbyWindow)
        lobbyWindow->Init([this] { ShowUpgrades(); }, [this] { ShowSettings(); }, [this] { ShowCharacters(); },
                          [this] { ShowCoinShop(); });
    // A window that is not set is skipped here; the others are still wired.
    if (upgradesWindow) upgradesWindow->Init([this] { HideUpgrades(); });
    if (settingsWindow) settingsWindow->Init([this] { HideSettings(); });
    if (charactersWindow) charactersWindow->Init([this] { HideCharacters(); });
    if (coinShopWindow) coinShopWindow->Init([this] { HideCoinShop(); });
}

// There is no transition: the callback, if given, runs before this returns, when the screen is
// already active. Hide works the same way.
void MainMenuScreenBehavior::Show(std::function<void()> onFinish) {
    gameObject().SetActive(true);
    if (onFinish) onFinish();
}

void MainMenuScreenBehavior::Hide(std::function<void()> onFinish) {
    gameObject().SetActive(false);
    if (onFinish) onFinish();
}

void MainMenuScreenBehavior::ShowUpgrades() {
    lobbyWindow->Close();
    upgradesWindow->Open();
}

void MainMenuScreenBehavior::HideUpgrades() {
    upgradesWindow->Close();
    lobbyWindow->Open();
}

void MainMenuScreenBehavior::ShowSettings() {
    lobbyWindow->Close();
    settingsWindow->Open();
}

void MainMenuScreenBehavior::HideSettings() {
    settingsWindow->Close();
    lobbyWindow->Open();
}

void MainMenuScreenBehavior::ShowCharacters() {
    lobbyWindow->Close();
    charactersWindow->Open();
}

void MainMenuScreenBehavior::HideCharacters() {
    charactersWindow->Close();
    lobbyWindow->Open();
}

void MainMenuScreenBehavior::ShowCoinShop() {
    lobbyWindow->Close();
    coinShopWindow->Open();
}

void MainMenuScreenBehavior::HideCoinShop() {
    coinShopWindow->Close();
    lobbyWindow->Open();
}

}  // namespace Halcyon::UI
