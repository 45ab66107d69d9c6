/*
 * Plays the game through one injected finger. Once per frame BeforeFrame looks at what is on
 * screen and gives the finger to the first claimant: a house ad, the level-up window, the lift of
 * a pending window tap, the chest, an end screen, the lobby's PLAY and last the walking stick. A
 * tap takes two frames, press then lift, so each kind of tap keeps its state and its point between
 * frames. Because they share kFinger, a held stick is let go before a window is tapped. Waits run
 * on unscaled time, which goes on while the game is frozen.
 */
#include "app/autoplay.h"

#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/stage_controller.h"
#include "game/services/ads/house_ad_views.h"
#include "game/world/joystick_behavior.h"
#include "game/world/player_behavior.h"
#include "engine/ui/button.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_manager.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "game/ui/windows/stage_complete_screen.h"
#include "game/ui/windows/stage_failed_screen.h"

namespace app {
namespace {
constexpr int kFinger = 0;
constexpr const char* kPlayButton = "playButton";
constexpr const char* kHouseAd = "HouseAdsCanvas/houseAd";
constexpr double kTapAgainAfter = 1;  // seconds of real time
constexpr double kReviveAnswerWait = 1.5;  // real seconds a refused revive's screen stands before it leaves
constexpr double kChestWatch = 1.5;        // real seconds of a chest's spin it watches before it skips
// A full circle takes 2 * pi / 0.35, about 18 seconds.
constexpr float kTurnRate = 0.35f;      // radians per second of run time along the wander circle
constexpr float kWanderRadius = 3.5f;   // world units round the field's middle: inside every field
constexpr float kDangerRadius = 3;      // enemies nearer than this push it away
// The push is this weight over the distance: 2 at 1 unit, 1 at 2 units (level with the wander) and
// about 0.67 just inside kDangerRadius, beyond which it drops to nothing.
constexpr float kDangerWeight = 2;      // an enemy 1 unit away outweighs the wander twice
constexpr float kPickupReach = 4;      // pickups nearer than this pull it
constexpr float kPickupWeight = 1.5f;  // against the wander's 1: it leaves its circle for them
// On a screen 960 pixels high the finger lands 211 pixels up and drags 115, so a pull straight
// down ends at 96, still on the screen.
constexpr float kDragPixels = 0.12f;    // of the screen's height: past the stick's rim
constexpr float kPressHeight = 0.22f;   // of the screen's height, on the stick's touch area
constexpr double kReadCards = 0.4;      // real seconds a level-up window stands at rest before the tap
}  // namespace

namespace {

// The nearest pickup within reach, as a pull toward it; none pulls when there is none.
engine::Vector2 PickupPull(engine::Vector2 position, std::span<const engine::Vector2> pickups) {
    engine::Vector2 toNearest{};
    // Starting at the reach makes it the cut-off as well: a pickup exactly 4 units away never
    // wins, and a value still at the reach after the loop means none was found. Of two at the same
    // distance the first stays.
    float nearest = kPickupReach;
    for (engine::Vector2 pickup : pickups) {
        engine::Vector2 to = pickup - position;
        float distance = to.magnitude();
        // A pickup practically underfoot is passed over, since it gives no direction to normalize.
        if (distance < nearest && distance > 1e-4f) nearest = distance, toNearest = to;
    }
    return nearest < kPickupReach ? toNearest.normalized() * kPickupWeight : engine::Vector2{};
}

}  // namespace

// Adds up three pulls and normalizes the sum: the wander along the circle, the nearest pickup, and
// a push from each close enemy. It keeps no state, so equal inputs give equal answers. At time 0
// from the middle the circle's point is (3.5, 0) and its heading (0, 1), so the wander wish is
// (1.75, 1), cut to about (0.87, 0.5).
engine::Vector2 Autoplayer::ChooseDirection(double runTime, engine::Vector2 position,
                                            std::span<const engine::Vector2> dangers,
                                            std::span<const engine::Vector2> pickups) {
    float angle = float(runTime) * kTurnRate;
    engine::Vector2 along{-std::sin(angle), std::cos(angle)};  // the circle's heading at this angle
    engine::Vector2 toCircle = engine::Vector2{std::cos(angle), std::sin(angle)} * kWanderRadius - position;
    engine::Vector2 wish = along + toCircle * 0.5f;
    // The cap comes before the other pulls are added: far from the circle the wish would otherwise
    // grow with the distance and drown the pickup and danger weights, which are set against a
    // wander of 1.
    if (wish.magnitude() > 1) wish = wish.normalized();
    wish += PickupPull(position, pickups);
    for (engine::Vector2 danger : dangers) {
        engine::Vector2 away = position - danger;
        float distance = away.magnitude();
        // The lower bound keeps an enemy standing on the player from causing a division by zero.
        if (distance >= kDangerRadius || distance < 1e-4f) continue;
        wish += away * (kDangerWeight / (distance * distance));  // (away / distance) / distance
    }
    // Pulls that cancel out leave no direction, so the circle's heading, itself a unit vector,
    // stands in and the result keeps length 1.
    return wish.magnitude() > 1e-4f ? wish.normalized() : along;
}

// A small state machine, one step per frame: None presses, Down lifts, Done waits. In Done it goes
// on claiming the frame while the button can still be found, and falls back to None when the
// button is gone or a second has passed, which arms the next tap.
bool Autoplayer::TapPlayInTheLobby() {
    engine::GameObject* button = engine::GameObject::Find(kPlayButton);
    engine::ui::RectTransform* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    std::optional<engine::Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt;
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return false;
    switch (playTap_) {
        case PlayTap::None:
            if (!centre) return false;
            playPoint_ = *centre;
            input->InjectPointerDown(kFinger, playPoint_);
            playTap_ = PlayTap::Down;
            return true;
        case PlayTap::Down:
            // Lifted even when the lobby went with the press, so the finger is free for the stick.
            input->InjectPointerUp(kFinger, playPoint_);
            playTap_ = PlayTap::Done;
            tappedAt_ = engine::Time::unscaledTime();
            return true;
        case PlayTap::Done:
            // The lobby stays up a moment while the stage loads behind the loading screen; a tap
            // that came before the lobby took taps is tried again.
            if (!centre || engine::Time::unscaledTime() - tappedAt_ > kTapAgainAfter) playTap_ = PlayTap::None;
            return bool(centre);
    }
    return false;
}

// Claims every frame in which a card is up, whether or not there is something to tap, so that no
// other step touches the screen beneath the ad. The pending lift is handled before the card is
// looked up, because the press may already have removed it.
bool Autoplayer::CloseFinishedAd() {
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return false;
    if (closeTapDown_) {
        // Lifted even when the card went with the press, so the finger is free again.
        input->InjectPointerUp(kFinger, closePoint_);
        closeTapDown_ = false;
        return true;
    }
    engine::GameObject* card = engine::GameObject::Find(kHouseAd);
    if (!card) return false;
    if (pressed_) {
        Release();  // the stick's finger first; the tap comes in a later frame
        return true;
    }
    auto* ad = card->GetComponent<MobileAds::HouseAdCardBehavior>();
    if (!ad || !ad->Finished() || !ad->closeButton) return true;
    auto* rect = ad->closeButton->GetComponent<engine::ui::RectTransform>();
    if (std::optional<engine::Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt) {
        closePoint_ = *centre;
        input->InjectPointerDown(kFinger, closePoint_);
        closeTapDown_ = true;
    }
    return true;
}

// Only the press; BeforeFrame lifts it through LiftTap in a later frame. A null button, or one
// with no centre on screen, is left alone and the caller tries again next frame.
void Autoplayer::TapButton(engine::Component* button) {
    auto* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    std::optional<engine::Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt;
    engine::InputSystem* input = engine::InputSystem::current();
    if (!centre || !input) return;
    endTapPoint_ = *centre;
    input->InjectPointerDown(kFinger, endTapPoint_);
    endTapDown_ = true;
}

bool Autoplayer::LiftTap() {
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input || !endTapDown_) return false;
    input->InjectPointerUp(kFinger, endTapPoint_);
    endTapDown_ = false;
    return true;
}

