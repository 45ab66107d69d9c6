#pragma once
// The rules that decide when components get their callbacks, in one place.
//
// A component is awake once its object has been active in hierarchy in a loaded scene, and live
// (between OnEnable and OnDisable) while, in addition, it is enabled and not being destroyed.
// Every state change (attach, SetActive, SetEnabled, SetParent, scene activation, destruction)
// calls Refresh on the affected components, which brings them to the state the rules demand.
//
// ActivationBatch defers the callbacks of everything that changes while it is open: on close,
// every pending Awake runs (ordered by executionOrder, then tree order), then every pending
// OnEnable. Scene activation, Instantiate and SetActive each run inside one batch; work queued
// by those callbacks joins the same batch. Without an open batch, callbacks run at once.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Behaviour;
class GameObject;

struct Lifecycle {
    static bool ShouldBeAwake(const Component& c);
    static bool ShouldBeLive(const Component& c);
    // Brings one component, or every component of one object, to its due state.
    static void Refresh(Component& c);
    static void RefreshObject(GameObject& object);
    // Disables and tears down a subtree or a component: OnDisable where live, then OnDestroy
    // where awoken. Memory is released by the caller.
    static void TearDown(GameObject& root);
    static void TearDown(Component& c);
};

class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

// The live behaviours of the runtime, in update order (executionOrder, then enabling order).
// Changes during a pass take effect at the next pass, so no pass ever sees a list change.
class BehaviourList {
public:
    void Add(Behaviour& b);     // just went live
    void Remove(Behaviour& b);  // about to go dead

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ForEachLive(const std::function<void(Behaviour&)>& visit);
    size_t liveCount() const;

private:
    void Merge();
    template <class Fn>
    void Pass(Fn&& call);

    std::vector<Behaviour*> list_;
    std::vector<Ref<Behaviour>> joining_;
    std::vector<Ref<Behaviour>> pendingStart_;
    bool holes_ = false;
    int iterating_ = 0;
};

}  // namespace engine
