/*
 * Shows one ability as a card to tap, and builds the template for such cards. The owner sets
 * onAbilitySelected and calls SetData, which fills the texts, badge, pips and evolution hint; once
 * the card has its place, SlideIn and Show start its entry and the sweep of light. A tap hands the
 * record back through the callback. The card keeps only a pointer to the record, which must stay
 * alive while the card is in use. The window reuses cards, so SetData has to switch parts off as
 * well as on.
 */
#include "game/ui/abilities/ability_card_behavior.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_manager.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::Abilities::UI {

using engine::ui::RectTransform;
using Easing::EasingExtensions::DoAnchorPosition;
using Easing::EasingExtensions::StopIfExists;
namespace Kit = Halcyon::UI;

// The light's start is read here once, before a sweep has moved it, and Show goes back to it each
// time. A tap does nothing until both the record and the callback are set.
void AbilityCardBehavior::Awake() {
    if (button) button->onClick.SubscribeForever([this] {
        if (data_ && onAbilitySelected) onAbilitySelected(*data_);
    });
    if (shineRect) shineStartPosition = shineRect->anchoredPosition();
}

// The window returns a card to its pool by switching it off. An entry left running could pull the
// card back to its old place after the next layout.
void AbilityCardBehavior::OnDisable() {
    StopIfExists(shine_);
    StopIfExists(entry_);
}

// `level` is the saved level, counted from 0, with -1 for an ability not yet owned. The badge
// names the level the pick leads to, counted from 1: a saved 0 is level 1 now, so it reads "LVL
// 2". Evolutions are tested first and so read "EVO" even at -1.
std::string AbilityCardBehavior::LevelBadge(const AbilityData& record, int level) {
    if (record.IsEvolution()) return "EVO";
    if (level == -1 || record.IsEndgameAbility()) return "NEW!";
    return "LVL " + std::to_string(level + 2);
}

void AbilityCardBehavior::SetData(const AbilityData& record, int level) {
    data_ = &record;
    if (abilityIcon) abilityIcon->SetSprite(engine::Sprite::Find(record.Icon()));
    if (titleText) titleText->SetText(record.Title());
    if (descriptionText) descriptionText->SetText(record.Description());
    if (levelText) levelText->SetText(LevelBadge(record, level));
    if (levelBackgroundImage) {
        // The same tests in the same order as LevelBadge, so that colour and text agree; a change
        // to one needs the other.
        bool isNew = level == -1 || record.IsEndgameAbility();
        levelBackgroundImage->SetColor(record.IsEvolution() ? levelBackgroundEvoColor
                                       : isNew              ? levelBackgroundNewColor
                                                            : levelBackgroundColor);
    }
    if (cardBackground) cardBackground->SetSprite(engine::Sprite::Find(cardBackgroundSprites[record.IsEvolution() ? 1 : 0]));
    ShowPips(record, level);
    ShowEvolutionHint(record);
}

// One pip per level of the table; those up to the level the pick leads to are lit.
void AbilityCardBehavior::ShowPips(const AbilityData& record, int level) {
    // Capped at kMaxPips because the template has no more pips than that; an endgame ability shows
    // none.
    int count = record.IsEndgameAbility() ? 0 : std::min(record.LevelsCount(), kMaxPips);
    // NextLevel counts from 0, so 1 is added to get a number of pips: a next level of 2 lights the
    // three pips 0, 1 and 2.
    int lit = Draws::NextLevel(record, level) + 1;
    for (int i = 0; i < int(levelPips.size()); ++i) {
        if (!levelPips[size_t(i)]) continue;
        // The loop runs over all the pips and not just the first `count`, so those left on by a
        // longer table are hidden again.
        levelPips[size_t(i)]->gameObject().SetActive(i < count);
        levelPips[size_t(i)]->SetColor(i < lit ? pipLitColor : pipDarkColor);
    }
}

void AbilityCardBehavior::ShowEvolutionHint(const AbilityData& record) {
    if (!evolutionBlock) return;
    AbilityManager* manager = StageController::AbilityManager();
    AbilityType other = record.AbilityType();
    // The partner's type comes back through `other`, which holds the card's own type until then.
    bool evolves = manager && manager->HasEvolution(record.AbilityType(), other);
    const AbilityData* otherRecord = evolves ? manager->GetAbilityData(other) : nullptr;
    // Without a manager, an evolution or a record for the partner the block is hidden, which also
    // clears the hint of the card's last use.
    evolutionBlock->SetActive(otherRecord != nullptr);
    if (otherRecord && evolutionIcon) evolutionIcon->SetSprite(engine::Sprite::Find(otherRecord->Icon()));
}

