/*
 * Builds the main menu and the loading screen from code and registers them, together with the
 * stage run's BuildGame, under their scene names. The menu goes up in layers on one canvas: the
 * backdrop, then the lobby and the other windows, then the gold counter and the save warning.
 * Later siblings draw over earlier ones, so the order of the build calls is also the drawing
 * order. The screen behaviour at the canvas root holds the references to the windows, and the
 * small helpers above it make the scheduler, the camera and the counter.
 */
#include "game/content/scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/catalogues.h"
#include "game/content/services.h"
#include "game/content/stage_scene.h"
#include "game/ui/ui_kit.h"
#include "game/flow/currency_screen_indicator.h"
#include "game/flow/game_controller.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/services/cheats/cheat_panel.h"
#include "game/services/cheats/cheats.h"
#include "game/ui/characters/characters_window_behavior.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "game/ui/menu/lobby_window_behavior.h"
#include "game/ui/menu/main_menu_screen_behavior.h"
#include "game/ui/menu/settings_window_behavior.h"
#include "game/ui/upgrades/upgrades_window_behavior.h"
#include "game/ui/shop/coin_shop_window_behavior.h"
#include "game/ui/windows/loading_screen_behavior.h"
#include "game/ui/windows/save_warning/save_warning_window.h"

namespace Halcyon::Content {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using UI::AddImage, UI::FullRect, UI::Label, UI::Rect, UI::ScreenCanvas, UI::TextButton, UI::kAdBannerHeight;
namespace Palette = UI::Palette;

// Made anew for each scene that needs one; BuildGame creates its own in the same way.
void Scheduler() { engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>(); }

// The camera stands at z = -10, back from the sprites at z = 0, and half height 5 makes the view
// 10 world units high.
engine::Camera& MainCamera(engine::Color background) {
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    object.transform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(background);
    return camera;
}

// The bank's gold, top right.
RectTransform& GoldCounter(RectTransform& canvas) {
    // Room for six digits before the screen's edge: the coin shop sells packs of thousands.
    RectTransform& root = Rect("goldCounter", canvas, {-330, -90}, {10, 90}, {1, 1});
    engine::ui::Image& icon = AddImage(Rect("icon", root, {0, 0}, {84, 84}), "coin");
    engine::ui::Text& amount = Label("label", root, "0", 64, {162, 0}, {200, 90}, Palette::kGold,
                                     engine::ui::TextAnchor::MiddleLeft);
    amount.SetOutline(5, Palette::kInk);
    // The counter finds its currency by the id "gold" and writes into the icon and label made
    // above, so both must exist before it is wired.
    auto& counter = root.gameObject().AddComponent<Currency::CurrencyScreenIncicatorBehavior>();
    counter.currencyID = "gold";
    counter.icon = &icon;
    counter.label = &amount;
    counter.isPunch = true;
    return root;
}

void BuildMainMenu(engine::Scene&) {
    BuildServices();
    Scheduler();
    MainCamera(Palette::kNight);
    RectTransform& canvas = ScreenCanvas("Main Menu Canvas");
    // Added first so that it lies behind everything else, and taken out of raycasts so that a
    // full-screen image does not swallow presses.
    AddImage(FullRect("background", canvas), "white_square", Palette::kNight).SetRaycastTarget(false);
    UI::LobbyWindowBehavior& lobby = UI::BuildLobbyWindow(canvas, Catalogues::Get().stages);
    // The game's name heads the lobby and leaves with it: a window's panel has the screen's top
    // to itself, also on a landscape screen where it reaches up there.
    engine::ui::Text& title =
        Label("title", *lobby.GetComponent<RectTransform>(), "HALCYON", 130, {0, -230}, {1000, 170}, Palette::kGold);
    title.SetOutline(8, Palette::kInk);
    // Pinned to the middle of the top edge, so the offset of -230 counts down from the top
    // whatever the screen's height.
    title.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    title.transform().SetAsFirstSibling();  // under the continue offer's dimming
    auto& screen = canvas.gameObject().AddComponent<UI::MainMenuScreenBehavior>();
    screen.lobbyWindow = &lobby;
    screen.upgradesWindow = &Upgrades::BuildUpgradesWindow(canvas, Catalogues::Get().upgrades);
    screen.settingsWindow = &UI::BuildSettingsWindow(canvas);
    screen.charactersWindow = &UI::BuildCharactersWindow(canvas, Catalogues::Get().characters);
    UI::CoinShopWindowBehavior& coinShop = UI::BuildCoinShopWindow(canvas, Catalogues::Get().coinShop);
    screen.coinShopWindow = &coinShop;
    // The shop is built before the counter, to keep the counter on top, so its end object can only
    // be filled in here.
    coinShop.endObject = GoldCounter(canvas).transform();  // over the windows, which spend it
    canvas.gameObject().AddComponent<UI::MenuNavigationBehavior>();
    UI::BuildSaveWarningWindow(canvas);
    // The menu has no player, so there is no collider to hand to the panel.
    if (Cheats::Enabled()) Cheats::BuildCheatPanel(nullptr);
}

// Sorting order 100 keeps it above the stage's canvases, whose highest order is 20.
void BuildLoadingScreen(engine::Scene&) { UI::BuildLoadingScreen(ScreenCanvas("Loading Screen Canvas", 100)); }

}  // namespace

// This hands over functions and builds nothing, so it may run before the catalogues are read; the
// builders are what need them.
void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kMainMenuScene, BuildMainMenu);
    scenes.RegisterScene(kLoadingScreenScene, BuildLoadingScreen);
    scenes.RegisterScene(kGameScene, BuildGame);
}

}  // namespace Halcyon::Content
