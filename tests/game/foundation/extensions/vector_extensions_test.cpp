/*
 * Checks at compile time that the pair getters and component setters for vectors pick the right
 * components and work in constant expressions.
 */
#include "game/foundation/extensions/vector_extensions.h"

#include <gtest/gtest.h>

namespace Halcyon::Extensions {
namespace {

using namespace VectorExtensions;
using engine::Vector2;
using engine::Vector3;

TEST(VectorExtensionsTest, PairsAndReplacementsTakeTheNamedComponents) {
    // Three different values expose a mix-up: XZ must give {1, 3}, and XY's {1, 2} would not pass.
    constexpr Vector3 v{1, 2, 3};
    static_assert(XY(v) == Vector2{1, 2});
    static_assert(XZ(v) == Vector2{1, 3});
    static_assert(YZ(v) == Vector2{2, 3});
    static_assert(SetX(v, 9) == Vector3{9, 2, 3});
    static_assert(SetY(v, 9) == Vector3{1, 9, 3});
    static_assert(SetZ(v, 9) == Vector3{1, 2, 9});
    static_assert(SetX(Vector2{1, 2}, 9) == Vector2{9, 2});
    static_assert(SetY(Vector2{1, 2}, 9) == Vector2{1, 9});
    SUCCEED();
}

}  // namespace
}  // namespace Halcyon::Extensions
