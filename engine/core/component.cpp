/*
 * Turns changes to a component into lifecycle work: enabling or disabling goes to
 * Lifecycle::Refresh at once, while destruction is queued on the Runtime.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Lifecycle::Refresh(*this);
}

void Component::MarkForDestruction() {
    if (this == &gameObject_->transform()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy '" + gameObject_->name() + "' instead");
        return;
    }
    // Ends them here instead of at the queued destruction, so none already started resumes in
    // between.
    if (isBehaviour()) static_cast<Behaviour*>(this)->StopAllCoroutines();
    Runtime::current().QueueDestruction(this);
}

}  // namespace engine
