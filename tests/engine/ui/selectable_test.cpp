/*
 * Checks how a button's state colours the graphic it targets. Pointer events go straight to the
 * event system, then Drawn() renders a frame and reads back the colour that reached the draw list:
 * the image's own colour times the tint of the state.
 */
#include "engine/ui/selectable.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class SelectableTest : public UiTest {
protected:
    // Finds the image by its texture, so a test must set a distinct sprite first.
    Color Drawn(const Image& image) {
        DrawFrame();
        for (const auto& q : Quads())
            if (q.item->texture == image.sprite().texture()) return q.color();
        ADD_FAILURE() << "not drawn";
        return {};
    }

    RectTransform& canvas_ = MakeCanvas();
    Image& image_ = MakeRect("button", canvas_, {}, {300, 150}).gameObject().AddComponent<Image>();
    Button& button_ = image_.gameObject().AddComponent<Button>();
    EventSystem events_{runtime_};
    // Never handed to the button: it supplies the default colours to compare with, so it fits only
    // while the button keeps its own defaults.
    ColorBlock colors_;
};

TEST_F(SelectableTest, APressTintsTheTargetUntilTheRelease) {
    image_.SetSprite(MakeSprite("button face", 4, 4));
    image_.SetColor({1, 0.5f, 1, 1});
    events_.Process(0, PointerPhase::Began, {540, 960});
    EXPECT_TRUE(button_.isPressed());
    EXPECT_EQ(Drawn(image_), (Color{1, 0.5f, 1, 1} * colors_.pressed));
    events_.Process(0, PointerPhase::Moved, {100, 100});  // dragged off: still held
    EXPECT_EQ(Drawn(image_), (Color{1, 0.5f, 1, 1} * colors_.pressed));
    events_.Process(0, PointerPhase::Ended, {100, 100});
    EXPECT_FALSE(button_.isPressed());
    EXPECT_EQ(Drawn(image_), (Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(image_.color(), (Color{1, 0.5f, 1, 1}));  // the tint never touches the set colour
}

TEST_F(SelectableTest, NonInteractableShowsDisabledWhetherByItselfOrByAGroup) {
    image_.SetSprite(MakeSprite("button face", 4, 4));
    button_.SetInteractable(false);
    EXPECT_EQ(Drawn(image_), colors_.disabled);
    EXPECT_FALSE(button_.IsInteractable());
    events_.Process(0, PointerPhase::Began, {540, 960});
    EXPECT_FALSE(button_.isPressed());
    // Ends the ignored press, so pointer 0 is up again before the button becomes interactable.
    events_.Process(0, PointerPhase::Ended, {540, 960});

    button_.SetInteractable(true);
    // The group sits on the canvas, an ancestor, and overrules the button's own flag, which is on.
    CanvasGroup& group = canvas_.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button_.IsInteractable());
    EXPECT_EQ(Drawn(image_), colors_.disabled);
    group.SetInteractable(true);
    EXPECT_EQ(Drawn(image_), colors_.normal);
}

TEST_F(SelectableTest, TheTargetCanBeAnotherGraphic) {
    Image& icon = MakeRect("icon", image_.rectTransform(), {}, {50, 50}).gameObject().AddComponent<Image>();
    icon.SetSprite(MakeSprite("icon", 4, 4));
    image_.SetSprite(MakeSprite("button face", 4, 4));
    button_.SetTargetGraphic(&icon);
    button_.SetColors({.pressed = {1, 0, 0, 1}});
    // The icon lies over the button's middle and has no handler, so the press goes up to the
    // button, which then tints the icon and not its own image.
    events_.Process(0, PointerPhase::Began, {540, 960});
    EXPECT_EQ(Drawn(icon), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Drawn(image_), Color::white());
    // No release has been sent, so disabling alone has to end the press.
    button_.SetEnabled(false);  // a disabled selectable leaves its target as it is set
    EXPECT_FALSE(button_.isPressed());
    EXPECT_EQ(Drawn(icon), Color::white());
}

}  // namespace
}  // namespace engine::ui