// The light crosses to the mirror image of its start, from x = -550 to 550 in the layout below. It
// is put back first because the last sweep may have left it on the far side.
void AbilityCardBehavior::Show(float delay) {
    if (!shineRect) return;
    StopIfExists(shine_);
    shineRect->SetAnchoredPosition(shineStartPosition);
    shine_ = DoAnchorPosition(*shineRect, {-shineStartPosition.x, shineStartPosition.y}, kShineDuration)
                 .SetDelay(delay)
                 .SetUnscaledTime(true);
}

// The card's present position is the goal, so it must be laid out first: at x = 0 with an offset
// of 1100 it jumps to 1100 and returns to 0. A second call during the slide would take a point on
// the way as the goal. The jump comes before the delay, so the card waits out to the side.
void AbilityCardBehavior::SlideIn(float offset, float delay) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    StopIfExists(entry_);
    engine::Vector2 place = rect->anchoredPosition();
    rect->SetAnchoredPosition({place.x + offset, place.y});
    entry_ = DoAnchorPosition(*rect, place, kEntryDuration)
                 .SetEasing(Easing::EasingType::SineOut)
                 .SetDelay(delay)
                 .SetUnscaledTime(true);
}

// ---------------------------------------------------------------------------------------------
// Layout, reference pixels of the 1080x1920 canvas.

