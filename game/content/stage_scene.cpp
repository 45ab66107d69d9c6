/*
 * Assembles the stage run: the world objects, the HUD canvas, the player and the managers, all
 * wired to one StageController. BuildGame reads the selected stage from the catalogues, creates
 * the parts in order of dependence (stick, game screen, player, camera) and passes references on
 * as they become available. The helpers above it each build one part and return the component that
 * others need. References are plain fields set after AddComponent, so they must be filled in
 * before the scene's creation steps run. Two file-level settings, the testing preset and
 * development fire, outlive a scene and are read at each build.
 */
#include "game/content/stage_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/abilities/ability_manager.h"
#include "game/abilities/projectiles/development_turret_behavior.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/content/stage_camera.h"
#include "game/enemies/enemies_spawner.h"
#include "game/ui/ui_kit.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/physics_layers.h"
#include "game/foundation/pool/pools_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/follow_player_behavior.h"
#include "game/world/healthbar_behavior.h"
#include "game/world/joystick_behavior.h"
#include "game/world/player_behavior.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"
#include "game/ui/windows/stage_complete_screen.h"
#include "game/ui/windows/stage_failed_screen.h"
#include "game/world/stage_field_manager.h"
#include "game/world/world_layers.h"
#include "game/services/cheats/cheat_panel.h"
#include "game/services/cheats/cheats.h"

namespace Halcyon::Content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using UI::AddImage, UI::Label, UI::Rect, UI::ScreenCanvas, UI::TextButton, UI::kAdBannerHeight;
namespace Palette = UI::Palette;

// The testing preset of development runs; empty in a shipped build.
std::shared_ptr<const PresetData> g_testingPreset;
// Read while the scene is built, so a change shows at the next build and not in a running stage.
bool g_developmentFire = false;
// At 0.12 seconds the turret fires about eight bolts a second.
constexpr float kDevelopmentFireCooldown = 0.12f;  // seconds: enough to hold a stage's first minutes

constexpr int kWarningCircles = 16;  // made in advance: a boss's ring of spikes announces each spike
// Damage numbers float under the HUD, so the top bar and the stick are never covered.
constexpr int kWorldTextCanvasOrder = 0, kHudCanvasOrder = 10, kChestCanvasOrder = 15, kEndScreenCanvasOrder = 20;

constexpr engine::Vector3 kHealthbarOffset = {0, 0.95f, 0};
constexpr float kHealthbarWidth = 0.8f, kHealthbarHeight = 0.12f;  // world units
// World sizes are divided by this to get a scale: a bar 0.8 units wide needs 0.8 / 0.25 = 3.2. A
// sprite of another size would need this number changed with it.
constexpr float kWhiteSquareUnits = 0.25f;                          // the sprite's side: 32 px at 128 per unit

