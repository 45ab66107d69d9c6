#pragma once
// Prefab: a named builder that makes an object tree; Instantiate runs it. Everything the
// builder attaches is awoken and enabled together when Instantiate returns (see lifecycle.h),
// so an Awake can rely on every sibling component being there.

#include <functional>
#include <string>

#include "engine/core/vector_math.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return bool(build_); }

    GameObject& Instantiate(Transform* parent = nullptr) const;
    GameObject& Instantiate(Vector3 position, float rotation, Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
