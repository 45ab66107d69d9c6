/*
 * Runs the ability choice from filling the cards to closing the panel, and builds its layout at
 * the end. SetData runs Init on first use, fills pooled cards and sizes the panel to them; Show
 * must come after it, because the cards slide to the places that layout gave them. A tap travels
 * from the card's callback to OnAbilitySelected, which answers the ability manager and calls Hide.
 * Show takes the game freeze and the end of Hide's slide gives it back. Meanwhile open_ turns away
 * late taps and ad results, and rerollCount_ sets the price and whether the reroll block shows.
 */
#include "game/ui/abilities/abilities_window_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/abilities_save.h"
#include "game/abilities/ability_manager.h"
#include "game/content/catalogues.h"
#include "game/flow/currency_save.h"
#include "game/flow/experience_manager.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/ads/reward_keys.h"
#include "game/services/remote/fire_base_manager.h"
#include "game/ui/common/game_freeze.h"
#include "game/ui/ui_kit.h"
#include "game/ui/windows/key_navigation.h"

namespace Halcyon::Abilities::UI {

using engine::ui::RectTransform;
using Easing::EasingExtensions::DoAnchorPosition;
using Easing::EasingExtensions::StopIfExists;
namespace Kit = Halcyon::UI;

namespace {

// Sizes the pool and is the full hand against which LayoutCards counts missing cards; kCardsHeight
// below is written for the same three.
constexpr int kStartingCards = 3;
constexpr float kFirstShineDelay = 0.15f, kShineStep = 0.1f;  // real seconds
// The cards come in from the right one after another as the panel slides down.
constexpr float kCardEntryOffset = 1100, kCardEntryStep = 0.06f;

// The tag <sprite=0> picks the text's first inline sprite, which RerollBlock sets to the coin.
std::string RerollQuestion(int gold) {
    return "Do you want to reroll your choices?\r\n( You have " + std::to_string(gold) + " <sprite=0> )";
}

}  // namespace

void AbilitiesWindowBehavior::Awake() {
    if (rerollGold) rerollGold->onClick.SubscribeForever([this] { OnRerollGold(); });
    if (rerollAd) rerollAd->onClick.SubscribeForever([this] { OnRerollAd(); });
}

// The slide's finish callback captures this window, so the slide has to stop before the window
// goes.
void AbilitiesWindowBehavior::OnDestroy() {
    StopIfExists(panelCoroutine_);
    if (cardsPool_) cardsPool_->Destroy();
}

// The body runs once: a second pass would record the hidden position as the panel's resting place
// and replace the pool while its cards are in use.
void AbilitiesWindowBehavior::Init() {
    if (initialized_) return;
    initialized_ = true;
    cardsPool_ = std::make_unique<Pool::PoolComponent<AbilityCardBehavior>>(abilityCardTemplate, kStartingCards,
                                                                           abilitiesHolder ? &abilitiesHolder->transform() : nullptr);
    Save::SaveManager* saves = Save::SaveManager::instance.get();
    // Without a save manager the window works on blank saves of its own, so SetData still has
    // something to ask for levels.
    abilitiesSave_ = saves ? saves->GetSave(Save::Keys::AbilitiesSave) : std::make_shared<AbilitiesSave>();
    if (panelRect) {
        // The authored position is kept as the open one before the panel moves away to wait. With
        // the layout below that is {0, 440}, against {0, 2000} hidden.
        panelPosition_ = panelRect->anchoredPosition();
        panelRect->SetAnchoredPosition(panelHiddenPosition);
    }
    if (!goldCurrency_) goldCurrency_ = saves ? saves->GetSave(Save::Keys::Gold) : std::make_shared<Currency::CurrencySave>();
}

// Stays true from Show until the slide out has finished, so it outlasts IsOpen, which turns false
// as soon as Hide starts.
bool AbilitiesWindowBehavior::IsBusy() const { return open_ || closing_; }

// These are the pointers given to SetData, not copies; the list is empty once ReleaseCards has
// run.
std::vector<const AbilityData*> AbilitiesWindowBehavior::CardsData() const {
    std::vector<const AbilityData*> data;
    for (const engine::Ref<AbilityCardBehavior>& card : cards_)
        if (card && card->Data()) data.push_back(card->Data());
    return data;
}

// Goes by the experience level and not by isLevelUp_: SetData needs the answer for its layout,
// while isLevelUp_ is written later, in Show. Level 0, or no experience manager, means no reroll.
bool AbilitiesWindowBehavior::ShowsReroll() const {
    ExperienceManager* experience = StageController::ExperienceManager();
    return rerollCount_ < rerollCountMax && experience && experience->Level() > 0;
}

int AbilitiesWindowBehavior::RerollsLeft() const { return ShowsReroll() ? rerollCountMax - rerollCount_ : 0; }

// The rerolls already taken index the table: 0 taken gives 200, 1 gives 500, 2 gives 1000. The
// size test keeps the index inside the table should rerollCountMax be set above its three entries.
int AbilitiesWindowBehavior::RerollPrice() const {
    return ShowsReroll() && rerollCount_ < int(rerollPrice.size()) ? rerollPrice[size_t(rerollCount_)] : 0;
}

// Called from SetData alone, so the amount, the price and the grey state are those of the moment
// the cards were filled; OnRerollGold asks the bank again before it pays.
void AbilitiesWindowBehavior::LayoutReroll() {
    bool shown = ShowsReroll();
    if (rerollText) rerollText->gameObject().SetActive(shown);
    if (rerollAd) rerollAd->gameObject().SetActive(shown);
    if (rerollGold) rerollGold->gameObject().SetActive(shown);
    if (!shown) return;
    int price = RerollPrice();
    int gold = goldCurrency_ ? goldCurrency_->Amount() : 0;
    if (goldCostText) goldCostText->SetText(std::to_string(price));
    if (rerollText) rerollText->SetText(RerollQuestion(gold));
    if (rerollGold) {
        bool affordable = goldCurrency_ && goldCurrency_->CanAfford(price);
        rerollGold->SetInteractable(affordable);
        if (auto* look = dynamic_cast<engine::ui::Image*>(rerollGold->targetGraphic()))
            look->SetSprite(engine::Sprite::Find(buttonSprites[affordable ? 0 : 1]));
    }
}

// Deactivating a card also runs its OnDisable, which stops its slide and its sweep of light.
void AbilitiesWindowBehavior::ReleaseCards() {
    for (engine::Ref<AbilityCardBehavior>& card : cards_)
        if (card) card->gameObject().SetActive(false);  // back to the pool
    cards_.clear();
}

// Replaces whatever cards are up. The old ones are released before new ones are asked for, so that
// the pool can hand them out again. Each record must outlive its card's use, since the card keeps
// a pointer to it.
void AbilitiesWindowBehavior::SetData(const std::vector<const AbilityData*>& abilities) {
    if (!initialized_) Init();
    LayoutReroll();
    ReleaseCards();
    for (const AbilityData* record : abilities) {
        // A null record takes no card, and the names count the cards made: records A, null, B give
        // abilityCard0 and abilityCard1.
        AbilityCardBehavior* card = record ? cardsPool_->GetEntity() : nullptr;
        if (!card) continue;
        // A reused card may still carry the transform of its last use.
        card->transform().SetLocalPosition({0, 0, 0});
        card->transform().SetLocalRotation(0);
        card->transform().SetLocalScale({1, 1, 1});
        card->gameObject().SetName("abilityCard" + std::to_string(cards_.size()));  // what scripts click
        card->onAbilitySelected = [this](const AbilityData& picked) { OnAbilitySelected(picked); };
        card->SetData(*record, abilitiesSave_->GetAbilityLevel(record->AbilityType()));
        cards_.push_back(card);
    }
    LayoutCards();
    if (keys) {
        // Rebuilt at each fill, or the list would still name the buttons of cards that went back
        // to the pool.
        keys->buttons.clear();
        for (engine::Ref<AbilityCardBehavior>& card : cards_) keys->buttons.push_back(card->button);
        keys->buttons.push_back(rerollGold);
        keys->buttons.push_back(rerollAd);
    }
}

// Top down from the holder's top edge, in draw order. The panel is as long as the reroll block
// says, less the places of the cards a short draw leaves empty.
void AbilitiesWindowBehavior::LayoutCards() {
    // With cards 260 high and a gap of 18, the card positions come to -130, -408 and -686 from the
    // holder's top edge.
    float y = 0, cardPlace = 0;
    for (engine::Ref<AbilityCardBehavior>& card : cards_) {
        auto* rect = card->GetComponent<RectTransform>();
        if (!rect) continue;
        float height = rect->sizeDelta().y;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetAnchoredPosition({0, y - height / 2});
        y -= height + kCardGap;
        cardPlace = height + kCardGap;
    }
    if (!panelRect) return;
    // Two cards at a level-up leave one place of 278 empty, so the panel is 1246 - 278 = 968 long.
    // With no card at all cardPlace stays 0 and nothing is taken off.
    float length = ShowsReroll() ? frameLengthMax : frameLengthMin;
    float missing = float(std::max(0, kStartingCards - int(cards_.size()))) * cardPlace;
    panelRect->SetSizeDelta({panelRect->sizeDelta().x, length - missing});
}

// The slide runs on unscaled time because the game is frozen at time scale 0, where a scaled one
// would not move. Without a panelRect no slide starts, a case that Hide has to handle.
void AbilitiesWindowBehavior::SlideTo(engine::Vector2 position, bool opening) {
    StopIfExists(panelCoroutine_);
    if (!panelRect) return;
    panelCoroutine_ = DoAnchorPosition(*panelRect, position, kSlideDuration)
                          .SetEasing(opening ? Easing::EasingType::SineOut : Easing::EasingType::SineIn)
                          .SetUnscaledTime(true);
}

void AbilitiesWindowBehavior::Show(bool isLevelUp) {
    Halcyon::UI::GameFreeze::Hold(*this);
    gameObject().SetActive(true);
    open_ = true;
    closing_ = false;
    if (canvasGroup) canvasGroup->SetInteractable(true);
    isLevelUp_ = isLevelUp;
    if (levelUpTextObject) levelUpTextObject->SetActive(isLevelUp);
    if (weaponSelectTextObject) weaponSelectTextObject->SetActive(!isLevelUp);
    SlideTo(panelPosition_, true);
    // Three cards start their entry after 0, 0.06 and 0.12 s, and their sweep of light after 0.15,
    // 0.25 and 0.35 s.
    for (size_t i = 0; i < cards_.size(); ++i) {
        if (!cards_[i]) continue;
        cards_[i]->SlideIn(kCardEntryOffset, kCardEntryStep * float(i));
        cards_[i]->Show(kFirstShineDelay + kShineStep * float(i));
    }
}

// isLevelUp_ tells the manager which kind of choice this answers. Hide comes last, so the window
// still counts as open while the manager takes the pick.
void AbilitiesWindowBehavior::OnAbilitySelected(const AbilityData& record) {
    if (!open_) return;  // a second tap while the panel slides out
    if (FireBaseManager::instance) FireBaseManager::instance->LogEvent("skill", record.Title());
    if (AbilityManager* manager = StageController::AbilityManager()) manager->AnswerChoice(record, isLevelUp_);
    rerollCount_ = 0;
    Hide();
}

// Input and open_ go off at once, but the freeze, the cards and the object itself stay until the
// slide out has ended.
void AbilitiesWindowBehavior::Hide() {
    open_ = false;
    closing_ = true;
    if (canvasGroup) canvasGroup->SetInteractable(false);
    onPanelStartedClosing.Invoke();
    SlideTo(panelHiddenPosition, false);
    // onPanelClosed comes last, when IsBusy is already false and the cards are released, so that a
    // listener finds the window ready to be filled and shown again.
    auto finish = [this] {
        closing_ = false;
        Halcyon::UI::GameFreeze::Release(*this);
        gameObject().SetActive(false);
        ReleaseCards();
        onPanelClosed.Invoke();
    };
    // With no slide running, as without a panelRect, nothing would call finish later and the
    // freeze would never be released.
    if (panelCoroutine_.IsActive()) panelCoroutine_.SetOnFinish(finish);
    else finish();
}

// The price is read before Reroll raises the count, so the first redraw costs 200 and not 500.
void AbilitiesWindowBehavior::OnRerollGold() {
    if (!open_ || !ShowsReroll() || !goldCurrency_) return;
    int price = RerollPrice();
    if (!goldCurrency_->CanAfford(price)) return;
    goldCurrency_->Withdraw(price);
    Reroll();
}

// The ad may answer after the window has closed or gone, so the callback holds a Ref in place of a
// bare `this` and repeats the tests before it redraws.
void AbilitiesWindowBehavior::OnRerollAd() {
    if (!open_ || !ShowsReroll()) return;
    engine::Ref<AbilitiesWindowBehavior> self = this;
    AdsManager::ShowRewardedAd(RewardKeys::ABILITY_REROLL, [self](bool success) {
        if (success && self && self->open_ && self->ShowsReroll()) self->Reroll();
    });
}

// The count rises before the manager is asked to draw, so a refill lays out the next state: after
// the first reroll two are left and the price is 500.
void AbilitiesWindowBehavior::Reroll() {
    ++rerollCount_;
    ReleaseCards();
    if (AbilityManager* manager = StageController::AbilityManager()) manager->Reroll();
}

// ---------------------------------------------------------------------------------------------
// Layout, reference pixels of the 1080x1920 canvas. The panel hangs from its top edge, below
// the HUD's rows of owned abilities, so the shorter weapon-choice panel keeps its cards in place.

namespace {

namespace Look {
constexpr float kPanelWidth = 980, kPanelTop = 440;
constexpr float kTitleHeight = 130;
constexpr float kCardsHeight = 3 * 260 + 2 * AbilitiesWindowBehavior::kCardGap;
constexpr float kRerollBlock = 290;
// 130 for the title + 816 for three cards and two gaps + 50 = 996. kLengthMax then comes to 996 +
// 290 - 40 = 1246, which is 250 more for the reroll block.
constexpr float kLengthMin = kTitleHeight + kCardsHeight + 50;
constexpr float kLengthMax = kLengthMin + kRerollBlock - 40;
constexpr engine::Vector2 kRerollButton = {400, 130};
}  // namespace Look

// Both titles are built on the same spot, and Show switches on the one that fits the choice.
engine::GameObject& Title(RectTransform& panel, const std::string& name, const std::string& text) {
    engine::ui::Text& label = Kit::Label(name, panel, text, 80, {0, -Look::kTitleHeight / 2 - 6}, {940, 110}, Kit::Palette::kGold);
    label.SetWrapping(false);
    label.SetOutline(7, Kit::Palette::kInk);
    label.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    return label.gameObject();
}

// An icon beside a label on a button.
engine::ui::Text& IconAndLabel(engine::ui::Button& button, const std::string& icon, const std::string& text) {
    auto& rect = *button.GetComponent<RectTransform>();
    // The icon takes no raycasts, so a tap on it reaches the button.
    Kit::AddImage(Kit::Rect("icon", rect, {-100, 4}, {78, 78}), icon).SetRaycastTarget(false);
    engine::ui::Text& label = Kit::Label("Label", rect, text, 52, {50, 4}, {220, 100});
    label.SetWrapping(false);
    label.SetOutline(4, Kit::Palette::kInk);
    return label;
}

// All three parts are anchored to the panel's bottom edge, so they move up with it when
// LayoutCards shortens the panel. The gold amount and the cost given here are placeholders that
// LayoutReroll overwrites whenever it shows the block.
void RerollBlock(AbilitiesWindowBehavior& window, RectTransform& panel) {
    engine::ui::Text& question = Kit::Label("rerollText", panel, RerollQuestion(0), 38, {0, 220}, {900, 110},
                                            Kit::Palette::kMist);
    question.SetInlineSprites({engine::Sprite::Find("coin")});
    question.GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    window.rerollText = &question;
    engine::ui::Button& gold = Kit::TextButton("rerollGold", panel, "", {-220, 100}, Look::kRerollButton);
    gold.GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    window.goldCostText = &IconAndLabel(gold, "coin", "200");
    window.rerollGold = &gold;
    engine::ui::Button& ad = Kit::TextButton("rerollAd", panel, "", {220, 100}, Look::kRerollButton, {}, "button_selected");
    ad.GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    IconAndLabel(ad, "ad_watch", "FREE");
    window.rerollAd = &ad;
    window.buttonSprites = {"button", "button_disabled"};
}

}  // namespace

// Returns the window inactive and with its input off; Show turns both on. The pool and the saves
// wait for Init.
AbilitiesWindowBehavior& BuildAbilitiesWindow(RectTransform& parent) {
    RectTransform& root = Kit::FullRect("abilitiesWindow", parent);
    auto& group = root.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetInteractable(false);
    auto& window = root.gameObject().AddComponent<AbilitiesWindowBehavior>();
    window.canvasGroup = &group;

    RectTransform& panel = Kit::Rect("panel", root, {0, Look::kPanelTop}, {Look::kPanelWidth, Look::kLengthMax});
    panel.SetPivot({0.5f, 1});
    Kit::AddImage(panel, "panel");
    window.panelRect = &panel;
    window.frameLengthMax = Look::kLengthMax;
    window.frameLengthMin = Look::kLengthMin;
    window.levelUpTextObject = &Title(panel, "levelUpText", "LEVEL UP!");
    window.weaponSelectTextObject = &Title(panel, "weaponSelectText", "CHOOSE A WEAPON");

    RectTransform& holder = Kit::Rect("abilitiesHolder", panel, {0, -Look::kTitleHeight}, {900, Look::kCardsHeight});
    holder.SetAnchors({0.5f, 1}, {0.5f, 1});
    holder.SetPivot({0.5f, 1});
    window.abilitiesHolder = &holder;
    window.abilityCardTemplate = Catalogues::Get().templates.Get(kAbilityCardTemplate);
    RerollBlock(window, panel);

    auto& keys = root.gameObject().AddComponent<Halcyon::UI::KeyNavigation>();
    // The keys share the group that Show and Hide switch; their buttons come from SetData.
    keys.group = &group;
    window.keys = &keys;
    root.gameObject().SetActive(false);
    return window;
}

}  // namespace Halcyon::Abilities::UI
