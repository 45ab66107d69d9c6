#include "engine/core/lifecycle.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

struct PendingCallbacks {
    std::vector<Ref<Component>> awake;
    std::vector<Ref<Component>> enable;
    std::vector<Ref<Component>> running;  // the callbacks being run
};
// One entry per nesting level of open batches; callbacks queue on the innermost open one. A
// level outlives its batch so that its lists keep their buffers: activating a pooled object
// allocates nothing once they have grown. A deque, so a batch opened by a callback never moves
// the level whose list is being run.
std::deque<PendingCallbacks> g_levels;
size_t g_open = 0;

enum ListState : uint8_t { kNotListed, kPendingStart, kJoining, kListed };

void SortByExecutionOrder(std::vector<Ref<Component>>& list) {
    auto earlier = [](const Ref<Component>& a, const Ref<Component>& b) {
        int oa = a ? a->executionOrder() : 0, ob = b ? b->executionOrder() : 0;
        return oa < ob;
    };
    // Most batches are in order already; the stable sort's buffer is only paid for when not.
    if (!std::is_sorted(list.begin(), list.end(), earlier)) std::stable_sort(list.begin(), list.end(), earlier);
}

}  // namespace

// ---- The rules --------------------------------------------------------------------------------

bool Lifecycle::ShouldBeAwake(const Component& c) {
    const GameObject& o = c.gameObject();
    return o.scene().isLoaded() && o.activeInHierarchy() && !c.isDestroying();
}

bool Lifecycle::ShouldBeLive(const Component& c) { return c.awoken_ && c.enabled_ && ShouldBeAwake(c); }

// A friend of Component: the transitions that touch its private state.
struct LifecycleAccess {
    static void GoLive(Component& c) {
        c.live_ = true;
        // Listed before OnEnable so that an OnEnable which disables its own component is undone.
        if (c.isBehaviour()) Runtime::current().behaviours().Add(static_cast<Behaviour&>(c));
        c.OnEnable();
    }
    static bool Awaken(Component& c) {
        if (c.awoken_ || !Lifecycle::ShouldBeAwake(c)) return false;
        c.awoken_ = true;
        c.Awake();
        return true;
    }
    static void EnableIfDue(Component& c) {
        if (!c.live_ && Lifecycle::ShouldBeLive(c)) GoLive(c);
    }
    static void GoDead(Component& c) {
        c.live_ = false;
        if (c.isBehaviour()) {
            auto& b = static_cast<Behaviour&>(c);
            Runtime::current().behaviours().Remove(b);
            // Coroutines end with their object's activity, not with the component's enabled flag.
            if (!c.gameObject().activeInHierarchy() || c.isDestroying()) b.StopAllCoroutines();
        }
        c.OnDisable();
    }
};

void Lifecycle::Refresh(Component& c) {
    if (c.live_ && !ShouldBeLive(c)) {
        LifecycleAccess::GoDead(c);
        return;
    }
    if (c.isBehaviour() && !c.gameObject().activeInHierarchy()) static_cast<Behaviour&>(c).StopAllCoroutines();
    bool needsAwake = !c.awoken_ && ShouldBeAwake(c);
    bool needsEnable = !c.live_ && c.enabled_ && ShouldBeAwake(c);
    if (!needsAwake && !needsEnable) return;
    std::optional<ActivationBatch> local;  // runs the callbacks at once unless a batch is open
    if (g_open == 0) local.emplace();
    PendingCallbacks& pending = g_levels[g_open - 1];
    if (needsAwake) pending.awake.push_back(&c);
    if (needsEnable) pending.enable.push_back(&c);
}

void Lifecycle::RefreshObject(GameObject& object) {
    // By index: a callback may attach more components.
    for (size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
}

void Lifecycle::TearDown(Component& c) {
    if (c.live_) LifecycleAccess::GoDead(c);
    if (c.isBehaviour()) static_cast<Behaviour&>(c).StopAllCoroutines();
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
}

void Lifecycle::TearDown(GameObject& root) {
    // Every OnDisable of the subtree before any OnDestroy, as a deactivation followed by the end.
    std::vector<GameObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) LifecycleAccess::GoDead(c);
            if (c.isBehaviour()) static_cast<Behaviour&>(c).StopAllCoroutines();
        }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) TearDown(*o->components_[i]);
}

// ---- Batches ----------------------------------------------------------------------------------

