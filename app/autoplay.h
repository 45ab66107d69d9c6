#pragma once
// Autoplayer (--autoplay): a small built-in player for long headless runs, balance figures and
// the end-to-end checks. It plays through the input a person uses: it holds a finger on the
// lower screen, where the floating stick appears, and drags it the way it wants to walk. It
// lets go while the game is frozen or the player is down, and presses again afterwards.
//
// It wanders along a wide circle round the middle of the field, so it keeps moving and stays
// clear of a closed field's walls, and it steps away from the enemies close to it, the nearest
// pushing hardest; the nearest pickup within reach pulls it off its circle. In the lobby
// it taps PLAY when told to (a run with --autoplay and no script goes from start-up into a
// stage; a script chooses its own taps). A house ad on screen it watches to the end (a rewarded
// one until its reward is earned) and then closes. On the defeat screen it revives while the
// screen offers it and an ad pays for it (one try per defeat), then leaves for the menu; on the
// victory screen it continues to the menu. A chest it watches spin for a moment, skips, and takes.
//
// The level-up window (and the weapon choice) it answers 0.4 s after the panel has come to rest by
// tapping a card, never a reroll: by its fixed rule an evolution first, then the owned active
// ability of the lowest level, then a new active ability, then a passive one, ties going to the
// first card; with a seed (--autoplay-seed) it picks a card uniformly instead, so balance runs
// can vary.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Component;
}

#include "engine/core/random.h"
#include "engine/core/vector_math.h"

namespace app {

class Autoplayer {
public:
    // `cardSeed` below 0: the fixed rule for cards.
    explicit Autoplayer(bool tapsPlay, int64_t cardSeed = -1)
        : tapsPlay_(tapsPlay), randomCards_(cardSeed >= 0), cardRandom_(uint32_t(cardSeed >= 0 ? cardSeed : 0)) {}

    // Injects this frame's touch; call before the frame is stepped.
    void BeforeFrame();

    // Where it wants to walk from `position` with enemies at `dangers` and pickups lying at
    // `pickups`: a unit vector.
    static engine::Vector2 ChooseDirection(double runTime, engine::Vector2 position,
                                           std::span<const engine::Vector2> dangers,
                                           std::span<const engine::Vector2> pickups = {});

    // What the fixed rule reads of a card.
    struct Card {
        bool evolution = false;
        bool active = false;
        int level = -1;  // the saved level, -1 when not owned
    };
    // The index of the card the fixed rule picks; 0 for no cards.
    static size_t ChooseCard(std::span<const Card> cards);

private:
    void Release();
    // Taps the chosen card of the level-up window at rest (down one frame, up the next); whether
    // the window is up, which takes the frame's input.
    bool AnswerLevelUp();
    // Taps the close button of a house ad that has nothing more to show (down one frame, up the
    // next); whether an ad is on screen, which takes the frame's input.
    bool CloseFinishedAd();
    // Taps the lobby's PLAY once per visit (down one frame, up the next); whether the frame's
    // input went to it.
    bool TapPlayInTheLobby();
    enum class PlayTap { None, Down, Done };
    // Lifts the finger of a window tap made last frame; whether there was one.
    bool LiftTap();
    // On the chest window: watches the spin a moment, skips it, then takes the gold; whether the
    // window is open, which takes the frame's input.
    bool TakeFromChest();
    // Presses the end screen's button of the moment (down one frame, up the next); whether an
    // end screen is up, which takes the frame's input.
    bool LeaveEndScreens();
    void TapButton(engine::Component* button);

    bool tapsPlay_;
    bool randomCards_;
    engine::RandomStream cardRandom_;  // its own: the game's streams are the run's
    std::vector<Card> cards_;          // reused at every choice
    bool cardTapDown_ = false;
    double settledSince_ = -1;  // real time the level-up window came to rest; -1 while it is not
    engine::Vector2 cardPoint_{};
    bool pressed_ = false;
    std::vector<engine::Vector2> dangers_;  // reused every frame
    std::vector<engine::Vector2> pickups_;  // reused every frame
    PlayTap playTap_ = PlayTap::None;
    double tappedAt_ = 0;
    engine::Vector2 playPoint_{};
    bool closeTapDown_ = false;
    engine::Vector2 closePoint_{};
    engine::Vector2 pressPoint_{};
    bool endTapDown_ = false;
    engine::Vector2 endTapPoint_{};
    int reviveTriedAt_ = -1;      // the revive count when it last asked for a revive
    double quietSince_ = 0;       // real time since the end screen stood without an ad over it
    double chestSeenAt_ = -1;     // real time the open chest window was first seen, -1: none open
};

}  // namespace app
