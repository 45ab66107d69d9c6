#pragma once
// The coins that spill from the chest while its gold counts up.
//
// UICoinParticles: a small particle effect drawn on the window's own canvas, so the coins fly in
// front of the window rather than behind it on the frozen field. Its coins are images made with
// the layout and reused (nothing is made while it plays); it runs in real time, as the game is
// frozen. Playing emits `rate` coins a second upwards from the object's place, each falling back
// under `gravity`, spinning, and fading out over the last third of its life; stopping ends the
// emission and lets the coins in flight finish.
//
// ChestCoinsParticleBehavior: the window's handle on it. Show puts the effect at its place on
// the chest and switches it on; PlayParticle and StopParticle start and end the spill; Hide
// switches it off, coins and all.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine::ui {
class Image;
}

namespace Halcyon::UI::Chest {

class UICoinParticles : public engine::Behaviour {
public:
    // Authored.
    std::vector<engine::Ref<engine::ui::Image>> coins;  // the pool, children of this object
    float rate = 22;                                     // coins per second while playing
    engine::Vector2 speedX{-520, 520};                   // canvas units per second
    engine::Vector2 speedY{700, 1200};
    float gravity = 2800;                                // canvas units per second squared
    engine::Vector2 lifetime{0.7f, 1.0f};                // seconds
    engine::Vector2 size{0.55f, 1.0f};                   // scale of a coin image

    void Play();
    void Stop();
    bool isEmitting() const { return emitting_; }
    int aliveCount() const;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Coin {
        engine::Vector2 position, velocity;
        float age = 0, lifetime = 0, spin = 0, scale = 1;
        bool alive = false;
    };
    void Spawn();
    void Step(Coin& coin, engine::ui::Image& image, float dt) const;

    std::vector<Coin> state_;  // one per image, sized once
    bool emitting_ = false;
    float carry_ = 0;
};

class ChestCoinsParticleBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<UICoinParticles> particle;

    void Show();
    void PlayParticle();
    void StopParticle();
    void Hide();
};

}  // namespace Halcyon::UI::Chest