ActivationBatch::ActivationBatch() {
    if (g_levels.size() == g_open) g_levels.emplace_back();
    ++g_open;
}

ActivationBatch::~ActivationBatch() {
    // The batch stays open while it runs its callbacks, so whatever they cause joins it; every
    // Awake queued so far runs before any OnEnable.
    PendingCallbacks& level = g_levels[g_open - 1];
    for (;;) {
        bool awaking = !level.awake.empty();
        if (!awaking && level.enable.empty()) break;
        level.running.swap(awaking ? level.awake : level.enable);
        SortByExecutionOrder(level.running);
        for (Ref<Component>& ref : level.running) {
            Component* c = ref.get();
            if (!c) continue;
            if (awaking) LifecycleAccess::Awaken(*c);
            else LifecycleAccess::EnableIfDue(*c);
        }
        level.running.clear();
    }
    --g_open;
}

// ---- Update lists -----------------------------------------------------------------------------

void BehaviourList::Add(Behaviour& b) {
    if (!b.receivesFrameCallbacks()) return;  // ticked by its owner
    if (!b.started_) {
        if (b.listState_ != kPendingStart) {
            b.listState_ = kPendingStart;
            pendingStart_.push_back(&b);
        }
        return;
    }
    b.listState_ = kJoining;
    joining_.push_back(&b);
}

void BehaviourList::Remove(Behaviour& b) {
    switch (b.listState_) {
        case kJoining:
            joining_.erase(std::find(joining_.begin(), joining_.end(), Ref<Behaviour>(&b)));
            break;
        case kListed:
            list_[b.listSlot_] = nullptr;
            holes_ = true;
            break;
        default: break;  // a stale pending-start entry is skipped when its turn comes
    }
    b.listState_ = kNotListed;
}

void BehaviourList::RunStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b || b->listState_ != kPendingStart || b->started_ || b->isDestroying()) continue;
        b->started_ = true;
        b->listState_ = kJoining;
        joining_.push_back(b);
        b->Start();
    }
    pendingStart_.clear();
}

void BehaviourList::Merge() {
    if (iterating_ > 0) return;
    if (holes_) {
        size_t out = 0;
        for (Behaviour* b : list_)
            if (b) {
                b->listSlot_ = uint32_t(out);
                list_[out++] = b;
            }
        list_.resize(out);
        holes_ = false;
    }
    for (Ref<Behaviour>& ref : joining_) {
        Behaviour* b = ref.get();
        if (!b || b->listState_ != kJoining) continue;
        int order = b->executionOrder();
        auto at = list_.end();
        // Most behaviours share the default order: scan back from the end, it is short.
        while (at != list_.begin() && (*(at - 1))->executionOrder() > order) --at;
        size_t slot = size_t(at - list_.begin());
        list_.insert(at, b);
        for (size_t i = slot; i < list_.size(); ++i) list_[i]->listSlot_ = uint32_t(i);
        b->listState_ = kListed;
    }
    joining_.clear();
}

template <class Fn>
void BehaviourList::Pass(Fn&& call) {
    Merge();
    ++iterating_;
    size_t count = list_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list_[i];
        if (b && !b->isDestroying()) call(*b);
    }
    --iterating_;
}

void BehaviourList::RunFixedUpdate() { Pass([](Behaviour& b) { b.FixedUpdate(); }); }
void BehaviourList::RunUpdate() { Pass([](Behaviour& b) { b.Update(); }); }
void BehaviourList::RunLateUpdate() { Pass([](Behaviour& b) { b.LateUpdate(); }); }

void BehaviourList::ForEachLive(const std::function<void(Behaviour&)>& visit) {
    Pass(visit);
    // Those enabled since the last pass have not started yet but are live all the same.
    for (size_t i = 0; i < pendingStart_.size(); ++i)
        if (Behaviour* b = pendingStart_[i].get(); b && b->listState_ == kPendingStart) visit(*b);
    for (size_t i = 0; i < joining_.size(); ++i)
        if (Behaviour* b = joining_[i].get(); b && b->listState_ == kJoining) visit(*b);
}

size_t BehaviourList::liveCount() const {
    size_t n = joining_.size();
    for (Behaviour* b : list_) n += b != nullptr;
    for (const Ref<Behaviour>& r : pendingStart_) n += r && r->listState_ == kPendingStart;
    return n;
}

}  // namespace engine
