#include "game/flow/drops/drop_templates.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/drops/pickup_behaviors.h"
#include "game/world/world_layers.h"

namespace Halcyon::Drop {
namespace {

constexpr float kShadowScale = 0.45f;  // of the characters' shadow: a pickup is small

// Adds the kind's behaviour with its values to the root.
using AddBehavior = std::function<DropBehavior&(engine::GameObject&)>;

template <class T>
AddBehavior With(std::function<void(T&)> values = {}) {
    return [values](engine::GameObject& root) -> DropBehavior& {
        T& drop = root.AddComponent<T>();
        if (values) values(drop);
        return drop;
    };
}

engine::Prefab Pickup(const std::string& name, const std::string& sprite, const std::string& sound, AddBehavior add) {
    return engine::Prefab(name, [sprite, sound, add](engine::GameObject& root) {
        // The shadow stays on the ground while the drawn part bobs above it.
        engine::Sprite look = engine::Sprite::Find(sprite);
        engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
        shadow.transform().SetLocalPosition({0, -0.45f * look.size().y, 0});
        shadow.transform().SetLocalScale({kShadowScale, kShadowScale, 1});
        auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
        shadowRenderer.SetSprite(engine::Sprite::Find("shadow"));
        shadowRenderer.SetSortingLayer(WorldLayers::kPickups);
        engine::GameObject& drawn = engine::GameObject::Create("Look", &root.transform());
        auto& renderer = drawn.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(look);
        renderer.SetSortingLayer(WorldLayers::kPickups);
        renderer.SetSortingOrder(1);
        DropBehavior& drop = add(root);
        drop.pickUpSoundName = sound;
        drop.look = &drawn.transform();
    });
}

AddBehavior Gem(int xp) {
    return With<GemBehavior>([xp](GemBehavior& gem) { gem.xp = xp; });
}

}  // namespace

std::vector<engine::Prefab> BuildDropTemplates() {
    return {
        Pickup("Small Gem Drop", "drop_gem_small", "Gem Pickup", Gem(1)),
        Pickup("Medium Gem Drop", "drop_gem_medium", "Gem Pickup", Gem(3)),
        Pickup("Big Gem Drop", "drop_gem_big", "Gem Pickup", Gem(10)),
        Pickup("Large Gem Drop", "drop_gem_large", "Gem Pickup", Gem(40)),
        Pickup("Coin Drop", "drop_coin", "Coin Pickup", With<CoinDropBehavior>([](CoinDropBehavior& c) { c.amount = 1; })),
        Pickup("Food Drop", "drop_food", "Food Pickup", With<FoodDropBehavior>([](FoodDropBehavior& f) { f.hp = 30; })),
        Pickup("Magnet Drop", "drop_magnet", "Magnet Pickup", With<MagnetDropBehavior>()),
        Pickup("Bomb Drop", "drop_bomb", "Bomb Pickup",
               With<BombDropBehavior>([](BombDropBehavior& b) { b.damageMultiplier = 100; })),
        Pickup("Chest Drop", "drop_chest", "Chest Pickup", With<ChestDropBehavior>()),
    };
}

}  // namespace Halcyon::Drop
