/*
 * Steps a 2D world: bodies move by velocity, gravity and walk, solid colliders are pushed apart,
 * and trigger overlaps become enter and exit callbacks. Bodies and collider proxies sit in dense
 * arrays reached through slots; a removal only marks its record dead, and the next step compacts
 * the arrays first. Each phase feeds the next: Integrate gives the positions FileColliders files,
 * FindPairs fills separations_, contacts_ and events_, ApplyPushesAndWriteBack moves the
 * transforms, and Dispatch runs the queued callbacks last. Between steps, queries read the same
 * broad phase.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/lanes.h"

namespace engine {
namespace {

PhysicsWorld2D* g_current = nullptr;

// Broad-phase entry bits beside the layer, which takes bits 0..4.
constexpr uint32_t kLayerBits = 31;
// Kept in one word so that a single AND or OR of two entries answers "both circles", "both static"
// or "either a trigger".
constexpr uint32_t kTrigger = 1u << 5;
constexpr uint32_t kCircle = 1u << 6;
constexpr uint32_t kStatic = 1u << 7;

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Both circles: straight from the entries (a circle's half extent is its radius), and without
// a square root for the many pairs whose bounds meet but whose circles do not.
bool CirclesPenetrate(const BroadPhaseEntry& a, const BroadPhaseEntry& b, Penetration& out) {
    // Centres (0, 0) and (3, 4) with radii 3 and 4: reach 7, squared distance 25 against 49, so d
    // = 5, depth 2 and normal (0.6, 0.8), pointing from a to b.
    float dx = b.x - a.x, dy = b.y - a.y, reach = a.hx + b.hx;
    float d2 = dx * dx + dy * dy;
    // Circles that just touch do not count here, whereas Query accepts a depth of exactly 0.
    if (d2 >= reach * reach) return false;
    float d = std::sqrt(d2), inverse = 1 / d;
    // Centres that practically coincide give no direction: the normal stays zero, which Separate
    // takes as its cue to use SpreadDirection. The inverse may be infinite then, but its products
    // are not used.
    out.normal = d > 1e-6f ? Vector2{dx * inverse, dy * inverse} : Vector2{};
    out.depth = reach - d;
    return true;
}

// Bodies dropped on one spot still spread, each pair its own way, the same way every run.
Vector2 SpreadDirection(uint32_t i, uint32_t j) {
    // The unsigned products wrap, and the factor maps the 32-bit result onto one full turn: 2^31
    // gives an angle of pi, the direction (-1, 0).
    float angle = float((i * 2654435761u) ^ (j * 40503u)) * (2 * kPi / 4294967296.0f);
    return {std::cos(angle), std::sin(angle)};
}

float Checked(const char* what, float value, bool valid, float fallback) {
    if (valid) return value;
    Log::Error(std::string("PhysicsConfig.") + what + " " + std::to_string(value) + " is out of range; using " +
               std::to_string(fallback));
    return fallback;
}

}  // namespace

// Slots stay fixed while dense indexes move, so owners keep slots and Compact rewrites only this
// table. The slot freed last is reused first: with 0, 1 and 2 handed out and 1 released, the next
// calls give 1, then 3.
uint32_t PhysicsWorld2D::SlotTable::Acquire(uint32_t dense) {
    if (free_.empty()) {
        dense_.push_back(dense);
        return uint32_t(dense_.size() - 1);
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    dense_[slot] = dense;
    return slot;
}

// Only the shape's own bits are set here; FileColliders adds the layer and the static bit, which
// depend on the body.
void PhysicsWorld2D::Proxy::SetShape(const ColliderShape& s) {
    shape = s;
    bits = (s.isTrigger ? kTrigger : 0) | (s.kind == ShapeKind::Circle ? kCircle : 0);
}

// ---- Lifetime ---------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(PhysicsConfig config)
    : config_(config), runtime_(&Runtime::current()), previous_(g_current) {
    PhysicsConfig d;
    config_.cellSize = Checked("cellSize", config.cellSize, std::isfinite(config.cellSize) && config.cellSize > 0, d.cellSize);
    // NaN fails both comparisons, so it falls back to the default too.
    config_.separationStiffness = Checked("separationStiffness", config.separationStiffness,
                                          config.separationStiffness >= 0 && config.separationStiffness <= 1,
                                          d.separationStiffness);
    // Infinity passes this test and lifts the cap on pushes in ApplyPushesAndWriteBack.
    config_.maxSeparationSpeed = Checked("maxSeparationSpeed", config.maxSeparationSpeed,
                                         config.maxSeparationSpeed >= 0, d.maxSeparationSpeed);
    // All bits set: every layer meets every other until IgnoreLayerCollision clears a bit.
    std::fill(std::begin(collides_), std::end(collides_), ~0u);
    runtime_->AddSubsystem(this);
    g_current = this;
}

// Colliders and rigidbodies may outlive the world, so their pointers to it are cleared and each
// Rigidbody2D gets its current velocity back, from which a later AddBody resumes. No trigger exits
// are delivered here.
PhysicsWorld2D::~PhysicsWorld2D() {
    for (Proxy& p : proxies_)
        if (p.alive) p.collider->world_ = nullptr;
    for (Body& b : bodies_)
        if (b.alive && b.rigidbody) {
            b.rigidbody->velocity_ = b.velocity;
            b.rigidbody->world_ = nullptr;
        }
    runtime_->RemoveSubsystem(this);
    if (g_current == this) g_current = previous_;
}

PhysicsWorld2D* PhysicsWorld2D::current() { return g_current; }

// ---- Layers and queries -----------------------------------------------------------------------

void PhysicsWorld2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layer " + std::to_string(ValidLayer(layer1) ? layer2 : layer1) +
                   " is outside 0..31");
        return;
    }
    // Both rows are written because FindPairs reads only the row of whichever entry comes first:
    // ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5. A pair already touching is then
    // no longer found, so the next step exits it.
    auto set = [ignore](uint32_t& row, int bit) { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
    set(collides_[layer1], layer2);
    set(collides_[layer2], layer1);
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("GetIgnoreLayerCollision: layer " + std::to_string(ValidLayer(layer1) ? layer2 : layer1) +
                   " is outside 0..31");
        return false;
    }
    return !(collides_[layer1] >> layer2 & 1u);
}

template <class Visit>
void PhysicsWorld2D::Query(const WorldShape& shape, uint32_t layerMask, Visit&& visit) const {
    // Two passes: first the colliders filed by the last step, through the broad phase, then those
    // added since, one by one. The visitor returns false to stop.
    auto entries = broadPhase_.entries();
    bool more = true;
    Rect r = shape.bounds();
    broadPhase_.ForEachInBounds(r.x, r.y, r.xMax(), r.yMax(), [&](uint32_t i) {
        const Proxy& p = proxies_[entries[i].collider];
        // The entry's index still fits, because a removed collider keeps its dead record until the
        // next step compacts.
        if (!p.alive || !(layerMask >> (entries[i].bits & kLayerBits) & 1u)) return true;
        // Switched off since the step.
        if (!bodies_[bodySlots_[p.bodySlot]].simulated || Penetrate(shape, p.placed).depth < 0) return true;
        // The assignment is meant: it ends this walk and keeps the loop below from starting.
        return more = visit(*p.collider);
    });
    // New proxies are appended, so those the last step did not file start at filed_: with 100
    // filed and 3 added since, indexes 100 to 102. They have no placement yet, so layer and
    // transform are read live.
    for (size_t i = filed_; more && i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (!p.alive || !bodies_[bodySlots_[p.bodySlot]].simulated) continue;
        if (!(layerMask >> p.collider->gameObject().layer() & 1u)) continue;
        const Affine2D& m = p.collider->transform().localToWorld();
        WorldShape placed = PlaceShape(p.shape, OwnerPlacement::From(m), {m.tx, m.ty});
        if (Penetrate(shape, placed).depth >= 0) more = visit(*p.collider);
    }
}

// Gives whichever collider the search meets first, not the nearest one.
Collider2D* PhysicsWorld2D::OverlapFirst(const WorldShape& shape, uint32_t layerMask) const {
    Collider2D* found = nullptr;
    Query(shape, layerMask, [&found](Collider2D& c) {
        found = &c;
        return false;
    });
    return found;
}

size_t PhysicsWorld2D::OverlapAll(const WorldShape& shape, uint32_t layerMask, std::vector<Collider2D*>& results) const {
    results.clear();
    Query(shape, layerMask, [&results](Collider2D& c) {
        results.push_back(&c);
        return true;
    });
    return results.size();
}

size_t PhysicsWorld2D::colliderCount() const {
    // The array's size would count removed colliders that still await Compact.
    return size_t(std::count_if(proxies_.begin(), proxies_.end(), [](const Proxy& p) { return p.alive; }));
}

// ---- Registration -----------------------------------------------------------------------------

uint32_t PhysicsWorld2D::AddBodyRecord(Transform& transform, Rigidbody2D* rigidbody) {
    Body body;
    body.transform = &transform;
    body.rigidbody = rigidbody;
    body.layer = uint32_t(transform.gameObject().layer());
    if (rigidbody) {
        body.velocity = rigidbody->velocity_;
        ApplySettings(body, rigidbody->settings_);
    }
    SyncFromTransform(body);
    // The slot must be taken before the push, while size() is still the index the record will get.
    body.slot = bodySlots_.Acquire(uint32_t(bodies_.size()));
    bodies_.push_back(body);
    return body.slot;
}

void PhysicsWorld2D::ApplySettings(Body& body, const BodySettings& s) const {
    // What held the body back was measured for its former state, so it is dropped when the type or
    // the simulated flag changes.
    if (body.simulated != s.simulated || body.type != s.bodyType) body.held = {};
    body.type = s.bodyType;
    body.inverseMass = 1 / s.mass;
    body.gravityScale = s.gravityScale;
    body.drag = s.drag;
    body.simulated = s.simulated;
    if (body.type == RigidbodyType2D::Static) body.velocity = {};
}

void PhysicsWorld2D::SyncFromTransform(Body& body) {
    const Affine2D& m = body.transform->localToWorld();
    // Most moves by code neither turn nor scale: the placement stands.
    const OwnerPlacement& p = body.placement;
    if (m.a != p.a || m.b != p.b || m.c != p.c || m.d != p.d) body.placement = OwnerPlacement::From(m);
    // Setting both alike means a move by game code counts neither as motion in e.moved nor as
    // something to write back.
    body.position = body.written = {m.tx, m.ty};
    body.transformVersion = body.transform->version();
}

template <class Visit>
void PhysicsWorld2D::ForEachColliderOf(const Rigidbody2D& rigidbody, Visit&& visit) {
    // By index, and by collider rather than record: visit may run callbacks that add either.
    const auto& components = rigidbody.gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(components[i].get());
        if (c && c->world_ == this && proxies_[proxySlots_[c->slot_]].bodySlot == rigidbody.slot_) visit(*c);
    }
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    Rigidbody2D* rigidbody = collider.GetComponent<Rigidbody2D>();
    Proxy p;
    p.SetShape(collider.shape_);
    p.collider = &collider;
    p.bodySlot = rigidbody && rigidbody->world_ == this ? rigidbody->slot_ : AddBodyRecord(collider.transform(), nullptr);
    p.slot = proxySlots_.Acquire(uint32_t(proxies_.size()));
    proxies_.push_back(p);
    // A step's events rarely outnumber the colliders (a slash entering a crowd is one per enemy):
    // their room grows as colliders join, not in the step where a crowd is first entered at once.
    if (events_.capacity() < proxies_.size()) events_.reserve(2 * proxies_.size());
    collider.world_ = this;
    collider.slot_ = p.slot;
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    uint32_t slot = collider.slot_;
    Proxy& p = proxies_[proxySlots_[slot]];
    // Marked dead before the callbacks below, so a query made in an exit no longer finds this
    // collider.
    p.alive = false;
    Body& body = bodies_[bodySlots_[p.bodySlot]];
    if (!body.rigidbody) {
        body.alive = false;
        bodySlots_.Release(p.bodySlot);
    }
    compact_ = true;
    collider.world_ = nullptr;
    EndContactsOf(slot);  // may run callbacks; nothing above is touched after this
    // Released only after the callbacks: a collider enabled in one of them could otherwise take
    // this slot and share the contact keys still being ended.
    proxySlots_.Release(slot);
}

void PhysicsWorld2D::ColliderShapeChanged(const Collider2D& collider) {
    // Only the proxy's copy changes; its placed shape, which queries test, is renewed when the
    // next step files it.
    proxies_[proxySlots_[collider.slot_]].SetShape(collider.shape_);
}

Rigidbody2D* PhysicsWorld2D::AttachedRigidbody(const Collider2D& collider) const {
    return bodies_[bodySlots_[proxies_[proxySlots_[collider.slot_]].bodySlot]].rigidbody;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rigidbody) {
    uint32_t slot = AddBodyRecord(rigidbody.transform(), &rigidbody);
    rigidbody.world_ = this;
    rigidbody.slot_ = slot;
    // Colliders that joined before their body stood alone as static colliders until now.
    const auto& components = rigidbody.gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(components[i].get());
        if (!c || c->world_ != this) continue;
        Proxy& p = proxies_[proxySlots_[c->slot_]];
        Body& own = bodies_[bodySlots_[p.bodySlot]];
        if (!own.rigidbody) {
            own.alive = false;
            bodySlots_.Release(p.bodySlot);
            compact_ = true;
        }
        p.bodySlot = slot;
    }
    // Contacts made while the colliders stood alone end now, since an unsimulated body takes no
    // part in steps. This comes last because the callbacks may add records and move the arrays.
    if (!rigidbody.settings_.simulated) ForEachColliderOf(rigidbody, [this](Collider2D& c) { EndContactsOf(c.slot_); });
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rigidbody) {
    Body& body = BodyOf(rigidbody);
    rigidbody.velocity_ = body.velocity;
    body.alive = false;
    compact_ = true;
    // Colliders that stay behind stand still on their own.
    ForEachColliderOf(rigidbody, [this](Collider2D& c) {
        uint32_t own = AddBodyRecord(c.transform(), nullptr);
        proxies_[proxySlots_[c.slot_]].bodySlot = own;
    });
    bodySlots_.Release(rigidbody.slot_);
    rigidbody.world_ = nullptr;
}

void PhysicsWorld2D::BodySettingsChanged(const Rigidbody2D& rigidbody) {
    Body& body = BodyOf(rigidbody);
    bool wasSimulated = body.simulated;
    ApplySettings(body, rigidbody.settings_);
    // Only switching off needs action at once; after switching on, the next step files the
    // colliders and finds their contacts.
    if (wasSimulated && !body.simulated)
        ForEachColliderOf(rigidbody, [this](Collider2D& c) { EndContactsOf(c.slot_); });
}

void PhysicsWorld2D::EndContactsOf(uint32_t colliderSlot) {
    contacts_.RemoveInvolving(colliderSlot, [this](const TriggerContact& c) {
        // Ended while its enter is being delivered: the enter reaches both sides first.
        if (c.key == entering_) {
            exitOwed_ = true;
            return;
        }
        // RemoveInvolving passes a copy of the contact, so both calls hold good whatever the first
        // callback does to the set.
        Deliver(c.a, c.b, false);
        Deliver(c.b, c.a, false);
    });
}

// ---- The step ---------------------------------------------------------------------------------

void PhysicsWorld2D::FixedStep(float dt) {
    // Dense indexes may shift only here: the entries filed below store them, and queries use them
    // until the next step.
    if (compact_) Compact();
    Integrate(dt);
    FileColliders();
    contacts_.BeginStep();
    FindPairs();
    ApplyPushesAndWriteBack(dt);
    contacts_.EndStep([this](const TriggerContact& c) { events_.push_back({c.key, c.a, c.b, false}); });
    // Callbacks come last, when transforms are final and no phase still holds references into the
    // arrays they may change.
    Dispatch();
}

// Keeps the order: of four records with the second dead, indexes 0, 2 and 3 become 0, 1 and 2, and
// their slots are pointed there. Proxies name bodies by slot, so moving bodies does not disturb
// them.
void PhysicsWorld2D::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        if (!proxies_[i].alive) continue;
        if (kept != i) proxies_[kept] = proxies_[i];
        proxySlots_[proxies_[kept].slot] = uint32_t(kept);
        ++kept;
    }
    proxies_.resize(kept);
    kept = 0;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i].alive) continue;
        if (kept != i) bodies_[kept] = bodies_[i];
        bodySlots_[bodies_[kept].slot] = uint32_t(kept);
        ++kept;
    }
    bodies_.resize(kept);
    compact_ = false;
}

void PhysicsWorld2D::Integrate(float dt) {
    Vector2 gravityStep = config_.gravity * dt;
    // Layers are read from the objects again only when the global count of layer changes has
    // moved.
    bool relayer = layerChanges_ != GameObject::layerChanges();
    layerChanges_ = GameObject::layerChanges();
    for (Body& b : bodies_) {
        SyncIfPlaced(b);
        if (relayer) b.layer = uint32_t(b.transform->gameObject().layer());
        // Taken and cleared before the skip below, so a walk requested while the body cannot move
        // does not pile up.
        Vector2 walk = b.walk;
        b.walk = b.intent = {};
        if (!b.simulated || b.type == RigidbodyType2D::Static) continue;
        if (b.type == RigidbodyType2D::Dynamic) {
            b.velocity += gravityStep * b.gravityScale + b.force * (b.inverseMass * dt);
            // Dividing, rather than scaling by 1 - dt * drag, cannot turn the velocity round at
            // high drag: drag 2 at dt 0.02 gives 1 / 1.04, about 0.96.
            b.velocity *= 1 / (1 + dt * b.drag);
            b.force = {};
        }
        Vector2 move = b.velocity * dt + walk;
        b.intent = move;
        // Held back all round it stops; it never backs away. Whether a body is held goes either
        // way from step to step, so this is worked out for every body, without a branch.
        move -= b.held;
        float ahead = lanes::Negative(Vector2::Dot(move, b.intent));
        // Intent (1, 0) held by (1.5, 0) leaves (-0.5, 0); ahead is -0.5, and taking it out gives
        // (0, 0). Held by (0.4, 0.2) it leaves (0.6, -0.2), still forward, so it stands. The floor
        // of 1e-30 avoids 0 / 0 without intent.
        move -= b.intent * (ahead / std::max(b.intent.sqrMagnitude(), 1e-30f));
        b.position += move;
    }
}

void PhysicsWorld2D::FileColliders() {
    broadPhase_.Begin(config_.cellSize, proxies_.size());
    for (uint32_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        uint32_t bodyIndex = bodySlots_[p.bodySlot];
        const Body& b = bodies_[bodyIndex];
        // Colliders left out here are found in no pair, so contacts they still have end this step.
        if (!b.simulated) continue;
        p.placed = PlaceShape(p.shape, b.placement, b.position);
        Vector2 extents = p.placed.extents();
        BroadPhaseEntry& e = broadPhase_.Add(p.placed.center.x, p.placed.center.y, extents.x, extents.y);
        e.collider = i;
        // The slot, unlike the two dense indexes, lasts from step to step, so contacts are keyed
        // by it.
        e.slot = p.slot;
        e.body = bodyIndex;
        e.bits = b.layer | p.bits | (b.type == RigidbodyType2D::Static ? kStatic : 0);
        // Zero stands for immovable: Separate then gives the body no push and does not hold it
        // back.
        e.inverseMass = b.type == RigidbodyType2D::Dynamic ? b.inverseMass : 0;
        e.intent = b.intent;
        e.moved = b.position - b.written;
    }
    broadPhase_.Build();
    filed_ = proxies_.size();
    // Runs parallel to bodies_, so an entry's body index finds its sums, cleared for each step.
    separations_.assign(bodies_.size(), Separation{});
}

inline bool PhysicsWorld2D::Overlapping(const BroadPhaseEntry& a, const BroadPhaseEntry& b) const {
    // A trigger needs only a yes or no, so two circles are settled here without a square root or a
    // normal.
    if (a.bits & b.bits & kCircle) {
        float dx = b.x - a.x, dy = b.y - a.y, reach = a.hx + b.hx;
        return dx * dx + dy * dy < reach * reach;
    }
    return Penetrate(proxies_[a.collider].placed, proxies_[b.collider].placed).depth > 0;
}

inline bool PhysicsWorld2D::Penetrates(const BroadPhaseEntry& a, const BroadPhaseEntry& b, Penetration& out) const {
    if (a.bits & b.bits & kCircle) return CirclesPenetrate(a, b, out);
    out = Penetrate(proxies_[a.collider].placed, proxies_[b.collider].placed);
    return out.depth > 0;
}

void PhysicsWorld2D::FindPairs() {
    auto entries = broadPhase_.entries();
    for (auto [i, j] : broadPhase_.FindPairs()) {
        const BroadPhaseEntry& a = entries[i];
        const BroadPhaseEntry& b = entries[j];
        if (a.body == b.body || !(collides_[a.bits & kLayerBits] >> (b.bits & kLayerBits) & 1u)) continue;
        if ((a.bits | b.bits) & kTrigger) {
            // Two static colliders raise no trigger events, even when they overlap.
            if (!(a.bits & b.bits & kStatic)) TouchTrigger(a, b);
        } else if (a.inverseMass + b.inverseMass > 0) {
            // At least one side can move here, which also keeps the divisor wa + wb in Separate
            // above zero.
            Separate(a, b, separations_[a.body], separations_[b.body]);
        }
    }
}

[[gnu::always_inline]] inline void PhysicsWorld2D::Separate(const BroadPhaseEntry& a, const BroadPhaseEntry& b, Separation& sa, Separation& sb) {
    Penetration p;
    if (!Penetrates(a, b, p)) return;
    if (p.normal == Vector2{}) p.normal = SpreadDirection(a.collider, b.collider);
    float wa = a.inverseMass, wb = b.inverseMass;
    // The lighter body gives way more. With stiffness 0.5, depth 0.4 and inverse masses 1 and 3,
    // share is 0.05: a moves back 0.05, b forward 0.15, together half the overlap.
    float share = config_.separationStiffness * p.depth / (wa + wb);
    sa.push -= p.normal * (share * wa);
    sb.push += p.normal * (share * wb);
    // Whichever means to walk into the other is held back next step to the other's pace.
    // Which way that goes is anyone's guess, so it is worked out without a branch.
    float aWants = Vector2::Dot(a.intent, p.normal), aMoved = Vector2::Dot(a.moved, p.normal);
    float bWants = Vector2::Dot(b.intent, p.normal), bMoved = Vector2::Dot(b.moved, p.normal);
    using lanes::Negative, lanes::Positive;
    // If a wants 0.10 towards b while b moves off at 0.04, the excess is 0.06; if b comes closer
    // or stands, it is the full 0.10. The line for b mirrors this, as its way towards a is
    // negative.
    float aExcess = wa > 0 ? Positive(aWants - Positive(bMoved)) : 0.0f;
    float bExcess = wb > 0 ? Positive(Negative(aMoved) - bWants) : 0.0f;
    sa.held += p.normal * aExcess;
    sb.held -= p.normal * bExcess;
}

[[gnu::always_inline]] inline void PhysicsWorld2D::TouchTrigger(const BroadPhaseEntry& a, const BroadPhaseEntry& b) {
    if (!Overlapping(a, b)) return;
    uint64_t key = ContactSet::Key(a.slot, b.slot);
    TriggerContact* fresh = contacts_.Touch(key);
    // A known pair needs no event; Touch has noted that this step found it, which keeps EndStep
    // from ending it.
    if (!fresh) return;
    const Proxy* low = &proxies_[a.collider];
    const Proxy* high = &proxies_[b.collider];
    if (high->slot < low->slot) std::swap(low, high);
    fresh->a = low->collider;
    fresh->b = high->collider;
    // The enter carries no colliders: Dispatch looks the contact up by key, since it may have
    // ended by then.
    events_.push_back({key, {}, {}, true});
}

void PhysicsWorld2D::ApplyPushesAndWriteBack(float dt) {
    float maxPush = config_.maxSeparationSpeed * dt;
    for (size_t i = 0; i < separations_.size(); ++i) {  // no body joins during the step
        Body& b = bodies_[i];
        const Separation& s = separations_[i];
        // Replaced, not added to, so a body that lost its contacts is free again in the next step.
        b.held = s.held;
        if (s.push.x != 0 || s.push.y != 0) {
            float length = s.push.magnitude();
            // A long push keeps its direction: (3, 4) under a cap of 1 has length 5 and becomes
            // (0.6, 0.8).
            b.position += length > maxPush ? s.push * (maxPush / length) : s.push;
        }
        // Bodies that stayed put leave their transforms untouched.
        if (b.position == b.written) continue;
        Transform& t = *b.transform;
        if (t.parent())
            t.SetPosition({b.position.x, b.position.y, t.position().z});
        else
            t.SetLocalPosition({b.position.x, b.position.y, t.localPosition().z});
        b.written = b.position;
        // Noted after the write, so that the body's own move is not taken for one made by game
        // code.
        b.transformVersion = t.version();
    }
}

void PhysicsWorld2D::Dispatch() {
    // Exits first, then enters; by index, since callbacks never add events but may read them.
    for (int pass = 0; pass < 2; ++pass) {
        bool enters = pass == 1;
        for (size_t i = 0; i < events_.size(); ++i) {
            TriggerEvent e = events_[i];
            if (e.enter != enters) continue;
            if (!enters) {
                Deliver(e.a, e.b, false);
                Deliver(e.b, e.a, false);
                continue;
            }
            uint32_t index = contacts_.Find(e.key);
            // Gone already: one side left the world in an earlier callback, before its enter.
            if (index == ContactSet::kNone || contacts_.at(index).state != ContactState::Pending) continue;
            TriggerContact& c = contacts_.at(index);
            // Set before the callbacks, so a collider removed inside one counts as entered and its
            // exit is owed.
            c.state = ContactState::Touching;
            Ref<Collider2D> a = c.a, b = c.b;
            // A projectile that vanishes in its own enter still hits: the enemy hears the
            // enter, then the exit.
            entering_ = e.key;
            exitOwed_ = false;
            Deliver(a, b, true);
            Deliver(b, a, true);
            // Zero can mean "none" because no pair has that key: the higher of two different slots
            // is at least 1 and fills the low half.
            entering_ = 0;
            if (exitOwed_) {
                Deliver(a, b, false);
                Deliver(b, a, false);
            }
        }
    }
    // Clearing keeps the capacity, so later steps reuse the room AddCollider reserved.
    events_.clear();
}

void PhysicsWorld2D::Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    Collider2D* me = self.get();
    Collider2D* them = other.get();
    // If either collider no longer resolves, neither side is told.
    if (!me || !them) return;
    GameObject& object = me->gameObject();
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {  // by index: a callback may add components
        Component& c = *components[i];
        // Checked afresh for each component, since an earlier callback may have disabled or
        // destroyed this one or deactivated the object.
        if (!c.isBehaviour() || !c.isActiveAndEnabled() || c.isDestroying() || !object.activeInHierarchy()) continue;
        if (enter)
            static_cast<Behaviour&>(c).OnTriggerEnter2D(*them);
        else
            static_cast<Behaviour&>(c).OnTriggerExit2D(*them);
    }
}
}  // namespace engine
