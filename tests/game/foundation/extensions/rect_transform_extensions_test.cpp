/*
 * Runs a table of setters, each against a fresh widget, and compares the whole anchored position,
 * the size delta and the returned object. Because a row spells out the complete result, a setter
 * that disturbs a neighbouring component or the depth fails too. The return value depends on the
 * setter: position setters give back the rectangle even when called on a graphic, while size
 * setters on a graphic give back the graphic.
 */
#include "game/foundation/extensions/rect_transform_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Halcyon::Extensions {
namespace {

using namespace RectTransformExtensions;
using engine::Vector2;
using engine::Vector3;

// A rectangle at (1, 2), depth 7, size delta (30, 40), with an image on it.
struct Widget {
    Widget() {
        rect.SetAnchoredPosition3D({1, 2, 7});
        rect.SetSizeDelta({30, 40});
    }
    // Must stay declared before image, whose initialiser uses it; members are initialised in
    // declaration order, and both are ready before the constructor body runs.
    engine::ui::RectTransform& rect = engine::ui::CreateUiObject("widget");
    engine::ui::Image& image = rect.gameObject().AddComponent<engine::ui::Image>();
};

enum class Returns { Rect, Graphic };

struct SetterCase {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and get their widget as an argument.
    // The common base pointer lets one table hold setters that return different types.
    engine::Object* (*apply)(Widget&);
    Returns returns;
    Vector3 anchoredPosition;  // with its depth
    Vector2 sizeDelta;
};

// The starting values all differ, so a write to the wrong component is visible:
// SetAnchoredPositionX(rect, 5) must give {5, 2, 7}, whereas writing y would give {1, 5, 7}.
const SetterCase kSetters[] = {
    {"SetAnchoredPositionX(rect)", [](Widget& w) -> engine::Object* { return &SetAnchoredPositionX(w.rect, 5); },
     Returns::Rect, {5, 2, 7}, {30, 40}},
    {"SetAnchoredPositionY(rect)", [](Widget& w) -> engine::Object* { return &SetAnchoredPositionY(w.rect, 5); },
     Returns::Rect, {1, 5, 7}, {30, 40}},
    {"SetAnchoredPositionX(graphic)", [](Widget& w) -> engine::Object* { return &SetAnchoredPositionX(w.image, -5); },
     Returns::Rect, {-5, 2, 7}, {30, 40}},
    {"SetAnchoredPositionY(graphic)", [](Widget& w) -> engine::Object* { return &SetAnchoredPositionY(w.image, -5); },
     Returns::Rect, {1, -5, 7}, {30, 40}},
    {"SetSizeDeltaX(rect)", [](Widget& w) -> engine::Object* { return &SetSizeDeltaX(w.rect, 80); },
     Returns::Rect, {1, 2, 7}, {80, 40}},
    {"SetSizeDeltaY(rect)", [](Widget& w) -> engine::Object* { return &SetSizeDeltaY(w.rect, 80); },
     Returns::Rect, {1, 2, 7}, {30, 80}},
    {"SetSizeDeltaX(graphic)", [](Widget& w) -> engine::Object* { return &SetSizeDeltaX(w.image, 0); },
     Returns::Graphic, {1, 2, 7}, {0, 40}},
    {"SetSizeDeltaY(graphic)", [](Widget& w) -> engine::Object* { return &SetSizeDeltaY(w.image, 0); },
     Returns::Graphic, {1, 2, 7}, {30, 0}},
};

TEST(RectTransformExtensionsTest, EachSetterReplacesOneComponentKeepsTheRestAndReturnsWhatItShould) {
    engine::Runtime runtime;
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.name);
        Widget widget;
        engine::Object* returned = c.apply(widget);
        EXPECT_EQ(widget.rect.anchoredPosition3D(), c.anchoredPosition);
        EXPECT_EQ(widget.rect.sizeDelta(), c.sizeDelta);
        // The casts give both branches one pointer type, which the conditional operator needs
        // here.
        engine::Object* expected = c.returns == Returns::Rect ? static_cast<engine::Object*>(&widget.rect)
                                                              : static_cast<engine::Object*>(&widget.image);
        EXPECT_EQ(returned, expected);
    }
}

}  // namespace
}  // namespace Halcyon::Extensions
