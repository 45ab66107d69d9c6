#pragma once
// FlightList<T>: what an ability has out on the field, each with its subscription to the end
// event, so the ability hears when one ends and forgets it, and can take every one back at once.
// A projectile that ended without telling (one that left the view) is forgotten when its pool
// hands it out again: Add replaces it, so the list never grows past what is in play.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Halcyon::Abilities {

template <class T>
class FlightList {
public:
    struct Flight {
        engine::Ref<T> projectile;
        engine::Subscription finished;
    };

    void Reserve(size_t n) { flights_.reserve(n); }
    void Add(T& projectile, engine::Subscription finished) {
        Forget(projectile);
        flights_.push_back({&projectile, std::move(finished)});
    }
    // Drops it from the list (and its subscription); nothing when it is not listed.
    void Forget(const T& projectile) {
        std::erase_if(flights_, [&](const Flight& f) { return f.projectile.get() == &projectile; });
    }
    // Calls end(projectile) on every one still there, unsubscribed first, and empties the list.
    template <class End>
    void EndAll(End end) {
        for (Flight& f : flights_) {
            f.finished.End();  // so ending it cannot reach back into the list
            if (T* p = f.projectile.get()) end(*p);
        }
        flights_.clear();
    }

    size_t size() const { return flights_.size(); }
    bool empty() const { return flights_.empty(); }
    const Flight& operator[](size_t i) const { return flights_[i]; }
    auto begin() const { return flights_.begin(); }
    auto end() const { return flights_.end(); }

private:
    std::vector<Flight> flights_;
};

}  // namespace Halcyon::Abilities
