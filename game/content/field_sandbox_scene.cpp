/*
 * Builds one sandbox scene per stage id, all through the same function. Opening a scene fetches
 * the stage, sets out the row of characters, creates the walker and camera, and then starts the
 * field and tells it whom to track. From then on the walker drives everything: each frame it
 * proposes a step, and the field's answer decides whether it moves or turns.
 */
#include "game/content/field_sandbox_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/playable_director.h"
#include "game/content/catalogues.h"
#include "game/content/stage_camera.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Content {
namespace {

using engine::Vector2;

// Parts of sprite names, such as "character_wren_idle". LineUp loops over exactly five, so its
// count must change with this list.
constexpr const char* kCharacters[] = {"wren", "bram", "sable", "ivo", "juno"};

// Walks its object in a square that widens every turn, turning early where the field says the
// next step is not valid, and plays the character's walk frames.
class FieldSandboxWalker : public engine::Behaviour {
public:
    // Read once in Start to look up the frames, so set it before then; a later change has no
    // effect.
    std::string character = "wren";
    float speed = 6;

    void Start() override {
        for (int i = 0; i < 4; ++i)
            frames[i] = engine::Sprite::Find("character_" + character + "_walk_" + std::to_string(i));
        body = GetComponent<engine::SpriteRenderer>();
    }

    void Update() override {
        static constexpr Vector2 kDirections[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        float dt = engine::Time::deltaTime();
        Vector2 direction = kDirections[turn % 4];
        engine::Vector3 p = transform().position();
        Vector2 next{p.x + direction.x * speed * dt, p.y + direction.y * speed * dt};
        StageFieldManager* field = StageFieldManager::instance.get();
        walked += speed * dt;
        // A turn comes from a refused step or a finished leg, and the object does not move on that
        // frame. Either way the next leg is 10 longer: 10, 20, 30 and so on, the first lasting
        // about 10 / 6 = 1.7 s. If all four directions are refused, it turns every frame on the
        // spot.
        if ((field && !field->ValidatePosition(next, {0.3f, 0.1f})) || walked > legLength) {
            ++turn;
            walked = 0;
            legLength += 10;
            return;
        }
        transform().SetPosition({next.x, next.y, p.z});
        clock += dt;
        if (engine::SpriteRenderer* renderer = body.get()) {
            renderer->SetSprite(frames[int(clock * 8) % 4]);
            // Vertical legs leave the flip alone, so the walker keeps facing the way it last went
            // sideways.
            if (direction.x != 0) renderer->SetFlipX(direction.x < 0);
        }
    }

private:
    engine::Sprite frames[4];
    engine::Ref<engine::SpriteRenderer> body;
    int turn = 0;
    float walked = 0, legLength = 10, clock = 0;
};

engine::SpriteRenderer& Figure(const std::string& sprite, Vector2 at, engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine::GameObject::Create(sprite, parent);
    object.transform().SetPosition({at.x, at.y, 0});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    return renderer;
}

void LineUp() {
    for (int i = 0; i < 5; ++i) {
        // Gives -2.2, -1.1, 0, 1.1 and 2.2, a row centred on x = 0.
        float x = -2.2f + 1.1f * float(i);
        Figure(std::string("character_") + kCharacters[i] + "_idle", {x, 1.4f});
        Figure(std::string("character_") + kCharacters[i] + "_down", {x, -1.8f});
    }
}

void BuildFieldSandbox(int stageId) {
    // Tested when the scene is built, so registering the scenes does not need the catalogue. Only
    // the upper bound is checked; the ids come from the registration loop and start at 0.
    if (stageId >= Catalogues::Get().stages.StagesCount()) {
        engine::Log::Error(FieldSandboxSceneName(stageId) + ": the stage catalogue has no such stage");
        return;
    }
    const StageData& stage = Catalogues::Get().stages.GetStage(stageId);
    engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
    LineUp();
    engine::SpriteRenderer& walker = Figure("character_wren_walk_0", {});
    // Goes on the object that already has the renderer, which the walker's Start looks up with
    // GetComponent.
    walker.gameObject().AddComponent<FieldSandboxWalker>();

    BuildStageCamera(stage, walker.transform()).Init(stage);

    engine::GameObject& director = engine::GameObject::Create("Director");
    auto& sequencer = director.AddComponent<engine::PlayableDirector>();
    auto& field = engine::GameObject::Create("Field").AddComponent<StageFieldManager>();
    field.Init(stage, sequencer);
    field.SetPlayer(walker.transform());
}

}  // namespace

// Ids count from 0 and names from 1: id 4 is "Field Sandbox 5".
std::string FieldSandboxSceneName(int stageId) { return "Field Sandbox " + std::to_string(stageId + 1); }

void RegisterFieldSandboxScenes(engine::SceneManager& scenes) {
    // The id is captured by value because the builder runs after the loop variable is gone.
    for (int id = 0; id < kFieldSandboxScenes; ++id)
        scenes.RegisterScene(FieldSandboxSceneName(id), [id](engine::Scene&) { BuildFieldSandbox(id); });
}

}  // namespace Halcyon::Content
