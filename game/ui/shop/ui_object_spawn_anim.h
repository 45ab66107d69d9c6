#pragma once
// Icons that burst out of a point and fly to a display (coins flying from a pack to the gold
// counter). UI_ObjectSpawnIcons is the process-wide table of what each kind of icon looks like;
// UI_ObjectSpawnAnim throws them. The flights run in real time and allocate only when thrown.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Halcyon::UI {

enum class Enum_ObjectIcons : int { Coin = 0 };
const char* ObjectIconName(Enum_ObjectIcons type);

struct ObjectSpawnIcon {
    Enum_ObjectIcons type = Enum_ObjectIcons::Coin;
    std::string objectSpawnIconTemplate;  // sprite of the flying icon
    float size = 96;                      // reference pixels
};

class UI_ObjectSpawnIcons : public engine::Behaviour {
public:
    static engine::Ref<UI_ObjectSpawnIcons> Instance;

    std::vector<ObjectSpawnIcon> icons;  // authored

    // A second table removes itself; the first survives scene changes.
    void Awake() override;
    void OnDestroy() override;
    // Null, with a warning, when the type has none.
    const ObjectSpawnIcon* GetIconTemplate(Enum_ObjectIcons type) const;

private:
    std::vector<ObjectSpawnIcon> iconDictionary_;
};

class UI_ObjectSpawnAnim : public engine::Behaviour {
public:
    static constexpr float kDefaultSpawnRadius = 150;

    engine::Ref<engine::Transform> spawnPoint, endPoint, holder;
    float spawnRadius = kDefaultSpawnRadius;
    int objectCount = 0;

    void SetData(engine::Transform& spawn, engine::Transform& end, engine::Transform& iconHolder);
    void StartEffect(Enum_ObjectIcons itemType, int amount = 10);

    // How many icons a grant of `amount` throws: for coins one per 200 gold, 0 to 40.
    static int IconCount(Enum_ObjectIcons itemType, int amount);
};

}  // namespace Halcyon::UI
