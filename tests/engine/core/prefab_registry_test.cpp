/*
 * Registers named prefabs and checks lookup, iteration and the errors for duplicate and missing
 * names. A refused duplicate leaves the earlier prefab in place.
 */
#include "engine/core/prefab_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Turns an expected exception into text that can be compared. Only logic_error is caught; another
// type would escape and fail the test.
std::string MessageOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

TEST(PrefabRegistryTest, HoldsEachNameOnceAndNamesWhatIsMissing) {
    Runtime runtime;
    PrefabRegistry registry;
    registry.Register(Prefab("Gem", [](GameObject& o) { o.SetLayer(4); }));
    // The empty build function is never run here, since this prefab is only looked up by name.
    registry.Register(Prefab("Bat", {}));

    EXPECT_EQ(registry.Get("Gem").Instantiate().layer(), 4);
    EXPECT_TRUE(registry.Contains("Bat"));
    EXPECT_EQ(MessageOf([&] { registry.Register(Prefab("Gem", {})); }), "Template 'Gem' is registered twice");
    EXPECT_EQ(registry.Get("Gem").Instantiate().layer(), 4) << "the first one stays";
    EXPECT_EQ(MessageOf([&] { registry.Get("Slime"); }), "No template named 'Slime' is registered");

    std::vector<std::string> names;
    for (const auto& [name, prefab] : registry.prefabs()) names.push_back(name);
    // Bat was registered second but comes first: iteration follows the names, not the registration
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"Bat", "Gem"}));
}

}  // namespace
}  // namespace engine
