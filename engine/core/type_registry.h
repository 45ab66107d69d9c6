#pragma once
// TypeRegistry: the one way content with its own behaviour joins the game. A design type (a
// track's type name, an AbilityType, a BossType) maps to the factory that makes its class; code
// asks the registry instead of switching over the type, so a new kind is one registration
// beside its class and nothing else changes.
//
//   engine::TypeRegistry<BossType, BossBehavior&(engine::GameObject&)> bosses("boss type");
//   bosses.Register(BossType::Crab, [](engine::GameObject& o) -> BossBehavior& { return o.AddComponent<CrabBehavior>(); });
//   bosses.Create(BossType::Crab, object);
//
// A type registered twice is a programming error (std::logic_error at registration); asking
// for a type nobody registered is one too, named in the error. Design data is checked against
// Contains() when it loads, so a bad type stops start-up with its file and path instead.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Signature>
class TypeRegistry;

template <class Key, class Product, class... Args>
class TypeRegistry<Key, Product(Args...)> {
public:
    using Factory = std::function<Product(Args...)>;

    // `what` names the registry's types in errors ("track type").
    explicit TypeRegistry(std::string what) : what_(std::move(what)) {}

    void Register(Key key, Factory factory) {
        if (!factories_.emplace(key, std::move(factory)).second)
            throw std::logic_error("the " + what_ + Describe(key) + " is registered twice");
    }

    bool Contains(const Key& key) const { return factories_.find(key) != factories_.end(); }

    Product Create(const Key& key, Args... args) const {
        auto it = factories_.find(key);
        if (it == factories_.end()) throw std::logic_error("no class is registered for the " + what_ + Describe(key));
        return it->second(std::forward<Args>(args)...);
    }

    // The registered types, in order.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : factories_) keys.push_back(entry.first);
        return keys;
    }

    const std::string& what() const { return what_; }

private:
    static std::string Describe(const Key& key) {
        if constexpr (std::is_convertible_v<const Key&, std::string>) return " \"" + std::string(key) + "\"";
        else if constexpr (std::is_enum_v<Key>) return " " + std::to_string(static_cast<long long>(key));
        else return "";
    }

    std::string what_;
    std::map<Key, Factory, std::less<>> factories_;
};

}  // namespace engine