// The first sight of the open window starts the watch, and the closed window resets it to -1, so
// each chest gets its own 1.5 seconds. While the take button is not yet interactable it just holds
// the frame.
bool Autoplayer::TakeFromChest() {
    Halcyon::UI::Chest::ChestWindowBehavior* chest = Halcyon::UI::Chest::ChestWindowBehavior::instance.get();
    if (!chest || !chest->IsOpen()) {
        chestSeenAt_ = -1;
        return false;
    }
    double now = engine::Time::unscaledTime();
    if (chestSeenAt_ < 0) chestSeenAt_ = now;
    if (chest->IsAnimationPlaying()) {
        if (now - chestSeenAt_ > kChestWatch) TapButton(chest->backgroundButton.get());
    } else if (chest->takeButton && chest->takeButton->IsInteractable()) {
        TapButton(chest->takeButton.get());
    }
    return true;
}

// The victory screen is tapped until it goes. The defeat screen gets at most one revive tap per
// revive count, and after that the exit once things have been quiet long enough.
bool Autoplayer::LeaveEndScreens() {
    Halcyon::StageController* run = Halcyon::StageController::instance.get();
    if (!run) return false;
    if (Halcyon::UI::StageCompleteScreen* complete = run->stageCompletedScreen.get(); complete && complete->IsShown()) {
        TapButton(complete->button.get());
        return true;
    }
    Halcyon::UI::StageFailedScreen* failed = run->stageFailedScreen.get();
    if (!failed || !failed->IsShown()) return false;
    engine::ui::Button* revive = failed->reviveButton.get();
    // reviveTriedAt_ starts at -1, so a first defeat with a count of 0 qualifies; after the tap
    // both are 0 and the offer is ignored until the count changes.
    if (revive && revive->gameObject().activeInHierarchy() && reviveTriedAt_ != failed->revivedCount()) {
        reviveTriedAt_ = failed->revivedCount();
        quietSince_ = engine::Time::unscaledTime();
        TapButton(revive);
    } else if (engine::Time::unscaledTime() - quietSince_ > kReviveAnswerWait) {
        // quietSince_ is renewed by the revive tap and by every frame with an ad up, so the wait
        // gives the ad's answer time to arrive before the run is abandoned.
        TapButton(failed->exitButton.get());
    }
    return true;
}