// A null parent puts the object at the root of the scene, as the revive backdrop does. The sprite
// is looked up by name at once, so the atlas must be loaded by then.
engine::SpriteRenderer& Sprite(const std::string& name, const std::string& sprite, engine::Transform* parent,
                               engine::Color color = engine::Color::white(), int order = 0) {
    auto& renderer = GameObject::Create(name, parent).AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetColor(color);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Without a GameController, as when this scene is started without the main menu before it, stage 0
// is used. The result refers into the catalogue, not to a copy.
const StageData& SelectedStage() {
    int id = GameController::instance ? GameController::Stage().SelectedStageId() : 0;
    return Catalogues::Get().stages.GetStage(id);
}

// The bar that follows the player: a dark frame and a red fill uncovered from the left.
HealthbarBehavior& Healthbar() {
    GameObject& root = GameObject::Create("Player Healthbar");
    root.AddComponent<FollowPlayerBehavior>().offset = kHealthbarOffset;
    auto& bar = root.AddComponent<HealthbarBehavior>();
    engine::SpriteRenderer& frame = Sprite("Frame", "white_square", &root.transform(), Palette::kInk, 110);
    frame.transform().SetLocalScale({kHealthbarWidth / kWhiteSquareUnits, kHealthbarHeight / kWhiteSquareUnits, 1});
    // Taking 0.04 off both sizes leaves 0.02 units of the frame showing on each side of the fill:
    // 0.76 by 0.08 inside 0.8 by 0.12.
    float fillWidth = kHealthbarWidth - 0.04f, fillHeight = kHealthbarHeight - 0.04f;
    engine::SpriteRenderer& fill = Sprite("Fill", "white_square", &root.transform(), {0.89f, 0.22f, 0.2f, 1}, 111);
    fill.transform().SetLocalScale({fillWidth / kWhiteSquareUnits, fillHeight / kWhiteSquareUnits, 1});
    bar.fillImage = &fill;
    bar.backgroundImage = &frame;
    bar.maskTransform = &fill.transform();
    // These two describe the full bar and must agree with the scale set on the fill: 0.76 / 0.25 =
    // 3.04 for the scale, and half the width, 0.38, for the position. A centred sprite shrinks
    // towards its middle, so keeping its left edge still takes a shift along with the scale; at
    // half health that is scale 1.52 and a centre 0.19 left of the middle.
    bar.maskMaxScale = fillWidth / kWhiteSquareUnits;
    bar.maskMaxPosition = fillWidth / 2;
    return bar;
}

// The darkening backdrop of a defeat, over the whole view; hidden until the player dies.
engine::SpriteRenderer& ReviveBackground() {
    // A scale of 160 makes the square 40 units a side, against a view 10 units high. It starts
    // with alpha 0, so switching it on shows nothing until its colour is raised. Order 101 keeps
    // it under the healthbar's 110 and 111.
    engine::SpriteRenderer& backdrop = Sprite("Revive Background", "white_square", nullptr, {0.02f, 0.02f, 0.05f, 0}, 101);
    backdrop.transform().SetLocalScale({160, 160, 1});
    backdrop.gameObject().SetActive(false);
    return backdrop;
}

// Built in place rather than instantiated, so that the scene's references are in before the
// player's creation step runs with the rest of the scene.
PlayerBehavior& Player(JoystickBehavior& joystick) {
    GameObject& object = GameObject::Create(kPlayerTemplate);
    BuildPlayer(object);
    // BuildPlayer adds the PlayerBehavior, so the pointer is dereferenced unchecked; the call must
    // stay above this line.
    auto& player = *object.GetComponent<PlayerBehavior>();
    player.joystick = &joystick;
    player.healthbar = &Healthbar();
    player.reviveBackgroundSpriteRenderer = &ReviveBackground();
    return player;
}

// A development run's cheat panel, with the switch of the player's collider; without the panel,
// the invincibility the command line asked for (--dev-invincible) still holds.
void DevelopmentCheats(PlayerBehavior& player) {
    auto* collider = player.GetComponent<engine::Collider2D>();
    // The panel takes precedence: when it is built, the flag below is not looked at here, so the
    // collider gets one controller and not two.
    if (Cheats::Enabled()) return Cheats::BuildCheatPanel(collider);
    if (!Cheats::Cheat_PlayerInvincible::invincible) return;
    player.gameObject().AddComponent<Cheats::Cheat_PlayerInvincible>().col = collider;
}

// Fires from the player's centre, so it walks with the player.
void DevelopmentFire(PlayerBehavior& player) {
    // Hanging the turret under the centre point needs a player that BuildPlayer has already filled
    // in.
    GameObject& object = GameObject::Create("Development Turret", player.centerPoint.get());
    auto& turret = object.AddComponent<Abilities::DevelopmentTurretBehavior>();
    turret.projectileTemplate = Catalogues::Get().templates.Get(Abilities::kPlayerBoltTemplate);
    turret.cooldown = kDevelopmentFireCooldown;
}

// The floating stick: its touch area is the lower screen above the banner; the base waits at its
// authored place.
JoystickBehavior& Joystick(RectTransform& canvas) {
    RectTransform& area = Rect("joystick", canvas, {0, 0}, {0, 0});
    // Stretched over the full width and the lower 60 percent of the canvas. The size delta is
    // cleared first, which makes the area match its anchors, and the bottom edge is raised after
    // that; the other way round, clearing the size would undo the raised edge.
    area.SetAnchors({0, 0}, {1, 0.6f});
    area.SetSizeDelta({0, 0});
    area.SetOffsetMin({0, kAdBannerHeight});  // above the banner's strip
    // Alpha 0 hides the image but leaves it a raycast target, which is what lets an empty area
    // receive presses.
    AddImage(area, "white_square", engine::Color{1, 1, 1, 0});  // catches the presses
    RectTransform& base = Rect("background", area, {540, 420}, {340, 340}, {0, 0});
    RectTransform& handle = Rect("handle", base, {0, 0}, {150, 150});
    auto& stick = area.gameObject().AddComponent<JoystickBehavior>();
    stick.canvas = canvas.GetComponent<engine::ui::Canvas>();
    stick.backgroundImage = &AddImage(base, "joystick_base");
    stick.handleImage = &AddImage(handle, "joystick_handle");
    // Base and handle lie over the touch area and would take the presses meant for it, so both are
    // left out of raycasts.
    stick.backgroundImage->SetRaycastTarget(false);
    stick.handleImage->SetRaycastTarget(false);
    return stick;
}

}  // namespace

