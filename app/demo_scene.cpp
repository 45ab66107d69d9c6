/*
 * Fills a floor disc with a churning crowd so that coroutines, a prefab, random streams and object
 * destruction run together. A looping spawner coroutine instantiates bursts of wanderers under its
 * own object. Each wanderer's coroutine picks targets and decides when it ends, while its update
 * only moves it towards the current target. Random draws come from two streams, gameplay for
 * speed, lifetime and targets, spawning for counts, places and looks, so adding, removing or
 * reordering a draw changes the crowd a seed gives.
 */
#include "app/demo_scene.h"

#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace app {
namespace {

using namespace engine;

constexpr float kArenaRadius = 2.4f;  // the crowd stays within a portrait view
constexpr float kFadeSeconds = 0.4f;
constexpr std::array kLooks = {"enemy_slime", "enemy_bat", "enemy_bug", "enemy_eye", "enemy_plant", "enemy_wasp"};

class Wanderer : public Behaviour {
public:
    void Start() override {
        // BuildWanderer names the child "Body", and the two must agree. Without it body_ stays
        // empty and the object still walks, neither turning nor fading.
        if (Transform* body = transform().Find("Body")) body_ = body->gameObject().GetComponent<SpriteRenderer>();
        StartCoroutine(Live());
    }
    void Update() override {
        Vector2 at = transform().position();
        // Equal x keeps the last facing, so a wanderer that has arrived does not flip back.
        if (target_.x != at.x && body_) body_->SetFlipX(target_.x < at.x);
        transform().SetPosition(Vector2::MoveTowards(at, target_, speed_ * Time::deltaTime()));
    }

private:
    Coroutine Live() {
        float lifetime = Random::gameplay().Range(2.0f, 6.0f);
        while (lifetime > 0) {
            target_ = Random::gameplay().insideUnitCircle() * kArenaRadius;
            float leg = Random::gameplay().Range(0.5f, 1.5f);
            co_await WaitSeconds(leg);
            // Whole legs are subtracted, so life can overrun the draw: 2.0 seconds with legs of
            // 1.5 and 1.5 lasts 3.0 before the fade.
            lifetime -= leg;
        }
        for (float t = 0; t < kFadeSeconds; t += Time::deltaTime()) {
            if (body_) body_->material().SetFloat(Shader::kDisolve, t / kFadeSeconds);
            co_await NextFrame();
        }
        Object::Destroy(&gameObject());
    }

    Ref<SpriteRenderer> body_;
    Vector2 target_;
    float speed_ = Random::gameplay().Range(1.0f, 3.0f);
};

// A wanderer: a body with one of the enemy looks over a soft shadow.
void BuildWanderer(GameObject& root) {
    // Added before the Body child exists, which works because Wanderer looks for it in Start and
    // not on construction.
    root.AddComponent<Wanderer>();
    GameObject& shadow = GameObject::Create("Shadow", &root.transform());
    shadow.transform().SetLocalPosition({0, -0.2f, 0});
    shadow.transform().SetLocalScale({0.6f, 0.6f, 1});
    SpriteRenderer& s = shadow.AddComponent<SpriteRenderer>();
    s.SetSprite(Sprite::Find("shadow"));
    s.SetSortingOrder(-1);
    GameObject& body = GameObject::Create("Body", &root.transform());
    SpriteRenderer& b = body.AddComponent<SpriteRenderer>();
    b.SetSprite(Sprite::Find(kLooks[size_t(Random::spawning().Range(0, int(kLooks.size())))]));
}

class Spawner : public Behaviour {
public:
    void Start() override { StartCoroutine(Spawn()); }

private:
    Coroutine Spawn() {
        // Lives in the coroutine's frame, so one prefab serves every burst.
        Prefab wanderer("Wanderer", BuildWanderer);
        for (;;) {
            for (int i = Random::spawning().Range(3, 9); i > 0; --i)
                wanderer.Instantiate(Vector3(Random::spawning().insideUnitCircle() * kArenaRadius), 0, &transform());
            co_await WaitSeconds(0.5);
        }
    }
};

void BuildFloor() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(Color::FromHex(0x1B2420FF));
    GameObject& arena = GameObject::Create("Arena");
    SpriteRenderer& floor = arena.AddComponent<SpriteRenderer>();
    floor.SetSprite(Sprite::Find("white_circle"));
    if (Sprite disc = floor.sprite()) {
        // The disc spans 5.6 units, 0.4 beyond the crowd's radius on each side; a sprite 2 units
        // wide gets scale 2.8.
        float scale = (2 * kArenaRadius + 0.8f) / disc.size().x;
        arena.transform().SetLocalScale({scale, scale, 1});
    }
    floor.SetColor(Color::FromHex(0x2B3A30FF));
    floor.SetSortingOrder(-100);
}

void BuildDemo() {
    if (!Sprite::Find("shadow") && SpriteAtlas::LoadGameSprites() == 0)
        Log::Error("Core Demo: the game's sprites are missing; the crowd walks unseen");
    BuildFloor();
    GameObject::Create("Spawner").AddComponent<Spawner>();
}

}  // namespace

void RegisterCoreDemoScene(SceneManager& scenes) {
    scenes.RegisterScene(kCoreDemoScene, [](Scene&) { BuildDemo(); });
}

}  // namespace app
