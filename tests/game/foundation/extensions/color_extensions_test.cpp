/*
 * Checks that SetAlpha swaps only the alpha channel, both on a constant colour at compile time and
 * in place on a live Image, where it also returns the same object so calls can be chained.
 */
#include "game/foundation/extensions/color_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Halcyon::Extensions {
namespace {

using namespace ColorExtensions;
using engine::Color;

TEST(ColorExtensionsTest, SetAlphaOnAColourReplacesOnlyAlpha) {
    static_assert(SetAlpha(Color{0.25f, 0.5f, 0.75f, 1}, 0.125f) == Color{0.25f, 0.5f, 0.75f, 0.125f});
}

TEST(ColorExtensionsTest, SetAlphaOnAGraphicKeepsItsCurrentColourAndChains) {
    engine::Runtime runtime;
    auto& image = engine::ui::CreateUiObject("icon").gameObject().AddComponent<engine::ui::Image>();
    image.SetColor({0, 1, 0, 1});
    EXPECT_EQ(&SetAlpha(image, 0.5f), &image);
    EXPECT_EQ(image.color(), (Color{0, 1, 0, 0.5f}));
    // All four channels change between the two calls, so a colour remembered from the first call
    // would show up here.
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    SetAlpha(image, 0);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0})) << "red, green and blue read anew each time";
}

}  // namespace
}  // namespace Halcyon::Extensions
