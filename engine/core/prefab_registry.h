#pragma once
// PrefabRegistry: the game's templates by name. Whatever needs every template (the checks that
// walk them all in the tests, tools) finds a new one the day it is registered, untold.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/prefab.h"

namespace engine {

class PrefabRegistry {
public:
    // A second template of one name is a programming error: std::logic_error naming it.
    const Prefab& Register(Prefab prefab);
    // std::logic_error naming the template when there is none of that name.
    const Prefab& Get(std::string_view name) const;
    bool Contains(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

    // By name, in name order.
    const std::map<std::string, Prefab, std::less<>>& prefabs() const { return prefabs_; }

private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace engine
