/*
 * Builds and drives a scrollless list of character rows and the window that holds them. The window
 * is laid out closed and without rows; opening it creates them from the catalogue, and each row
 * then reads its state from the save records fetched in its Init. A tap changes only those
 * records, and the rows redraw through the records' change events, so selecting one row also
 * refreshes the row that was selected before. A gold change touches just the button, while a
 * selection change redraws the whole row apart from its cover.
 */
#include "game/ui/characters/characters_window_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/currency_save.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/number_text.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/common/window_transition.h"
#include "game/ui/ui_kit.h"
#include "game/world/character_data.h"
#include "game/world/characters_save.h"

namespace Halcyon::UI {
namespace {

using engine::ui::RectTransform;

// The pitch is the height plus a gap of 20, so rows never touch. Five pitches (1230) make the
// height of the items area.
constexpr float kRowWidth = 960, kRowHeight = 226, kRowPitch = 246;

// Takes a component rather than an object so that an unset reference can be passed straight in;
// null is ignored.
void ShowObject(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// One character: its look on the left, name and stats, and the buy-or-select button.
CharacterItemBehavior& BuildCharacterRow(RectTransform& parent, int index) {
    // Anchored to the top centre of the parent, so rows are stacked downwards: row 0 is placed at
    // y = -113 and row 1 at -359.
    RectTransform& row = Rect("character" + std::to_string(index), parent, {0, 0}, {kRowWidth, kRowHeight}, {0.5f, 1});
    row.SetAnchoredPosition({0, -kRowHeight / 2 - kRowPitch * float(index)});
    AddImage(row, "panel");
    auto& item = row.gameObject().AddComponent<CharacterItemBehavior>();

    // The glow and the portrait give up raycasts, as they are decoration and must not catch taps.
    AddImage(Rect("glow", row, {-365, 0}, {240, 240}), "soft_glow", engine::Color{1, 0.8f, 0.5f, 0.3f}).SetRaycastTarget(false);
    item.iconImage = &AddImage(Rect("icon", row, {-365, 0}, {170, 190}), "white_square");
    item.iconImage->SetPreserveAspect(true);
    item.iconImage->SetRaycastTarget(false);

    constexpr float kTextLeft = -250;
    item.titleLabel = &Label("title", row, "", 58, {kTextLeft + 200, 48}, {400, 76}, Palette::kGold, engine::ui::TextAnchor::MiddleLeft);
    item.titleLabel->SetOutline(4, Palette::kInk);
    // The stats keep clear of the button even with two decimals ("DMG 1.15").
    Label("hpCaption", row, "HP", 36, {-230, -40}, {60, 50}, Palette::kMist, engine::ui::TextAnchor::MiddleLeft);
    item.hpText = &Label("hpText", row, "", 46, {-115, -40}, {140, 60}, engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);
    Label("damageCaption", row, "DMG", 36, {-30, -40}, {90, 50}, Palette::kMist, engine::ui::TextAnchor::MiddleLeft);
    // Centred at 90 and 110 wide, this box ends at x = 145, while the button begins at 322 - 145 =
    // 177. Widening either one eats into that gap of 32.
    item.damageText = &Label("damageText", row, "", 46, {90, -40}, {110, 60}, engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);

    engine::ui::Button& button = TextButton("characterButton" + std::to_string(index), row, "", {322, 0}, {290, 150});
    item.upgradeButton = &button;
    RectTransform& buttonRect = *button.GetComponent<RectTransform>();
    item.buttonText = &Label("buttonText", buttonRect, "", 46, {0, 4}, {280, 120});
    item.buttonText->SetOutline(4, Palette::kInk);
    // The price and the button's caption share the same spot on the button; RedrawButton shows one
    // and hides the other.
    RectTransform& cost = Rect("costLabel", buttonRect, {0, 4}, {10, 90});
    auto& costIcon = AddImage(Rect("icon", cost, {-70, 0}, {66, 66}), "coin");
    costIcon.SetRaycastTarget(false);
    engine::ui::Text& costText = Label("label", cost, "0", 54, {40, 0}, {200, 90}, engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);
    costText.SetOutline(4, Palette::kInk);
    auto& costLabel = cost.gameObject().AddComponent<ScalingLabelBehavior>();
    costLabel.label = costText;
    costLabel.icon = costIcon;
    costLabel.aligment = AligmentType::Center;
    item.costLabel = costLabel;
    item.enabledButtonSprite = engine::Sprite::Find("button");
    item.disabledButtonSprite = engine::Sprite::Find("button_disabled");
    item.selectedButtonSprite = engine::Sprite::Find("button_selected");

    // Over the whole row, taking its taps, until the stage that unlocks it is won.
    RectTransform& cover = FullRect("cover", row);
    AddImage(cover, "panel", engine::Color{0.35f, 0.38f, 0.5f, 1});
    AddImage(Rect("lock", cover, {-365, 0}, {110, 124}), "lock").SetRaycastTarget(false);
    item.coverText = &Label("coverText", cover, "", 50, {80, 0}, {700, 80}, engine::Color::white());
    item.coverText->SetOutline(4, Palette::kInk);
    item.cover = cover.gameObject();
    return item;
}

}  // namespace

// --- a character's row ----------------------------------------------------------------------

void CharacterItemBehavior::Start() {
    // The tap is hooked up here and not in Init, so calling Init again does not add a second
    // purchase handler.
    if (upgradeButton) subscriptions_.push_back(upgradeButton->onClick.Subscribe([this] { Select(); }));
}

// Binds the row to a character and draws it. It needs SaveManager::instance to exist, and it keeps
// a pointer to the data, so the record must outlive the row.
void CharacterItemBehavior::Init(int id, const CharacterData& data) {
    Save::SaveManager& saves = *Save::SaveManager::instance;
    stageSave_ = saves.GetSave(Save::Keys::Stage);
    // The characters record doubles as the "already subscribed" mark: a repeated Init rebinds the
    // row without subscribing twice.
    if (!charactersSave_) {
        charactersSave_ = saves.GetSave(Save::Keys::Characters);
        subscriptions_.push_back(charactersSave_->onSelectedCharacterChanged.Subscribe([this] { Redraw(); }));
        gold_ = saves.GetSave(Save::Keys::Gold);
        subscriptions_.push_back(gold_->onGoldAmountChanged.Subscribe([this](int) { RedrawButton(); }));
    }
    // Both fields must be set before the drawing below, which reads them without checking.
    data_ = &data;
    characterId_ = id;
    Redraw();
    SetCover();
}

void CharacterItemBehavior::Redraw() {
    if (titleLabel) titleLabel->SetText(data_->Name());
    if (iconImage) iconImage->SetSprite(engine::Sprite::Find(data_->Icon()));
    if (hpText) hpText->SetText(NumberText(data_->BaseHP()));
    if (damageText) damageText->SetText(NumberText(data_->BaseDamage()));
    RedrawButton();
}

// Three looks come out of this: selected (not tappable), bought (tappable, "SELECT"), and for
// sale, where the price is shown and the button works only with enough gold.
void CharacterItemBehavior::RedrawButton() {
    if (!upgradeButton) return;
    auto* look = upgradeButton->gameObject().GetComponent<engine::ui::Image>();
    // A fresh block on each redraw brings back the default tints, so the white set for a selected
    // character does not linger once another is chosen.
    engine::ui::ColorBlock colors;
    bool bought = charactersSave_->HasCharacterBeenBought(characterId_);
    ShowObject(costLabel.get(), !bought);
    ShowObject(buttonText.get(), bought);
    if (bought) {
        bool selected = charactersSave_->SelectedCharacterId() == characterId_;
        upgradeButton->SetInteractable(!selected);
        if (buttonText) buttonText->SetText(selected ? "SELECTED" : "SELECT");
        if (look) look->SetSprite(selected ? selectedButtonSprite : enabledButtonSprite);
        if (selected) colors.disabled = engine::Color::white();  // the chosen one is not greyed out
    } else {
        if (costLabel) costLabel->SetAmount(data_->Cost());
        // Having exactly the price is enough: with a cost of 500, 500 gold enables the button and
        // 499 does not.
        bool affordable = gold_->Amount() >= data_->Cost();
        upgradeButton->SetInteractable(affordable);
        if (look) look->SetSprite(affordable ? enabledButtonSprite : disabledButtonSprite);
    }
    upgradeButton->SetColors(colors);
}

// The row is covered while the reached stage id is below the character's id: character 2 is
// covered at 0 and 1 and open from 2. Character 0 is open from stage id 0.
void CharacterItemBehavior::SetCover() {
    if (coverText) coverText->SetText("Win Stage " + std::to_string(characterId_) + " to Unlock");
    if (cover) cover->SetActive(stageSave_->MaxReachedStageId() < characterId_);
}

// The ownership is recorded before the selection, so the redraw that follows the selection change
// already finds the character bought. For an owned character no gold is taken.
void CharacterItemBehavior::Select() {
    if (!charactersSave_->HasCharacterBeenBought(characterId_)) {
        gold_->Withdraw(data_->Cost());
        charactersSave_->AddBoughtCharacter(characterId_);
    }
    charactersSave_->SetSelectedCharacterId(characterId_);
}

// --- the window -----------------------------------------------------------------------------

void CharactersWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
    // The caller decides what going back means; the button does not close the window by itself.
    charactersSave_ = Save::SaveManager::instance->GetSave(Save::Keys::Characters);
    if (backButton) subscriptions_.push_back(backButton->onClick.Subscribe(std::move(onBackButtonClicked)));
}

void CharactersWindowBehavior::BuildRows() {
    // Existing rows are kept, so a later Open reuses them instead of stacking a second set on top.
    if (!items_.empty() || !database || !itemsParent) return;
    for (int id = 0; id < database->CharactersCount(); ++id) {
        CharacterItemBehavior& row = BuildCharacterRow(*itemsParent, id);
        row.Init(id, database->GetCharacterData(id));
        // Stored in id order, so a row's index in items() equals its character id.
        items_.emplace_back(row);
    }
}

// The rows are made before the window is brought up, so its first appearance is already filled.
// The idle check started here is ended by Close, so the two calls belong in pairs.
void CharactersWindowBehavior::Open() {
    BuildRows();
    if (window) OpenWindow(window->gameObject());
    UIIdleChecker::Start(UIIdleChecker::kDefaultIdleDuration);
}

void CharactersWindowBehavior::Close() {
    if (window) CloseWindow(window->gameObject());
    UIIdleChecker::ShowInterIfIdleAndStop();
}

// Reads the panel's own active flag, which says nothing about whether its parents are switched on.
bool CharactersWindowBehavior::isOpen() const { return window && window->gameObject().activeSelf(); }

CharactersWindowBehavior& BuildCharactersWindow(RectTransform& canvas, const CharactersDatabase& database) {
    RectTransform& panel = FullRect("charactersWindow", canvas);
    auto& characters = panel.gameObject().AddComponent<CharactersWindowBehavior>();
    // Only the address is kept, so the catalogue must live as long as the window.
    characters.database = &database;
    characters.window = panel;
    AddImage(FullRect("background", panel), "white_square", Palette::kNight);
    AddImage(Rect("glow", panel, {0, 640}, {900, 500}), "soft_glow", engine::Color{1, 0.8f, 0.4f, 0.16f}).SetRaycastTarget(false);
    engine::ui::Text& title = Label("title", panel, "CHARACTERS", 100, {0, 735}, {900, 140}, Palette::kGold);
    title.SetOutline(7, Palette::kInk);
    Label("subtitle", panel, "Buy a hero with gold, then pick who runs", 40, {0, 640}, {960, 60}, Palette::kMist);
    RectTransform& items = Rect("items", panel, {0, -20}, {kRowWidth, kRowPitch * 5});
    characters.itemsParent = items;
    characters.backButton = &TextButton("charactersBackButton", panel, "BACK", {0, -720}, {420, 150});
    characters.backButton->gameObject().AddComponent<BackButton>();  // the back key presses it
    // Switched off last, once the layout is complete. The caller still has to call Init to connect
    // the back button.
    panel.gameObject().SetActive(false);
    return characters;
}

}  // namespace Halcyon::UI
