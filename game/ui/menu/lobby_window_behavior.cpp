/*
 * Builds the lobby's layout in code and keeps the stage panel in step with the stage record. An
 * arrow click writes a new id to the record, the record's change event calls InitStage, and that
 * redraws labels, preview, lock and arrows. The play, continue and decline handlers meet in the
 * same record, where IsPlaying marks a run that can be resumed. The button references have to be
 * set before Awake runs, and Start has to fetch the record before a click can use it.
 */
#include "game/ui/menu/lobby_window_behavior.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_data.h"
#include "game/flow/stage_save.h"
#include "game/ui/ui_kit.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/ui/common/window_transition.h"
#include "engine/ui/canvas_group.h"

namespace Halcyon::UI {
namespace {

// Switches the component's whole object, not just the component, and takes null so that a layout
// may leave the part out.
void ShowObject(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

constexpr float kContinueHideSeconds = 0.3f;

}  // namespace

// Each button is looked at once, so one assigned after Awake gets no handler.
void LobbyWindowBehavior::Awake() {
    if (playButton) clicks_.push_back(playButton->onClick.Subscribe([this] { OnPlayButtonClicked(); }));
    if (leftButton) clicks_.push_back(leftButton->onClick.Subscribe([this] { SelectNeighbour(-1); }));
    if (rightButton) clicks_.push_back(rightButton->onClick.Subscribe([this] { SelectNeighbour(+1); }));
    if (confirmButton) clicks_.push_back(confirmButton->onClick.Subscribe([this] { Continue(); }));
    if (cancelButton) clicks_.push_back(cancelButton->onClick.Subscribe([this] { Decline(); }));
}

// The subscription has to come first: the last line writes the selected id back unchanged just to
// raise the event that calls InitStage. Subscribed any later, the panel would stay blank until the
// next selection.
void LobbyWindowBehavior::Start() {
    save_ = Save::SaveManager::instance->GetSave(Save::Keys::Stage);
    selectionChanged_ = save_->onSelectedStageChanged.Subscribe([this](int id) { InitStage(id); });
    if (save_->IsPlaying && GameController::FirstTimeLoaded()) ShowContinueOffer();
    save_->SetSelectedStageId(save_->SelectedStageId());  // draws the panel through the event
}

void LobbyWindowBehavior::Init(std::function<void()> onUpgrades, std::function<void()> onSettings,
                               std::function<void()> onCharacters, std::function<void()> onCoinShop) {
    BindWindowButton(upgradesButton.get(), std::move(onUpgrades), windowClicks_);
    BindWindowButton(settingsButton.get(), std::move(onSettings), windowClicks_);
    BindWindowButton(charactersButton.get(), std::move(onCharacters), windowClicks_);
    BindWindowButton(coinShopButton.get(), std::move(onCoinShop), windowClicks_);
}

void LobbyWindowBehavior::BindWindowButton(engine::ui::Button* button, std::function<void()> action,
                                           std::vector<engine::Subscription>& clicks) {
    if (!button) return;
    // Whether there is an action is asked before the move into Subscribe below, because a
    // moved-from function no longer tells.
    button->SetInteractable(bool(action));
    if (auto* look = button->gameObject().GetComponent<engine::ui::Image>())
        look->SetSprite(engine::Sprite::Find(action ? "button" : "button_disabled"));
    if (action) clicks.push_back(button->onClick.Subscribe(std::move(action)));
}

void LobbyWindowBehavior::Open() { OpenWindow(gameObject()); }
void LobbyWindowBehavior::Close() { CloseWindow(gameObject()); }

void LobbyWindowBehavior::ShowContinueOffer() {
    ShowObject(continueBackgroundImage.get(), true);
    ShowObject(contituePopupRect.get(), true);
    if (continueMessage) {
        // The cast drops the fraction: 125.9 becomes 125 and shows as 02:05. From 100 minutes on
        // the minutes simply take more digits, 6000 giving 100:00, which still fits the buffer.
        int seconds = int(save_->Time);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
        // A saved id may lie past the end of the database, say 7 with five stages; GetStage is
        // then skipped for a general wording.
        std::string stage = stagesDatabase && save_->SelectedStageId() < stagesDatabase->StagesCount()
                                ? stagesDatabase->GetStage(save_->SelectedStageId()).DisplayName()
                                : "the last stage";
        continueMessage->SetText("Your " + stage + " run stopped at " + clock + ".\nPick it up where you left off?");
    }
}

// Labels and preview follow stageId, while lock and arrows read the selected id from the record,
// so the panel agrees with itself only when stageId is the selected stage.
void LobbyWindowBehavior::InitStage(int stageId) {
    if (!stagesDatabase || !save_) return;
    const StageData& stage = stagesDatabase->GetStage(stageId);
    if (stageLabel) stageLabel->SetText(stage.DisplayName());
    if (stageNumberLabel) stageNumberLabel->SetText("Stage " + std::to_string(stageId + 1));

    // The preview goes at once, not at the end of the frame, so two never show together.
    if (engine::GameObject* old = stagePreview_.get()) {
        // Destroy leaves the object usable until the end of the frame, which is why it can still
        // be switched off on the next line.
        engine::Object::Destroy(old);
        old->SetActive(false);
    }
    if (engine::Transform* parent = stageParent.get()) {
        engine::ActivationBatch batch;
        engine::ui::RectTransform& preview = engine::ui::CreateUiObject(stage.StagePreview(), parent->gameObject().GetComponent<engine::ui::RectTransform>());
        preview.SetAnchors({0, 0}, {1, 1});
        preview.SetSizeDelta({0, 0});
        auto& image = preview.gameObject().AddComponent<engine::ui::Image>();
        image.SetSprite(engine::Sprite::Find(stage.StagePreview()));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        preview.transform().SetAsFirstSibling();
        stagePreview_ = &preview.gameObject();
    }

    // The furthest stage reached is itself playable: with 2 reached, stage 2 gives 2 < 2 and is
    // open, stage 3 gives 2 < 3 and is locked. A locked stage can still be browsed to, just not
    // played.
    bool locked = save_->MaxReachedStageId() < save_->SelectedStageId();
    ShowObject(lockImage.get(), locked);
    if (playButton) {
        playButton->SetInteractable(!locked);
        if (auto* look = playButton->gameObject().GetComponent<engine::ui::Image>())
            look->SetSprite(locked ? playButtonDisabledSprite : playButtonEnabledSprite);
    }
    // Hiding the arrow at either end is what keeps the selection in range, since SelectNeighbour
    // adds its step without a check. With five stages, id 4 gives 5 != 5, so the right arrow goes.
    ShowObject(leftButton.get(), !save_->IsFirstStageSelected());
    ShowObject(rightButton.get(), stagesDatabase->StagesCount() != save_->SelectedStageId() + 1);
}

void LobbyWindowBehavior::SelectNeighbour(int step) {
    save_->SetSelectedStageId(save_->SelectedStageId() + step);
}

// A fresh run replaces an interrupted one. The record is written before LoadStage, so whatever
// reads it during the load already finds a new run at time zero.
void LobbyWindowBehavior::OnPlayButtonClicked() {
    save_->IsPlaying = true;
    save_->ResetStageData = true;
    save_->Time = 0;
    GameController::LoadStage();
}

// Unlike the play button this leaves IsPlaying, ResetStageData and Time as they are, so the stored
// run is still intact when ContinueRun takes over.
void LobbyWindowBehavior::Continue() { GameController::ContinueRun(); }

void LobbyWindowBehavior::Decline() {
    save_->IsPlaying = false;
    // The group sits on the popup's root, so one switch covers both answer buttons while the popup
    // slides away.
    if (auto* buttons = contituePopupRect ? contituePopupRect->gameObject().GetComponent<engine::ui::CanvasGroup>() : nullptr)
        buttons->SetInteractable(false);  // one answer per offer
    if (engine::ui::Image* dim = continueBackgroundImage.get()) {
        // The menu may be torn down before the fade ends, so the callback holds a Ref and tests
        // it; a captured raw pointer could dangle. Unscaled time keeps the fade moving whatever
        // the game's time scale is.
        engine::Ref<engine::GameObject> target(dim->gameObject());
        Easing::EasingExtensions::DoAlpha(*dim, 0, kContinueHideSeconds).SetUnscaledTime(true).SetOnFinish([target] {
            if (target) target->SetActive(false);
        });
    }
    if (engine::ui::RectTransform* popup = contituePopupRect.get()) {
        engine::Ref<engine::GameObject> target(popup->gameObject());
        Easing::EasingExtensions::DoAnchorPosition(*popup, {0, -2500}, kContinueHideSeconds)
            .SetEasing(Easing::EasingType::SineIn)
            .SetUnscaledTime(true)
            .SetOnFinish([target] {
                if (target) target->SetActive(false);
            });
    }
}

namespace {

// A window button: its icon on the left, its name beside it.
engine::ui::Button& WindowButton(const char* name, engine::ui::RectTransform& parent, const char* title,
                                 const char* icon, engine::Vector2 position, engine::Vector2 size) {
    engine::ui::Button& button = TextButton(name, parent, "", position, size);
    auto& rect = *button.GetComponent<engine::ui::RectTransform>();
    // For the lobby's 330 by 150 buttons the icon is 81 wide and starts at -147, which puts its
    // centre at -106.5. The label then runs from -54 to 147: centred at 46.5 and 201 wide.
    float iconSize = size.y * 0.54f;
    float iconLeft = -size.x / 2 + 18;
    AddImage(Rect("icon", rect, {iconLeft + iconSize / 2, 6}, {iconSize, iconSize}), icon).SetRaycastTarget(false);
    // The name is centred in the room right of the icon, so the longest ("Upgrades") keeps clear
    // of both the icon and the button's rim.
    float textLeft = iconLeft + iconSize + 12, textRight = size.x / 2 - 18;
    Label("Label", rect, title, 34, {(textLeft + textRight) / 2, 8}, {textRight - textLeft, size.y})
        .SetOutline(4, Palette::kInk);
    return button;
}

// The dim is made before the popup so that the popup lies over it. Both are left inactive until
// ShowContinueOffer turns them on.
void BuildContinuePopup(LobbyWindowBehavior& window, engine::ui::RectTransform& lobby) {
    engine::ui::RectTransform& dim = FullRect("continueBackground", lobby);
    window.continueBackgroundImage = &AddImage(dim, "white_square", engine::Color{0.03f, 0.04f, 0.08f, 0.72f});
    engine::ui::RectTransform& popup = Rect("continuePopup", lobby, {0, 40}, {900, 700});
    popup.gameObject().AddComponent<engine::ui::CanvasGroup>();
    window.contituePopupRect = &popup;
    AddImage(popup, "panel");
    Label("title", popup, "CONTINUE?", 80, {0, 240}, {800, 110}, Palette::kGold).SetOutline(6, Palette::kInk);
    window.continueMessage = &Label("continueMessage", popup, "", 46, {0, 60}, {780, 220}, Palette::kMist);
    window.confirmButton = &TextButton("confirmButton", popup, "CONTINUE", {0, -130}, {640, 160});
    window.cancelButton = &TextButton("cancelButton", popup, "NEW RUN", {0, -280}, {440, 110}, {}, "button_disabled");
    dim.gameObject().SetActive(false);
    popup.gameObject().SetActive(false);
}

}  // namespace

LobbyWindowBehavior& BuildLobbyWindow(engine::ui::RectTransform& canvas, const StagesDatabase& stages) {
    // Reference pixels of the 1080-wide canvas: a 700-wide card leaves 190 on each side for an
    // arrow of 140 with 20 to the card and 30 to the screen's edge.
    constexpr float kCardWidth = 700, kArrowSize = 140, kArrowGap = 20;
    // 350 + 20 + 70 = 440 from the centre, so an arrow's outer edge lies at 510 of the 540 units
    // to the screen's edge.
    constexpr float kArrowX = kCardWidth / 2 + kArrowGap + kArrowSize / 2;

    engine::ui::RectTransform& lobby = FullRect("lobbyWindow", canvas);
    auto& window = lobby.gameObject().AddComponent<LobbyWindowBehavior>();
    window.stagesDatabase = &stages;

    engine::ui::RectTransform& panel = Rect("stagePanel", lobby, {0, 110}, {kCardWidth, 900});
    AddImage(panel, "panel");
    engine::ui::RectTransform& glow = Rect("glow", panel, {0, 150}, {620, 620});
    AddImage(glow, "soft_glow", engine::Color{1, 0.85f, 0.55f, 0.35f}).SetRaycastTarget(false);
    engine::ui::RectTransform& stageParent = Rect("stageParent", panel, {0, 150}, {540, 540});
    engine::ui::RectTransform& lock = Rect("lockImage", panel, {0, 150}, {170, 190});
    window.lockImage = &AddImage(lock, "lock");
    window.stageParent = &stageParent.transform();
    window.stageLabel = &Label("stageLabel", panel, "", 56, {0, -210}, {kCardWidth - 40, 100}, engine::Color::white());
    window.stageLabel->SetWrapping(false);
    window.stageLabel->SetOutline(5, Palette::kInk);
    window.stageNumberLabel = &Label("stageNumberLabel", panel, "", 46, {0, -300}, {kCardWidth - 60, 70}, Palette::kMist);

    window.leftButton = &TextButton("leftButton", lobby, "", {-kArrowX, 260}, {kArrowSize, kArrowSize}, {}, "arrow");
    // Both arrows share one picture; the negative x scale mirrors it to point left.
    window.leftButton->transform().SetLocalScale({-1, 1, 1});
    window.rightButton = &TextButton("rightButton", lobby, "", {kArrowX, 260}, {kArrowSize, kArrowSize}, {}, "arrow");
    window.playButton = &TextButton("playButton", lobby, "PLAY", {0, -470}, {600, 190});
    window.playButtonEnabledSprite = engine::Sprite::Find("button");
    window.playButtonDisabledSprite = engine::Sprite::Find("button_disabled");

    // Three across above the ad banner's strip, each thumb-sized.
    constexpr float kRowY = -690, kRowWidth = 330, kRowHeight = 150;
    // Centres at -350, 0 and 350 with a width of 330 leave 20 between the buttons and 25 at each
    // edge of the canvas.
    window.upgradesButton = &WindowButton("upgradesButton", lobby, "Upgrades", "icon_upgrades", {-(kRowWidth + 20), kRowY}, {kRowWidth, kRowHeight});
    window.charactersButton = &WindowButton("charactersButton", lobby, "Heroes", "icon_characters", {0, kRowY}, {kRowWidth, kRowHeight});
    window.coinShopButton = &WindowButton("coinShopButton", lobby, "Shop", "icon_shop", {kRowWidth + 20, kRowY}, {kRowWidth, kRowHeight});
    window.settingsButton = &TextButton("settingsButton", lobby, "", {110, -90}, {140, 140}, {}, "button");
    // Measures the position from the canvas's top left corner instead of its centre: {110, -90} is
    // 110 in and 90 down, so the 140 square stands 40 from the left edge and 20 from the top.
    window.settingsButton->GetComponent<engine::ui::RectTransform>()->SetAnchors({0, 1}, {0, 1});
    AddImage(Rect("icon", *window.settingsButton->GetComponent<engine::ui::RectTransform>(), {0, 6}, {96, 96}), "icon_settings")
        .SetRaycastTarget(false);

    BuildContinuePopup(window, lobby);
    return window;
}

}  // namespace Halcyon::UI
