/*
 * Shows the chest window again and again without a stage around it. The builder sets up the easing
 * manager, a camera and the window, then hands the window to a ChestRound, which polls it every
 * frame and opens the next chest once the last one is hidden. The catalogues must be loaded first;
 * otherwise the scene logs an error and stays empty.
 */
#include "app/chest_sandbox_scene.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/abilities/ability_data.h"
#include "game/content/catalogues.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/ui/chest/chest_window_behavior.h"

namespace app {
namespace {

using Halcyon::UI::Chest::ChestWindowBehavior;

// Opens the next chest whenever the window is hidden again.
class ChestRound : public engine::Behaviour {
public:
    engine::Ref<ChestWindowBehavior> window;

    void Update() override {
        if (!window || !window->IsHidden()) return;
        const Halcyon::Abilities::AbilitiesDatabase& catalogue = Halcyon::Catalogues::Get().abilities;
        std::vector<const Halcyon::Abilities::AbilityData*> candidates, granted;
        for (int i = 0; i < catalogue.AbilitiesCount(); ++i) candidates.push_back(&catalogue.GetAbility(i));
        if (candidates.empty()) return;
        // The tier runs 2, 1, 0 and round again, and tier * 2 + 1 turns that into 5, 3 and 1
        // abilities.
        int tier = 2 - opened_ % 3;
        // Steps through the catalogue from a start that moves by 7 per chest: the first takes 0,
        // 5, 10, 15, 20, the second 7, 12, 17. The remainder keeps the index inside a shorter
        // catalogue, where picks can then repeat.
        for (int i = 0; i < tier * 2 + 1; ++i) granted.push_back(candidates[size_t(opened_ * 7 + i * 5) % candidates.size()]);
        ++opened_;
        engine::Time::SetTimeScale(0);
        window->OpenWindow(tier, candidates, granted);
    }

private:
    int opened_ = 0;
};

void BuildSandbox() {
    if (!Halcyon::Catalogues::IsLoaded()) {
        engine::Log::Error("Chest Sandbox: the catalogues are not loaded; nothing to show");
        return;
    }
    engine::GameObject::Create("Easing Manager").AddComponent<Halcyon::Easing::EasingManager>();
    engine::GameObject& cam = engine::GameObject::Create("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(engine::Color::FromHex(0x34423AFF));  // a desaturated field ground
    auto& round = engine::GameObject::Create("Chest Round").AddComponent<ChestRound>();
    round.window = &Halcyon::UI::Chest::BuildChestWindow(0);
}

}  // namespace

void RegisterChestSandboxScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(kChestSandboxScene, [](engine::Scene&) { BuildSandbox(); });
}

}  // namespace app
