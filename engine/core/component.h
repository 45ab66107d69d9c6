#pragma once
// Component and Behaviour: what game code attaches to a GameObject.
//
// Lifecycle, as users of commercial engines expect it (details in lifecycle.h):
//   Awake        once, when the object is first active in a loaded scene (even if disabled)
//   OnEnable     each time the component becomes enabled and its object active in hierarchy
//   Start        once, before the first Update (Behaviours only)
//   FixedUpdate  per fixed step; Update, LateUpdate per frame (Behaviours only, while enabled)
//   OnDisable    mirrors OnEnable
//   OnDestroy    once, at the end of the frame in which the component or its object was
//                destroyed, if it was ever awoken
// A component marked for destruction receives no further callbacks except OnDisable/OnDestroy.
// Within one activation (a scene, an Instantiate, a SetActive) every Awake runs before any
// OnEnable, each list ordered by executionOrder() (lower first), then by position in the tree.
// The hooks are public so other engine modules can deliver them; game code never calls them.

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return live_; }
    bool isBehaviour() const { return isBehaviour_; }

    // Lower runs earlier among components activated together, and earlier in every update list.
    virtual int executionOrder() const { return 0; }

    // Defined in game_object.h.
    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Behaviour;
    friend struct Lifecycle;
    friend struct LifecycleAccess;
    void MarkForDestruction() override;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    // Runs the coroutine's first step now; later steps resume from the scheduler. The coroutine
    // ends when it returns, when stopped, and when this object is deactivated or destroyed.
    // On an inactive object nothing runs and the handle is empty.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // False for a behaviour its owner ticks (an enemy, ticked by its spawner): the runtime's
    // update list then never holds it, so it gets no Start, FixedUpdate, Update, LateUpdate or
    // application callbacks, and a crowd of thousands costs the frame nothing. Its other hooks,
    // its coroutines and its trigger callbacks are as for any behaviour. Asked when it goes live.
    virtual bool receivesFrameCallbacks() const { return true; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend struct Lifecycle;
    friend class BehaviourList;
    friend class CoroutineScheduler;
    bool started_ = false;
    uint8_t listState_ = 0;               // where BehaviourList keeps it
    uint32_t listSlot_ = UINT32_MAX;      // position in the runtime's update list
    uint32_t firstCoroutine_ = UINT32_MAX;  // head of this owner's coroutine chain
};

}  // namespace engine