// Held until replaced, so the preset applies to every stage built from then on; an empty pointer
// turns it off.
void SetTestingPreset(std::shared_ptr<const PresetData> preset) { g_testingPreset = std::move(preset); }
void SetDevelopmentFire(bool on) { g_developmentFire = on; }

// Collision and sorting rules come first, before any object that relies on them. After that the
// order follows the references: the stick before the game screen and the player, the player before
// the camera and the field, and the controller once the managers it points to exist.
void BuildGame(engine::Scene&) {
    Layers::SetUpLayerCollisions();
    WorldLayers::SetUpSorting();
    GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
    const StageData& stage = SelectedStage();
    GameObject& director = GameObject::Create("Stage Director");
    auto& sequencer = director.AddComponent<engine::PlayableDirector>();
    // The warning circles' pool is handed to the constructor, so it is known from the start; its
    // template must already be registered in the catalogues.
    auto& pools = GameObject::Create("Pools").AddComponent<Pool::PoolsManager>(std::vector<Pool::PoolData>{
        {Bossfight::kWarningCirclePool, Catalogues::Get().templates.Get(Bossfight::kWarningCircleTemplate), kWarningCircles}});
    auto& spawner = GameObject::Create("Enemies Spawner").AddComponent<Enemy::EnemiesSpawner>();
    spawner.database = &Catalogues::Get().enemies;
    spawner.bossfights = &Catalogues::Get().bossfights;

    UI::WorldSpaceTextManager& worldText =
        UI::BuildWorldSpaceText(Catalogues::Get().templates.Get(UI::kTextIndicatorTemplate), kWorldTextCanvasOrder);
    RectTransform& canvas = ScreenCanvas("Game Canvas", kHudCanvasOrder);
    JoystickBehavior& joystick = Joystick(canvas);
    // Built after the stick, so what it adds to the canvas lies over the stick's wide touch area
    // and can still be pressed.
    UI::GameScreenBehavior& gameScreen = UI::BuildGameScreen(canvas, joystick, stage);
    PlayerBehavior& player = Player(joystick);
    if (g_developmentFire) DevelopmentFire(player);
    DevelopmentCheats(player);
    CameraManager& camera = BuildStageCamera(stage, player.transform());
    auto& experience = GameObject::Create("Experience Manager").AddComponent<ExperienceManager>();
    experience.experienceData = &Catalogues::Get().experience;
    experience.experienceUI = gameScreen.experienceUI;
    auto& drops = GameObject::Create("Drop Manager").AddComponent<Drop::DropManager>();
    drops.database = &Catalogues::Get().drops;
    drops.templates = &Catalogues::Get().templates;
    auto& field = GameObject::Create("Stage Field").AddComponent<StageFieldManager>();
    field.SetPlayer(player.transform());
    auto& abilities = GameObject::Create("Ability Manager").AddComponent<Abilities::AbilityManager>();
    abilities.abilitiesDatabase = &Catalogues::Get().abilities;
    abilities.abilitiesWindow = gameScreen.abilitiesPanel;

    // The controller is given its collaborators here rather than searching for them, so a new
    // manager needs both a field there and a line here.
    auto& controller = GameObject::Create("Stage Controller").AddComponent<StageController>();
    controller.database = &Catalogues::Get().stages;
    controller.director = &sequencer;
    controller.fieldManager = &field;
    controller.poolsManager = &pools;
    controller.enemiesSpawner = &spawner;
    controller.experienceManager = &experience;
    controller.dropManager = &drops;
    controller.abilityManager = &abilities;
    controller.worldSpaceTextManager = &worldText;
    controller.gameScreen = &gameScreen;
    // The spawner was made before the HUD, so its kill label can be set only now.
    spawner.enemiesDiedLabel = gameScreen.killsCounter;
    controller.cameraManager = &camera;
    controller.player = &player;
    controller.testingPreset = g_testingPreset;
    // Both end screens share order 20, above the chest window at 15 and the HUD at 10, so an open
    // chest cannot cover the result.
    controller.stageCompletedScreen = &UI::BuildStageCompleteScreen(kEndScreenCanvasOrder);
    controller.stageFailedScreen = &UI::BuildStageFailedScreen(kEndScreenCanvasOrder);
    abilities.chestWindow = &UI::Chest::BuildChestWindow(kChestCanvasOrder);
}

}  // namespace Halcyon::Content
