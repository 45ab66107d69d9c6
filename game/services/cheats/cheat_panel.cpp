/*
 * Builds an overlay of cheat inputs, one row per cheat, and a button that shows or hides it. The
 * cheat components live on the canvas object and hold pointers to their controls inside the panel.
 * The row count is settled first, because the panel's height and every row's position follow from
 * it.
 */
#include "game/services/cheats/cheat_panel.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/services/cheats/cheats.h"
#include "game/ui/common/input_field_behavior.h"
#include "game/ui/common/toggle_behavior.h"
#include "game/ui/ui_kit.h"

namespace Cheats {
namespace {

using engine::ui::RectTransform;
namespace UI = Halcyon::UI;

constexpr int kCanvasOrder = 900;  // over every screen, under the frame rate and the store's dialog
constexpr float kRowStep = 125, kMargin = 50, kPanelTop = -410;

// A row's place in a panel of `rows` rows, counted from the top.
engine::Vector2 RowAt(int row, int rows) {
    // Rows are centred on the panel's middle: with 5 rows, row 0 sits at 2 * 125 = 250 and row 4
    // at 250 - 500 = -250.
    return {0, (float(rows) - 1) / 2 * kRowStep - kRowStep * float(row)};
}

template <class Cheat>
void AddField(engine::GameObject& root, RectTransform& panel, const char* name, const char* label, int row, int rows) {
    UI::InputFieldBehavior& field = UI::BuildInputField(name, label, panel, RowAt(row, rows));
    root.AddComponent<Cheat>().inputField = &field;
}

}  // namespace

void BuildCheatPanel(engine::Collider2D* playerCollider) {
    RectTransform& canvas = UI::ScreenCanvas("Cheat Canvas", kCanvasOrder);
    engine::GameObject& root = canvas.gameObject();
    // The collider toggle takes a fifth row only when there is a collider to switch; a new row
    // must raise both counts.
    const int rows = playerCollider ? 5 : 4;
    const float height = kRowStep * float(rows) + 2 * kMargin;
    // Subtracting half the height keeps the top edge at kPanelTop for either row count: 5 rows
    // give a height of 725 and a centre at -772.5.
    RectTransform& panel = UI::Rect("cheatPanel", canvas, {440, kPanelTop - height / 2}, {820, height}, {0, 1});
    UI::AddImage(panel, "panel");
    // The cheats sit on the canvas, which stays: hiding the panel keeps the game's speed.
    AddField<Cheat_ExpMult>(root, panel, "cheatExpField", "XP x", 0, rows);
    AddField<Cheat_Gold>(root, panel, "cheatGoldField", "Gold +", 1, rows);
    AddField<Cheat_Stage>(root, panel, "cheatStageField", "Stage", 2, rows);
    AddField<Cheat_TimeScale>(root, panel, "cheatTimeScaleField", "Speed", 3, rows);
    if (playerCollider) {
        auto& invincible = root.AddComponent<Cheat_PlayerInvincible>();
        invincible.toggle = &UI::BuildToggle("cheatColliderToggle", "Collider", panel, RowAt(4, rows), 44);
        invincible.col = playerCollider;
    }
    auto& onOff = root.AddComponent<Cheat_OnOff>();
    onOff.cheatCanvas = &panel.gameObject();
    // The button belongs to the canvas, so it stays usable while the panel is hidden; the Ref lets
    // a click find out whether the panel still exists.
    engine::Ref<engine::GameObject> shown(panel.gameObject());
    engine::ui::Button& button = UI::TextButton("cheatPanelButton", canvas, "DEV", {120, -345}, {200, 96}, [shown] {
        if (shown) shown->SetActive(!shown->activeSelf());
    });
    button.GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    panel.gameObject().SetActive(false);
}

}  // namespace Cheats
