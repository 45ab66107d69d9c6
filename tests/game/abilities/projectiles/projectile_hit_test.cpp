// Player projectiles meeting real enemies: what a contact hands the enemy (damage factor,
// knock-back, effects), once per contact, and the development turret that fires them until the
// weapons do.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/abilities/projectiles/development_turret_behavior.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/enemies/effect.h"
#include "game/foundation/physics_layers.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::SimplePlayerProjectileBehavior;
using Enemy::EffectType;
using Enemy::EnemyBehavior;
using Enemy::EnemyType;
using engine::Vector2;

class ProjectileHitTest : public EnemyFixture {
protected:
    // The seed is fixed so that random choices repeat from run to run. The player stands at (0,
    // -4), well below the rows y = 0 and y = 1 along which the bolts are shot.
    ProjectileHitTest() {
        Layers::SetUpLayerCollisions();
        engine::Random::InitState(3);
        spawner_->Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{{EnemyType::Slime, 8}});
        MovePlayer({0, -4});
    }

    // A slime standing at the point (slimes are slow; the tests keep the frames few).
    EnemyBehavior& Slime(Vector2 at) {
        EnemyBehavior* e = spawner_->Spawn(EnemyType::Slime, at);
        EXPECT_TRUE(e);
        return *e;
    }
    // The damage factor is written on each launch because the bolts are pooled: one handed out
    // again may still carry the factor of an earlier shot. Effects have to be added after this
    // call, since a launch empties the list.
    SimplePlayerProjectileBehavior& Bolt(Vector2 from, Vector2 direction, float damage = 1) {
        SimplePlayerProjectileBehavior& bolt = *bolts_.GetEntity();
        bolt.Init(from, direction);
        bolt.DamageMultiplier = damage;
        return bolt;
    }
    // Runs whole frames of 0.02 s, rounded to the nearest count: 0.16 s gives 8 frames. The added
    // 0.5 keeps a product that lands just under a whole number from losing a frame.
    void Seconds(double s) {
        for (int i = 0; i < int(s * 50 + 0.5); ++i) runtime_.Step(1.0 / 50);
    }

    Pool::PoolComponent<SimplePlayerProjectileBehavior> bolts_{Abilities::BuildPlayerBoltTemplate(), 8};
};

TEST_F(ProjectileHitTest, AHitDealsThePlayersDamageTimesTheFactorAndHandsOverPushAndEffects) {
    struct Case {
        const char* what;
        float damageMultiplier;
        bool kickBack, slowing;
        bool pushed;
        float speedModifier;
    } cases[] = {
        {"plain", 1, false, false, false, 1},
        {"twice the factor", 2, false, false, false, 1},
        {"pushing", 0.5f, true, false, true, 1},
        {"slowing", 0.5f, false, true, false, 0.5f},
    };
    // Sets the player's damage from a multiplier of 1 before it is read, so that the expected
    // losses below start from a known base.
    player_->RecalculateDamage(1);
    float playerDamage = player_->Damage();
    auto slow = std::make_shared<Enemy::Effect>(EffectType::Speed, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyBehavior& slime = Slime({1, 0});
        float before = slime.HP();
        // A dead slime could show neither push nor slowing, so the case stops here if the damage
        // would use up its health.
        ASSERT_GT(before, playerDamage * c.damageMultiplier) << "the hit must leave it alive";
        SimplePlayerProjectileBehavior& bolt = Bolt({-0.5f, 0}, {1, 0}, c.damageMultiplier);
        // Assigned in the false cases too, because the pool may return the bolt that pushed in an
        // earlier case.
        bolt.KickBack = c.kickBack;
        if (c.slowing) bolt.AddEffect(slow);
        // Stops at the very frame of the hit, so health and position are read before the slime
        // moves on. The limit of 50 frames, one second, ends the loop if the bolt misses, and the
        // next check then reports it.
        for (int i = 0; i < 50 && bolt.gameObject().activeSelf(); ++i) runtime_.Step(1.0 / 50);
        EXPECT_FALSE(bolt.gameObject().activeSelf()) << "a bolt ends on its hit";
        EXPECT_FLOAT_EQ(slime.HP(), before - playerDamage * c.damageMultiplier);
        // A push takes it 0.6 away from the player over 0.15 s; walking, it comes 0.15 s closer.
        Vector2 hitAt = slime.Position();
        // The unit vector from the player to the slime. Projecting the later movement onto it
        // gives a signed distance: about +0.6 after a push, below zero when the slime has walked
        // toward the player. The 8 frames waited just cover the 0.15 s of the push.
        Vector2 away = (hitAt - PlayerBehavior::CenterPosition()).normalized();
        Seconds(0.16);
        float gone = Vector2::Dot(slime.Position() - hitAt, away);
        if (c.pushed)
            EXPECT_NEAR(gone, 0.6f, 0.05f);
        else
            EXPECT_LT(gone, 0);
        EXPECT_FLOAT_EQ(slime.EffectsModifier(EffectType::Speed), c.speedModifier);
        // The next case spawns at the same point, so this slime has to be out of the way first.
        slime.Kill();
        Seconds(1);
    }
}

