/*
 * Builds the two field looks as stacks of sprite children under a root and registers each builder
 * under its template name. The children carry the fixed half scale and their own turning, which
 * leaves the root's scale free for the field to set every frame. A field of radius 1.5 sets the
 * root to 3, and a two-unit sprite then shows 2 x 0.5 x 3 = 3 units across.
 */
#include "game/abilities/fields/fields_templates.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::GameObject;

constexpr int kFieldOrder = 7;  // on the ground, under enemies and the player
// The field sprites are authored two units across; halved they fill a look of one unit.
constexpr float kSpriteScale = 0.5f;

// Adds its step to the current rotation each frame, scaled by the frame's time, so the speed does
// not depend on the frame rate.
class Turning : public engine::Behaviour {
public:
    float degreesPerSecond = 20;
    void Update() override { transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * engine::Time::deltaTime()); }
};

engine::SpriteRenderer& Layer(GameObject& root, const char* name, const char* sprite, int order, float turning) {
    GameObject& o = GameObject::Create(name, &root.transform());
    o.SetLayer(Layers::kPlayerProjectile);
    o.transform().SetLocalScale({kSpriteScale, kSpriteScale, 1});
    auto& look = o.AddComponent<engine::SpriteRenderer>();
    look.SetSprite(engine::Sprite::Find(sprite));
    look.SetSortingOrder(order);
    // A still layer gets no Turning at all, so it costs no update.
    if (turning != 0) o.AddComponent<Turning>().degreesPerSecond = turning;
    return look;
}

void BuildGuardianEyeField(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    Layer(root, "Disc", "guardian_field", kFieldOrder, 0);
    Layer(root, "Eyes", "guardian_field_ring", kFieldOrder + 1, -18);
}

// Successive orders keep the hand above the marks and the marks above the face. The hand goes
// round in 4 s, the marks in 30 s the other way.
void BuildTimeGazerField(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    Layer(root, "Face", "time_field", kFieldOrder, 0);
    Layer(root, "Marks", "time_field_ring", kFieldOrder + 1, 12);
    Layer(root, "Hand", "time_field_hand", kFieldOrder + 2, -90);
}

}  // namespace

void RegisterFieldsTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kGuardianEyeFieldTemplate, BuildGuardianEyeField));
    templates.Register(engine::Prefab(kTimeGazerFieldTemplate, BuildTimeGazerField));
}

}  // namespace Halcyon::Abilities