namespace {

namespace Look {
constexpr engine::Vector2 kCard = {860, 260};  // with the keys' focus enlargement still inside the panel
constexpr float kIcon = 190, kIconX = -320;
// The icon spans x from -415 to -225, so text starting at -200 clears it by 25 units.
constexpr float kTextLeft = -200, kTextWidth = 560;
constexpr float kPip = 34, kPipStep = 38;
constexpr engine::Color kTitle = Kit::Palette::kGold;
constexpr engine::Color kBadge = engine::Color::FromHex(0x4FC3F7FF);
constexpr engine::Color kBadgeNew = engine::Color::FromHex(0x5CCB6BFF);
constexpr engine::Color kBadgeEvo = engine::Color::FromHex(0xE0A030FF);
constexpr engine::Color kPipLit = engine::Color::white();
constexpr engine::Color kPipDark = {0.25f, 0.28f, 0.4f, 1};
}  // namespace Look

// Pictures take no raycasts, so a tap on one reaches the card's button; CardLabel does the same
// for texts.
engine::ui::Image& Picture(const std::string& name, RectTransform& parent, const std::string& sprite, engine::Vector2 at,
                           engine::Vector2 size, engine::Color color = engine::Color::white()) {
    engine::ui::Image& image = Kit::AddImage(Kit::Rect(name, parent, at, size), sprite, color);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Text& CardLabel(const std::string& name, RectTransform& parent, float size, engine::Vector2 at,
                            engine::Vector2 box, engine::Color color, engine::ui::TextAnchor alignment) {
    engine::ui::Text& label = Kit::Label(name, parent, "", size, at, box, color, alignment);
    label.SetRaycastTarget(false);
    return label;
}

// The level badge in the top right corner.
void Badge(AbilityCardBehavior& card, RectTransform& root) {
    // The centre comes to {320, 86}, so the 170 by 56 badge ends 25 units short of the card's
    // right edge and 16 short of its top.
    engine::Vector2 at = {Look::kCard.x / 2 - 110, Look::kCard.y / 2 - 44};
    card.levelBackgroundImage = &Picture("levelBadge", root, "badge", at, {170, 56});
    card.levelText = &CardLabel("levelText", root, 34, at + engine::Vector2{0, 2}, {170, 56}, engine::Color::white(),
                                engine::ui::TextAnchor::MiddleCenter);
    card.levelText->SetOutline(3, Kit::Palette::kInk);
    card.levelBackgroundColor = Look::kBadge;
    card.levelBackgroundNewColor = Look::kBadgeNew;
    card.levelBackgroundEvoColor = Look::kBadgeEvo;
}

void Pips(AbilityCardBehavior& card, RectTransform& root) {
    float y = -Look::kCard.y / 2 + 32;
    for (int i = 0; i < AbilityCardBehavior::kMaxPips; ++i) {
        // Half a pip is added because the position is the centre: the first lies at x = -183 with
        // its left edge on the text's at -200. Steps of 38 leave 4 units between pips of 34.
        engine::Vector2 at = {Look::kTextLeft + Look::kPip / 2 + float(i) * Look::kPipStep, y};
        card.levelPips.push_back(&Picture("pip" + std::to_string(i), root, "level_star", at, {Look::kPip, Look::kPip}));
    }
    card.pipLitColor = Look::kPipLit;
    card.pipDarkColor = Look::kPipDark;
}

// "evolves with" and the other ability's icon, bottom right.
void EvolutionHint(AbilityCardBehavior& card, RectTransform& root) {
    // Inside the block the label ends at x = 50 and the icon begins at 60, so the right-aligned
    // words stay next to the icon.
    RectTransform& block = Kit::Rect("evolutionBlock", root, {Look::kCard.x / 2 - 150, -Look::kCard.y / 2 + 40}, {260, 64});
    engine::ui::Text& label =
        CardLabel("evolvesWith", block, 26, {-60, 0}, {220, 60}, Kit::Palette::kMist, engine::ui::TextAnchor::MiddleRight);
    label.SetWrapping(false);
    label.SetText("evolves with");
    card.evolutionIcon = &Picture("evolutionIcon", block, "white_square", {90, 0}, {60, 60});
    card.evolutionBlock = &block.gameObject();
    // Hidden until ShowEvolutionHint finds a partner to show; the white square is only a
    // placeholder for its icon.
    block.gameObject().SetActive(false);
}

}  // namespace

// Expects a bare root object and adds the card, its button and all the parts to it. The texts stay
// empty and the icons plain until SetData.
void BuildAbilityCard(engine::GameObject& root) {
    RectTransform& rect = RectTransform::Require(root);
    rect.SetSizeDelta(Look::kCard);
    auto& card = root.AddComponent<AbilityCardBehavior>();
    // The order matters: SetData takes [1] for an evolution and [0] for the rest.
    card.cardBackgroundSprites = {"ability_card", "ability_card_evolution"};
    card.cardBackground = &Kit::AddImage(rect, "ability_card");
    auto& button = root.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(card.cardBackground.get());
    // The kit's click, as every button of the game plays it, before the pick.
    button.onClick.SubscribeForever([] {
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
    });
    card.button = &button;

    // The light's sweep stays inside the card's face.
    RectTransform& face = Kit::FullRect("face", rect);
    face.SetOffsetMin({10, 12});
    face.SetOffsetMax({-10, -10});
    face.gameObject().AddComponent<engine::ui::RectMask2D>();
    // At its start the light's right edge is at -550 + 70 = -480, outside the face's left edge at
    // -420, so the mask hides it before the sweep and, by symmetry, after it.
    RectTransform& shine = Kit::Rect("shine", face, {-Look::kCard.x / 2 - 120, 0}, {140, Look::kCard.y + 40});
    Kit::AddImage(shine, "card_shine", {1, 1, 1, 0.55f}).SetRaycastTarget(false);
    card.shineRect = &shine;

    Picture("iconShadow", rect, "soft_glow", {Look::kIconX, 0}, {Look::kIcon + 70, Look::kIcon + 70}, {0, 0, 0, 0.5f});
    card.abilityIcon = &Picture("abilityIcon", rect, "white_square", {Look::kIconX, 0}, {Look::kIcon, Look::kIcon});
    // The middle of the text column, -200 + 280 = 80. The title is 120 narrower and shifted by
    // -60, the description 40 wider and shifted by 20; moving by half the change in width keeps
    // both left edges at -200.
    float textX = Look::kTextLeft + Look::kTextWidth / 2;
    // One line: the longest titles ("Lightning Amulet") end short of the badge.
    card.titleText = &CardLabel("titleText", rect, 46, {textX - 60, Look::kCard.y / 2 - 48}, {Look::kTextWidth - 120, 70},
                                Look::kTitle, engine::ui::TextAnchor::MiddleLeft);
    card.titleText->SetWrapping(false);
    card.titleText->SetOutline(4, Kit::Palette::kInk);
    card.descriptionText = &CardLabel("descriptionText", rect, 29, {textX + 20, 4}, {Look::kTextWidth + 40, 108},
                                      engine::Color::white(), engine::ui::TextAnchor::UpperLeft);
    card.descriptionText->SetWrapping(true);
    Badge(card, rect);
    Pips(card, rect);
    EvolutionHint(card, rect);
}

}  // namespace Halcyon::Abilities::UI
