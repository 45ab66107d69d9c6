#pragma once
// A headless stage without the timeline's waves: the world fixture's camera, scheduler and field,
// a physics world, the player built from its template, the shipped enemy catalogue, a spawner
// whose drops are written down, and a stage clock (a run controller without a stage, whose
// sequencer plays a long empty timeline).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/world/healthbar_behavior.h"
#include "game/world/player_behavior.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {

struct DroppedItem {
    Drop::DropType type;
    engine::Vector2 position;
};

class EnemyFixture : public WorldFixture {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }

    EnemyFixture() {
        engine::GameObject& player = engine::GameObject::Create(kPlayerTemplate);
        player.SetActive(false);  // built whole before it wakes, as a scene builds it
        Content::BuildPlayer(player);
        player.GetComponent<PlayerBehavior>()->healthbar =
            &engine::GameObject::Create("Player Healthbar").AddComponent<HealthbarBehavior>();
        player.SetActive(true);
        player_ = player.GetComponent<PlayerBehavior>();
        cameraManager_->SetTarget(player.transform());

        auto& clock = engine::GameObject::Create("Stage Clock");
        director_ = &clock.AddComponent<engine::PlayableDirector>();
        director_->SetTimeline(Catalogues::Timelines().Parse(
            R"({"tracks": [{"type": "BossTrack", "name": "Clock", "clips": [{"type": "Boss", "start": 9000,
                "duration": 10, "bossType": "Crab", "bossUIWarningDuration": 2, "bossRedCircleSpawnDuration": 1,
                "bossRedCircleStayDuration": 2, "bossSpawnOffsetFromPlayer": {"x": 0, "y": 1.5},
                "shouldSpawnChest": false}]}]})",
            "clock.json"));
        controller_ = &clock.AddComponent<StageController>();
        controller_->director = director_;

        spawner_ = &engine::GameObject::Create("Enemies Spawner").AddComponent<Enemy::EnemiesSpawner>();
        spawner_->database = &Catalogues::Get().enemies;
        spawner_->dropManager.Drop = [this](Drop::DropType type, engine::Vector2 at) { drops_.push_back({type, at}); };
    }

    engine::Vector2 PlayerPosition() const { return player_->transform().position(); }
    void MovePlayer(engine::Vector2 to) { player_->transform().SetPosition({to.x, to.y, 0}); }
    void SetStageTime(double seconds) { director_->SetTime(seconds); }

    int DropsOf(Drop::DropType type) const {
        int n = 0;
        for (const DroppedItem& d : drops_) n += d.type == type;
        return n;
    }

    engine::PhysicsWorld2D physics_;
    PlayerBehavior* player_ = nullptr;
    engine::PlayableDirector* director_ = nullptr;
    StageController* controller_ = nullptr;
    Enemy::EnemiesSpawner* spawner_ = nullptr;
    std::vector<DroppedItem> drops_;
};

}  // namespace Halcyon::testing
