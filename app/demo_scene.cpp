#include "app/demo_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace app {
namespace {

using namespace engine;

class Wanderer : public Behaviour {
public:
    void Start() override { StartCoroutine(Live()); }
    void Update() override {
        Vector2 at = transform().position();
        transform().SetPosition(Vector2::MoveTowards(at, target_, speed_ * Time::deltaTime()));
    }

private:
    Coroutine Live() {
        float lifetime = Random::gameplay().Range(2.0f, 6.0f);
        while (lifetime > 0) {
            target_ = Random::gameplay().insideUnitCircle() * 5.0f;
            float leg = Random::gameplay().Range(0.5f, 1.5f);
            co_await WaitSeconds(leg);
            lifetime -= leg;
        }
        Object::Destroy(&gameObject());
    }

    Vector2 target_;
    float speed_ = Random::gameplay().Range(1.0f, 3.0f);
};

class Spawner : public Behaviour {
public:
    void Start() override { StartCoroutine(Spawn()); }

private:
    Coroutine Spawn() {
        Prefab wanderer("Wanderer", [](GameObject& root) { root.AddComponent<Wanderer>(); });
        for (;;) {
            for (int i = Random::spawning().Range(3, 9); i > 0; --i)
                wanderer.Instantiate(Vector3(Random::spawning().insideUnitCircle() * 5.0f), 0, &transform());
            co_await WaitSeconds(0.5);
        }
    }
};

}  // namespace

void RegisterCoreDemoScene(SceneManager& scenes) {
    scenes.RegisterScene(kCoreDemoScene, [](Scene&) { GameObject::Create("Spawner").AddComponent<Spawner>(); });
}

}  // namespace app