TEST_F(ProjectileHitTest, APiercingBoltHurtsEveryEnemyOnItsLineOnceAndAPlainOneTheFirstOnly) {
    struct Case {
        const char* what;
        bool selfDestructOnHit;
        int hurt;
    } cases[] = {{"piercing", false, 3}, {"plain", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EnemyBehavior*> line = {&Slime({1, 1}), &Slime({2, 1}), &Slime({3, 1})};
        std::vector<float> before;
        for (EnemyBehavior* e : line) before.push_back(e->HP());
        SimplePlayerProjectileBehavior& bolt = Bolt({0, 1}, {1, 0});
        bolt.selfDestructOnHit = c.selfDestructOnHit;
        Seconds(0.6);  // 5.4 units: through all three
        int hurt = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            float lost = before[i] - line[i]->HP();
            // With a factor of 1 a single hit costs exactly the player's damage. An enemy hit
            // twice would lose double that and fail here, even though it still counts as one in
            // the sum.
            EXPECT_TRUE(lost == 0 || lost == player_->Damage()) << "enemy " << i << " lost " << lost;
            hurt += lost > 0;
        }
        EXPECT_EQ(hurt, c.hurt);
        // The flag stays on the pooled bolt, so it is put back. A piercing bolt is not ended by
        // its hits and has to be cleared by hand.
        bolt.selfDestructOnHit = true;
        if (bolt.gameObject().activeSelf()) bolt.Clear();
        for (EnemyBehavior* e : line) e->Kill();
        Seconds(1);
    }
}

TEST_F(ProjectileHitTest, ABoltKillsAnEnemyThatHasNoHealthLeftForIt) {
    EnemyBehavior& slime = Slime({1, 0});
    int died = 0;
    engine::Subscription s = slime.onEnemyDied.Subscribe([&](EnemyBehavior&) { ++died; });
    // The factor makes the damage one whole player's hit larger than the health left: with 6
    // health and a damage of 2 it is 4, which deals 8.
    Bolt({-0.5f, 0}, {1, 0}, slime.HP() / player_->Damage() + 1);
    Seconds(0.4);
    EXPECT_FALSE(slime.IsAlive());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(spawner_->EnemiesDiedCounter(), 1);
}

class DevelopmentTurretTest : public ProjectileHitTest {
protected:
    Abilities::DevelopmentTurretBehavior& Turret(Vector2 at, float cooldown) {
        engine::GameObject& object = engine::GameObject::Create("Turret");
        // The object stays inactive until template and cooldown are set, so the turret's first
        // active moment already sees both.
        object.SetActive(false);
        object.transform().SetPosition({at.x, at.y, 0});
        auto& turret = object.AddComponent<Abilities::DevelopmentTurretBehavior>();
        turret.projectileTemplate = Abilities::BuildPlayerBoltTemplate();
        turret.cooldown = cooldown;
        object.SetActive(true);
        return turret;
    }
};

TEST_F(DevelopmentTurretTest, WithNoEnemyItHoldsFireAndBanksNoShots) {
    auto& turret = Turret({0, 0}, 0.1f);
    // Ten cooldowns pass without a target. If they were saved up, the single frame after the slime
    // appears would fire a burst instead of one shot.
    Seconds(1);
    EXPECT_EQ(turret.ShotsFired(), 0);
    Slime({0, 3});
    runtime_.Step(1.0 / 50);
    EXPECT_EQ(turret.ShotsFired(), 1) << "the first shot at once, and only one";
    Seconds(0.5);
    // Five more cooldowns fit into 0.5 s, which makes six shots; the tolerance of one allows for
    // where the frame edges fall.
    EXPECT_NEAR(turret.ShotsFired(), 6, 1);
}

TEST_F(DevelopmentTurretTest, ALongFrameFiresEveryShotThatFellDueEachAsFarAlongAsItWouldHaveFlown) {
    Slime({0, 4});
    auto& turret = Turret({0, 0}, 0.1f);
    runtime_.Step(1.0 / 50);
    ASSERT_EQ(turret.ShotsFired(), 1);
    runtime_.Step(0.25);  // 2.5 cooldowns: two more shots, 0.15 s and 0.05 s late
    EXPECT_EQ(turret.ShotsFired(), 3);
    std::vector<float> heights;
    for (const engine::Ref<SimplePlayerProjectileBehavior>& bolt : turret.Bolts())
        if (bolt && bolt->gameObject().activeSelf()) heights.push_back(bolt->transform().position().y);
    ASSERT_EQ(heights.size(), 3u);
    float speed = turret.Bolts().front()->Speed;
    // In ascending order the youngest bolt comes first, because it has flown the shortest way. The
    // third entry is the opening shot, whose height is not checked.
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 0.05f * speed, 1e-3f) << "they aim up at the slime";
    EXPECT_NEAR(heights[1], 0.15f * speed, 1e-3f);
}

TEST_F(DevelopmentTurretTest, ItAimsAtTheClosestEnemy) {
    // The distances from the turret are 3, 2 and about 4.1, and the closest slime is neither the
    // first nor the last one spawned.
    Slime({3, 0});
    Slime({0, -2});
    Slime({-4, 1});
    auto& turret = Turret({0, 0}, 1);
    runtime_.Step(1.0 / 50);
    ASSERT_EQ(turret.ShotsFired(), 1);
    SimplePlayerProjectileBehavior& bolt = *turret.Bolts().front();
    EXPECT_NEAR(bolt.direction().x, 0, 1e-4f);
    EXPECT_NEAR(bolt.direction().y, -1, 0.05f) << "the slime 2 below, not the one 3 to the right";
}

}  // namespace
}  // namespace Halcyon::testing
