/*
 * Lays out a contact sheet of the ability catalogue on one canvas. Opening the scene runs
 * BuildSheet, which needs the catalogues loaded beforehand and walks them by index. ShowAbility
 * turns that index into a grid cell, and Icon and Label hang their objects under the cell, so
 * their offsets count from the cell and not from the canvas.
 */
#include "app/ability_sheet_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/ability_classes.h"
#include "game/content/catalogues.h"

namespace app {
namespace {

using namespace engine;

constexpr int kColumns = 5;
constexpr float kCellWidth = 1080.0f / kColumns, kCellHeight = 232;

void Icon(ui::RectTransform& cell, const std::string& sprite, float size, Vector2 at) {
    ui::RectTransform& rect = ui::CreateUiObject(sprite, &cell);
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition(at);
    ui::Image& image = rect.gameObject().AddComponent<ui::Image>();
    image.SetSprite(Sprite::Find(sprite));
    // Keeps a sprite that is not square from being stretched to the square rect.
    image.SetPreserveAspect(true);
}

void Label(ui::RectTransform& cell, const std::string& text, float size, Vector2 at, Color color) {
    ui::RectTransform& rect = ui::CreateUiObject("Label", &cell);
    rect.SetSizeDelta({kCellWidth, size + 8});
    rect.SetAnchoredPosition(at);
    ui::Text& label = rect.gameObject().AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(int(size));
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetColor(color);
    label.SetOutline(2);
}

void ShowAbility(ui::RectTransform& canvas, const Halcyon::Abilities::AbilityData& ability, int index) {
    ui::RectTransform& cell = ui::CreateUiObject(ability.Title(), &canvas);
    cell.SetSizeDelta({kCellWidth, kCellHeight});
    // Cells fill row by row from the top left, while positions count from the canvas centre, 540
    // from its left edge and 960 below its top. Index 7 is column 2, row 1: x = 2.5 * 216 - 540 =
    // 0 and y = 936 - 1.5 * 232 = 588.
    float x = (float(index % kColumns) + 0.5f) * kCellWidth - 540;
    float y = 960 - 24 - (float(index / kColumns) + 0.5f) * kCellHeight;
    cell.SetAnchoredPosition({x, y});
    // The two icons share a bottom edge, 30 - 64 = -2 - 32 = -34, and stand 6 units apart, from
    // -28 + 64 = 36 to 74 - 32 = 42.
    Icon(cell, ability.Icon(), 128, {-28, 30});
    Icon(cell, ability.Icon(), 64, {74, -2});
    Label(cell, ability.Title(), 22, {0, -62}, Color::white());
    if (!Halcyon::Catalogues::AbilityClasses().Contains(ability.AbilityType()))
        Label(cell, "not built yet", 18, {0, -88}, Color(0.7f, 0.7f, 0.7f, 1));
}

void BuildSheet() {
    // Get is reached only past this test; without the catalogues the scene stays empty, without
    // even a camera.
    if (!Halcyon::Catalogues::IsLoaded()) {
        Log::Error("Ability Sheet: the catalogues are not loaded; nothing to show");
        return;
    }
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(Color::FromHex(0x34423AFF));  // a desaturated field ground

    ui::RectTransform& canvas = ui::CreateUiObject("Canvas");
    canvas.gameObject().AddComponent<ui::Canvas>();
    canvas.gameObject().AddComponent<ui::CanvasScaler>();
    const Halcyon::Abilities::AbilitiesDatabase& abilities = Halcyon::Catalogues::Get().abilities;
    for (int i = 0; i < abilities.AbilitiesCount(); ++i) ShowAbility(canvas, abilities.GetAbility(i), i);
}

}  // namespace

void RegisterAbilitySheetScene(SceneManager& scenes) {
    scenes.RegisterScene(kAbilitySheetScene, [](Scene&) { BuildSheet(); });
}

}  // namespace app
