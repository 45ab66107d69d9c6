/*
 * Simulates a fixed pool of coin images by hand. Update first emits new coins and then moves those
 * alive, so a fresh coin is placed in the same frame it is switched on. The second class only
 * forwards calls to the effect and toggles its own object.
 */
#include "game/ui/chest/chest_coins_particle_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Halcyon::UI::Chest {

// state_[i] belongs to coins[i] throughout, so the pool must be filled before Awake and not
// resized afterwards.
void UICoinParticles::Awake() { state_.assign(coins.size(), Coin{}); }

void UICoinParticles::Play() {
    emitting_ = true;
    // Dropping the leftover fraction makes each spill start its count from zero.
    carry_ = 0;
}

void UICoinParticles::Stop() { emitting_ = false; }

int UICoinParticles::aliveCount() const {
    int n = 0;
    for (const Coin& c : state_) n += c.alive ? 1 : 0;
    return n;
}

void UICoinParticles::OnDisable() {
    emitting_ = false;
    for (size_t i = 0; i < state_.size(); ++i) {
        state_[i].alive = false;
        if (coins[i]) coins[i]->gameObject().SetActive(false);
    }
}

void UICoinParticles::Update() {
    float dt = float(engine::Time::unscaledDeltaTime());
    if (emitting_) {
        // The fraction of a coin carries over between frames, keeping the rate independent of
        // frame length: at 22 a second, a 0.05 s frame gives 1.1, so one coin leaves and 0.1 is
        // kept.
        carry_ += rate * dt;
        for (; carry_ >= 1; carry_ -= 1) Spawn();
    }
    for (size_t i = 0; i < state_.size(); ++i)
        if (state_[i].alive && coins[i]) Step(state_[i], *coins[i], dt);
}

// Takes a coin that is not flying; with every coin in the air the emission waits for one.
void UICoinParticles::Spawn() {
    engine::RandomStream& random = engine::Random::ui();
    for (size_t i = 0; i < state_.size(); ++i) {
        if (state_[i].alive || !coins[i]) continue;
        state_[i] = Coin{.position = {},
                         .velocity = {random.Range(speedX.x, speedX.y), random.Range(speedY.x, speedY.y)},
                         .lifetime = random.Range(lifetime.x, lifetime.y),
                         .spin = random.Range(-540.0f, 540.0f),
                         .scale = random.Range(size.x, size.y),
                         .alive = true};
        coins[i]->gameObject().SetActive(true);
        return;
    }
}

void UICoinParticles::Step(Coin& coin, engine::ui::Image& image, float dt) const {
    coin.age += dt;
    if (coin.age >= coin.lifetime) {
        coin.alive = false;
        image.gameObject().SetActive(false);
        return;
    }
    coin.velocity.y -= gravity * dt;
    coin.position += coin.velocity * dt;
    auto* rect = image.gameObject().GetComponent<engine::ui::RectTransform>();
    rect->SetAnchoredPosition(coin.position);
    image.transform().SetLocalRotation(coin.spin * coin.age);
    image.transform().SetLocalScale({coin.scale, coin.scale, 1});
    // Above 1 until the last third, hence the clamp. With a life of 0.9 and an age of 0.75 it is
    // 0.15 / 0.3 = 0.5.
    float fade = (coin.lifetime - coin.age) / (coin.lifetime / 3);
    image.SetColor(image.color().WithAlpha(fade < 1 ? fade : 1));
}

void ChestCoinsParticleBehavior::Show() { gameObject().SetActive(true); }

void ChestCoinsParticleBehavior::PlayParticle() {
    if (particle) particle->Play();
}

void ChestCoinsParticleBehavior::StopParticle() {
    if (particle) particle->Stop();
}

void ChestCoinsParticleBehavior::Hide() { gameObject().SetActive(false); }

}  // namespace Halcyon::UI::Chest
