#include "engine/core/lifecycle.h"

#include <algorithm>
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
    std::vector<Ref<Component>> running;  // the list being called back, taken from one of the above
};
// One entry per nesting level, the first g_openBatches of them open; callbacks queue on the
// innermost. Closed levels keep their lists' storage, so activating pooled objects (a shot, an
// enemy, a damage number) allocates nothing once the lists have grown.
std::vector<PendingCallbacks> g_batches;
size_t g_openBatches = 0;

enum ListState : uint8_t { kNotListed, kPendingStart, kJoining, kListed };

int OrderOf(const Ref<Component>& c) { return c ? c->executionOrder() : 0; }

// Stable, in place, without the buffer std::stable_sort takes: the lists are short and nearly
// always in order already (most components share the default order).
void SortByExecutionOrder(std::vector<Ref<Component>>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        int order = OrderOf(list[i]);
        size_t at = i;
        while (at > 0 && OrderOf(list[at - 1]) > order) --at;
        if (at != i) std::rotate(list.begin() + long(at), list.begin() + long(i), list.begin() + long(i) + 1);
    }
}

// Calls back every component of one pending list of a batch level. By index into the level,
// not a reference: a nested batch may grow g_batches meanwhile.
template <class Call>
bool RunPending(size_t level, std::vector<Ref<Component>> PendingCallbacks::*pending, Call call) {
    if ((g_batches[level].*pending).empty()) return false;
    g_batches[level].running.swap(g_batches[level].*pending);
    SortByExecutionOrder(g_batches[level].running);
    for (size_t i = 0; i < g_batches[level].running.size(); ++i)
        if (Component* c = g_batches[level].running[i].get()) call(*c);
    g_batches[level].running.clear();
    return true;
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
    if (g_openBatches == 0) local.emplace();
    PendingCallbacks& pending = g_batches[g_openBatches - 1];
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
    if (g_openBatches == g_batches.size()) g_batches.emplace_back();
    ++g_openBatches;
}

ActivationBatch::~ActivationBatch() {
    // The batch stays open while it runs its callbacks, so whatever they cause joins it.
    size_t level = g_openBatches - 1;
    for (;;) {
        if (RunPending(level, &PendingCallbacks::awake, [](Component& c) { LifecycleAccess::Awaken(c); })) continue;
        if (RunPending(level, &PendingCallbacks::enable, [](Component& c) { LifecycleAccess::EnableIfDue(c); })) continue;
        break;
    }
    --g_openBatches;
}

// ---- Update lists -----------------------------------------------------------------------------

void BehaviourList::Add(Behaviour& b) {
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