// Tries the rules in order and returns at the first that finds a card. For an owned active at
// level 3, one at level 1 and a new active, the answer is index 1.
size_t Autoplayer::ChooseCard(std::span<const Card> cards) {
    auto first = [&](auto&& rule) -> std::optional<size_t> {
        for (size_t i = 0; i < cards.size(); ++i)
            if (rule(cards[i])) return i;
        return std::nullopt;
    };
    if (auto evolution = first([](const Card& c) { return c.evolution; })) return *evolution;
    std::optional<size_t> lowest;
    // The strict comparison keeps the earlier card on equal levels.
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].active && cards[i].level >= 0 && (!lowest || cards[i].level < cards[*lowest].level)) lowest = i;
    if (lowest) return *lowest;
    if (auto fresh = first([](const Card& c) { return c.active; })) return *fresh;
    // Here no card is active, so the first one matches; the fallback 0 is reached only with an
    // empty list.
    return first([](const Card& c) { return !c.active; }).value_or(0);
}

// Like the other taps it lifts first, before asking whether the window is still there. An open
// window claims every frame until the tap has been made, with the stick released beforehand.
bool Autoplayer::AnswerLevelUp() {
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return false;
    if (cardTapDown_) {
        input->InjectPointerUp(kFinger, cardPoint_);
        cardTapDown_ = false;
        return true;
    }
    Halcyon::StageController* run = Halcyon::StageController::instance.get();
    Halcyon::UI::GameScreenBehavior* screen = run ? run->gameScreen.get() : nullptr;
    Halcyon::Abilities::UI::AbilitiesWindowBehavior* window = screen ? screen->abilitiesPanel.get() : nullptr;
    Halcyon::Abilities::AbilityManager* manager = Halcyon::StageController::AbilityManager();
    if (!window || !window->IsOpen() || !manager) return false;
    if (pressed_) {
        Release();
        return true;
    }
    if (!window->IsSettled() || window->cards().empty()) {
        settledSince_ = -1;
        return true;
    }
    // It reads the cards a moment, as a person does, while the rows of owned abilities fade in.
    if (settledSince_ < 0) settledSince_ = engine::Time::unscaledTime();
    if (engine::Time::unscaledTime() - settledSince_ < kReadCards) return true;
    // Restarting the wait means a tap that did not close the window is repeated only after another
    // kReadCards.
    settledSince_ = -1;
    cards_.clear();
    for (const engine::Ref<Halcyon::Abilities::UI::AbilityCardBehavior>& card : window->cards()) {
        const Halcyon::Abilities::AbilityData* data = card ? card->Data() : nullptr;
        // One entry is added per window card, even for a null one, because the chosen index is
        // used on window->cards() below and the two lists must stay in step.
        cards_.push_back({data && data->IsEvolution(), data && data->IsActiveAbility(),
                          data ? manager->GetAbilityLevel(data->AbilityType()) : -1});
    }
    // Random picks come from the autoplayer's own stream, so they draw nothing from the game's
    // generators and the same seed repeats the same sequence of draws.
    size_t chosen = randomCards_ ? size_t(cardRandom_.Range(0, int(cards_.size()))) : ChooseCard(cards_);
    const auto& card = window->cards()[chosen];
    auto* rect = card ? card->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (std::optional<engine::Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt) {
        cardPoint_ = *centre;
        input->InjectPointerDown(kFinger, cardPoint_);
        cardTapDown_ = true;
    }
    return true;
}

