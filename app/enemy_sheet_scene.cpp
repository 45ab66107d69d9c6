/*
 * Lays the enemy catalogue out as a labelled grid under a fixed camera. BuildSheet makes sure the
 * sprites are loaded, sets up camera and canvas, sorts the kinds into families and hands each one
 * a cell number. ShowKind turns that number into world coordinates and puts two sprites and a
 * label there. Sprites are placed in world units and labels in canvas units, so both rest on the
 * same half height and on a camera centred at the origin.
 */
#include "app/enemy_sheet_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemy_data.h"
#include "game/enemies/enemy_type.h"

namespace app {
namespace {

using namespace engine;

constexpr int kColumns = 4;
constexpr float kHalfHeight = 5;             // the game camera's, on a portrait phone
// A 1080x1920 view 10 units high is 5.625 wide, so each of the four columns gets about 1.41 units.
constexpr float kCellWidth = 10.8f / 1.92f / kColumns;
// Ten rows take 9.7 units, which with the 0.2 top margin still fits the view's 10; an eleventh row
// would not.
constexpr float kCellHeight = 0.97f;
constexpr float kCanvasUnitsPerUnit = 1920 / (2 * kHalfHeight);  // the 1080x1920 reference canvas

class WalkFrames final : public Behaviour {
public:
    explicit WalkFrames(std::vector<Sprite> frames) : frames_(std::move(frames)) {}
    void Update() override {
        // Also guards the modulo below against zero frames; the still sprite then stays.
        if (frames_.empty()) return;
        // Eight frames a second from the shared clock, so cycles of equal length stay in step: at
        // 1.3 seconds with four frames, 10 % 4 shows frame 2.
        size_t i = size_t(Time::time() * 8) % frames_.size();
        GetComponent<SpriteRenderer>()->SetSprite(frames_[i]);
    }

private:
    std::vector<Sprite> frames_;
};

// Every kind of the enemy catalogue, by its name, in its still pose.
struct Kind {
    std::string name, sprite;
};

std::vector<Kind> EnemyKinds() {
    std::vector<Kind> kinds;
    for (const Halcyon::Enemy::EnemyData& row : Halcyon::Catalogues::Get().enemies.enemies)
        kinds.push_back({Halcyon::Enemy::NameOf(row.Type()), row.Template().sprite});
    return kinds;
}

// Sorts a kind's variants after it: enemy_bat, enemy_mutated_bat, enemy_mutated_shade_bat, ...
std::string FamilyKey(std::string name) {
    // One pass in list order strips each prefix at most once: enemy_mutated_shade_bat becomes
    // bat/2, while enemy_bat becomes bat/0 and sorts first.
    if (name.rfind("enemy_", 0) == 0) name = name.substr(6);
    int rank = 0;
    for (const char* prefix : {"special_", "mutated_", "shade_", "darkened_"})
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size()), rank += 1;
    return name + "/" + std::to_string(rank);
}

SpriteRenderer& Place(Sprite sprite, Vector3 at, float scale, int order) {
    GameObject& go = GameObject::Create(sprite.name());
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale({scale, scale, 1});
    SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(order);
    return r;
}

void Label(ui::RectTransform& canvas, const std::string& text, Vector2 world) {
    ui::RectTransform& rect = ui::CreateUiObject("Label", &canvas);
    rect.SetSizeDelta({210, 30});
    rect.SetAnchoredPosition(world * kCanvasUnitsPerUnit);
    ui::Text& label = rect.gameObject().AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(17);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetOutline(2);
}

std::vector<Sprite> WalkFramesOf(const std::string& name) {
    std::vector<Sprite> frames;
    // Numbering must start at 0 without gaps, as the first missing name ends the search.
    for (int i = 0; Sprite frame = Sprite::Find(name + "_walk_" + std::to_string(i)); ++i) frames.push_back(frame);
    return frames;
}

void ShowKind(ui::RectTransform& canvas, const Kind& kind, int cell) {
    Sprite sprite = Sprite::Find(kind.sprite);
    if (!sprite) {
        Log::Error("Enemy Sheet: " + kind.name + " has no sprite '" + kind.sprite + "'");
        return;
    }
    // Cells fill rows from the top left: cell 5 is column 1, row 1, giving x of about -0.70 and y
    // = 3.345.
    float x = (float(cell % kColumns) + 0.5f) * kCellWidth - kColumns * kCellWidth / 2;
    float y = kHalfHeight - 0.2f - (float(cell / kColumns) + 0.5f) * kCellHeight;
    // Sprites are placed by their pivot; centre each on its cell by its rectangle instead.
    Vector2 size = sprite.size(), pivot = sprite.pivot();
    // For a pivot at the bottom middle of a sprite 1 unit high, y moves down by 0.5 so that the
    // picture, not the pivot, is centred.
    auto centred = [&](float cx, float cy, float scale) {
        return Vector3{cx + (pivot.x - 0.5f) * size.x * scale, cy + (pivot.y - 0.5f) * size.y * scale, 0};
    };
    SpriteRenderer& walking = Place(sprite, centred(x - 0.25f, y + 0.08f, 1), 1, 1);
    walking.gameObject().AddComponent<WalkFrames>(WalkFramesOf(kind.sprite));
    float pixelsPerUnit = float(Screen::height()) / (2 * kHalfHeight);
    // On a screen 1920 pixels high a unit is 192 pixels, so a sprite 1 unit across gets 40 / 192 *
    // 1.2 = 0.25.
    float phone = 40 / pixelsPerUnit / std::max(size.x, size.y) * 1.2f;  // the body, not the canvas margin
    Place(sprite, centred(x + 0.4f, y + 0.08f, phone), phone, 1);
    Label(canvas, kind.name, {x, y - 0.4f});
}

void BuildSheet() {
    if (!Sprite::Find("enemy_bat") && SpriteAtlas::LoadGameSprites() == 0) {
        Log::Error("Enemy Sheet: the game's sprites are missing; nothing to show");
        return;
    }
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(kHalfHeight);
    camera.SetBackgroundColor(Color::FromHex(0x34423AFF));  // a desaturated field ground

    ui::RectTransform& canvas = ui::CreateUiObject("Canvas");
    canvas.gameObject().AddComponent<ui::Canvas>();
    canvas.gameObject().AddComponent<ui::CanvasScaler>();

    std::vector<Kind> kinds = EnemyKinds();
    // Variants of one base with equally many prefixes tie, and the stable sort keeps those in
    // catalogue order.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const Kind& a, const Kind& b) { return FamilyKey(a.sprite) < FamilyKey(b.sprite); });
    for (size_t i = 0; i < kinds.size(); ++i) ShowKind(canvas, kinds[i], int(i));
}

}  // namespace

void RegisterEnemySheetScene(SceneManager& scenes) {
    scenes.RegisterScene(kEnemySheetScene, [](Scene&) { BuildSheet(); });
}

}  // namespace app
