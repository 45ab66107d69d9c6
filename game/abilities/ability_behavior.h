#pragma once
// The run-time side of an ability: one scene component per acquisition, reached through
// IAbilityBehavior. AbilityBehavior<T, K> keeps the record (T, a GenericAbilityData<K>) and the
// current level's parameters (K) and follows the record's upgrade event:
//
//   Init(data, level)   SetData, SetAbilityLevel(level), listen to data.onAbilityUpgraded
//   data.Upgrade(n)     -> OnAbilityUpgraded(n) -> SetAbilityLevel(n)
//   Clear()             destroys the component's whole object
//
// A concrete ability overrides Init (to start its loop), SetAbilityLevel (to re-apply what its
// level sets) and Clear (to stop and hand back what it made), calling the base part first (Clear:
// last). The upgrade subscription ends with the component, however it goes, so a record that
// outlives the run holds no handler of a dead component.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/abilities/ability_data.h"
#include "game/flow/run_stats.h"

namespace Halcyon::Abilities {

class IAbilityBehavior : public engine::Behaviour {
public:
    virtual Abilities::AbilityType AbilityType() const = 0;
    // Null only when Init was given a record of another class.
    virtual const Abilities::AbilityData* AbilityData() const = 0;
    virtual void Init(const Abilities::AbilityData& data, int levelId) = 0;
    virtual void Clear() = 0;
    // The index of the level it plays at, for whoever lists the run's abilities.
    virtual int LevelId() const = 0;

    // Whom the run's statistics credit with this ability's hits: its title, looked up once.
    DamageSource DamageSourceId() {
        if (damageSource_.id < 0)
            damageSource_ = RunStats::Source(AbilityData() ? AbilityData()->Title() : NameOf(AbilityType()));
        return damageSource_;
    }

private:
    DamageSource damageSource_;
};

template <class T, class K>
class AbilityBehavior : public IAbilityBehavior {
public:
    using DataType = T;
    using LevelType = K;

    const T* Data() const { return data_; }
    // The current level's parameters; Init must have run with a record of class T.
    const K& AbilityLevel() const { return *level_; }
    int LevelId() const override { return levelId_; }

    Abilities::AbilityType AbilityType() const override { return data_ ? data_->AbilityType() : T().AbilityType(); }
    const Abilities::AbilityData* AbilityData() const override { return data_; }

    void Init(const Abilities::AbilityData& data, int levelId) override {
        SetData(dynamic_cast<const T*>(&data));
        if (!data_) {
            engine::Log::Error("The " + NameOf(T().AbilityType()) + " ability was given the record of " +
                               NameOf(data.AbilityType()) + "; it does nothing");
            return;
        }
        SetAbilityLevel(levelId);
        upgraded_ = data_->onAbilityUpgraded.Subscribe([this](int level) { OnAbilityUpgraded(level); });
    }
    void Clear() override { engine::Object::Destroy(&gameObject()); }

protected:
    virtual void SetData(const T* data) { data_ = data; }
    virtual void SetAbilityLevel(int levelId) {
        level_ = &data_->GetLevel(levelId);
        levelId_ = levelId;
    }
    virtual void OnAbilityUpgraded(int levelId) { SetAbilityLevel(levelId); }

private:
    const T* data_ = nullptr;  // design records live as long as the catalogues
    const K* level_ = nullptr;
    int levelId_ = 0;
    engine::Subscription upgraded_;
};

}  // namespace Halcyon::Abilities