void Autoplayer::BeforeFrame() {
    if (CloseFinishedAd()) {
        quietSince_ = engine::Time::unscaledTime();  // an ad's answer comes after it
        return;
    }
    if (AnswerLevelUp()) return;
    // Letting go here, and not only at the canPlay check below, lets the chest and end screen
    // steps act in the very frame the stage freezes.
    if (pressed_ && Halcyon::StageController::instance && engine::Time::timeScale() == 0) Release();
    // LiftTap has to come first: it ends the previous press before either window step can make a
    // new one. While the stick is held none of them runs, as they need the same finger.
    if (!pressed_ && (LiftTap() || TakeFromChest() || LeaveEndScreens())) return;
    if (tapsPlay_ && !pressed_ && TapPlayInTheLobby()) return;
    engine::InputSystem* input = engine::InputSystem::current();
    Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
    bool canPlay = input && player && player->IsAlive() && Halcyon::JoystickBehavior::Instance &&
                   engine::Time::timeScale() > 0;
    if (!canPlay) return Release();
    float height = float(engine::Screen::height());
    if (!pressed_) {
        pressPoint_ = {float(engine::Screen::width()) / 2, height * kPressHeight};
        input->InjectPointerDown(kFinger, pressPoint_);
        pressed_ = true;
    }
    engine::PlayableDirector* director = Halcyon::StageController::Director();
    // The buffers are cleared, not rebuilt, so their storage serves again. Dead enemies still in
    // the spawner's list are left out and push nobody.
    dangers_.clear();
    if (Halcyon::Enemy::EnemiesSpawner* spawner = Halcyon::StageController::EnemiesSpawner())
        for (const engine::Ref<Halcyon::Enemy::EnemyBehavior>& enemy : spawner->Enemies())
            if (enemy && enemy->IsAlive()) dangers_.push_back(enemy->Position());
    pickups_.clear();
    if (Halcyon::Drop::DropManager* drops = Halcyon::StageController::DropManager())
        for (const engine::Ref<Halcyon::Drop::DropBehavior>& drop : drops->dropList())
            if (drop) pickups_.emplace_back(drop->transform().position());
    engine::Vector2 at(player->transform().position());
    // The wander angle follows the stage timeline when there is one, and the game clock otherwise.
    engine::Vector2 direction =
        ChooseDirection(director ? director->time() : engine::Time::time(), at, dangers_, pickups_);
    // The offset is taken from the fixed press point, not from the finger's last place. As the
    // direction has length 1, the drag has the same length every frame and only its angle changes.
    input->InjectPointerMove(kFinger, pressPoint_ + direction * (height * kDragPixels));
}

// Harmless when the stick is not held, so callers need not check. The flag is cleared even without
// an input system, and a later frame can press afresh.
void Autoplayer::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (engine::InputSystem* input = engine::InputSystem::current()) input->InjectPointerUp(kFinger, pressPoint_);
}

}  // namespace app
