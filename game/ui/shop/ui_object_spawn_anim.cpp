/*
 * Throws a burst of icons from one point to another. The first UI_ObjectSpawnIcons to wake becomes
 * the shared table of icon templates; UI_ObjectSpawnAnim is given its points by SetData, looks the
 * template up in StartEffect and starts one tween per icon. Each icon bursts out to a random spot,
 * rests there, flies to the end point and is then destroyed.
 */
#include "game/ui/shop/ui_object_spawn_anim.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/easing/easing_functions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

engine::Ref<UI_ObjectSpawnIcons> UI_ObjectSpawnIcons::Instance;

const char* ObjectIconName(Enum_ObjectIcons type) {
    switch (type) {
    case Enum_ObjectIcons::Coin: return "Coin";
    }
    return "?";
}

void UI_ObjectSpawnIcons::Awake() {
    // A second table destroys itself and leaves the first one's entries in use.
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    for (const ObjectSpawnIcon& icon : icons) {
        bool repeated = std::any_of(iconDictionary_.begin(), iconDictionary_.end(),
                                    [&](const ObjectSpawnIcon& known) { return known.type == icon.type; });
        if (repeated) {
            engine::Log::Warning(std::string("Duplicate icon type found: ") + ObjectIconName(icon.type) + ", skipping.");
            continue;
        }
        iconDictionary_.push_back(icon);
    }
}

void UI_ObjectSpawnIcons::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

const ObjectSpawnIcon* UI_ObjectSpawnIcons::GetIconTemplate(Enum_ObjectIcons type) const {
    // The returned pointer goes into iconDictionary_, so it is good only while the table lives and
    // the list does not grow.
    for (const ObjectSpawnIcon& icon : iconDictionary_)
        if (icon.type == type) return &icon;
    engine::Log::Warning(std::string("Icon prefab not found for type: ") + ObjectIconName(type));
    return nullptr;
}

void UI_ObjectSpawnAnim::SetData(engine::Transform& spawn, engine::Transform& end, engine::Transform& iconHolder) {
    spawnPoint = spawn;
    endPoint = end;
    holder = iconHolder;
}

int UI_ObjectSpawnAnim::IconCount(Enum_ObjectIcons itemType, int amount) {
    // One coin stands for 200 gold, with 40 at most: 1000 gives 5, 10000 gives 50 cut to 40, and
    // anything below 200 gives none.
    return itemType == Enum_ObjectIcons::Coin ? std::clamp(amount / 200, 0, 40) : amount;
}

void UI_ObjectSpawnAnim::StartEffect(Enum_ObjectIcons itemType, int amount) {
    objectCount = IconCount(itemType, amount);
    const ObjectSpawnIcon* icon = UI_ObjectSpawnIcons::Instance ? UI_ObjectSpawnIcons::Instance->GetIconTemplate(itemType) : nullptr;
    if (!icon) {
        engine::Log::Error("No icon found");
        return;
    }
    if (!spawnPoint || !endPoint || !holder || !Easing::EasingManager::instance) return;
    auto* parent = holder->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!parent) return;
    engine::RandomStream& random = engine::Random::ui();
    const engine::Vector3 start = spawnPoint->position();
    for (int i = 0; i < objectCount; ++i) {
        engine::ui::RectTransform& coin = Rect("flyingIcon", *parent, {0, 0}, {icon->size, icon->size});
        AddImage(coin, icon->objectSpawnIconTemplate).SetRaycastTarget(false);
        coin.transform().SetPosition(start);
        float wait = random.Range(0.2f, 0.4f), t1 = random.Range(0.2f, 0.5f), t2 = random.Range(0.3f, 0.6f);
        // insideUnitCircle is at most 1 long, so spawnRadius is the limit in the holder's units;
        // the scale turns it into world units, which the positions use.
        engine::Vector2 offset = random.insideUnitCircle() * spawnRadius * parent->transform().lossyScale().x;
        engine::Vector3 mid{start.x + offset.x, start.y + offset.y, start.z};
        engine::Ref<engine::ui::RectTransform> flying(coin);
        engine::Ref<engine::Transform> target = endPoint;
        Easing::EasingManager::DoFloat(0, 1, t1 + wait + t2, [flying, target, start, mid, t1, wait, t2](float t) {
            if (!flying) return;
            // With t1 0.3, wait 0.2 and t2 0.5 the flight takes 1 second: t = 0.4 falls in the
            // rest, and t = 0.75 gives (0.75 - 0.3 - 0.2) / 0.5 = 0.5, half the time of the last
            // leg.
            float elapsed = t * (t1 + wait + t2);
            // Read anew at each step, so the icon follows an end point that moves; if that is
            // gone, the icon stays at its resting spot.
            engine::Vector3 end = target ? target->position() : mid;
            engine::Vector3 at = elapsed < t1          ? engine::Vector3::Lerp(start, mid, Easing::EasingFunctions::QuadOut(elapsed / t1))
                                 : elapsed < t1 + wait ? mid
                                                       : engine::Vector3::Lerp(mid, end, Easing::EasingFunctions::QuadIn((elapsed - t1 - wait) / t2));
            flying->transform().SetPosition(at);
        }).SetUnscaledTime(true).SetOnFinish([flying] {
            if (flying) engine::Object::Destroy(&flying->gameObject());
        });
    }
}

}  // namespace Halcyon::UI
