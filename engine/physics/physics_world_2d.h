#pragma once
// PhysicsWorld2D: the 2D physics of one Runtime, stepped on its fixed step. Made by whoever
// owns the Runtime (after it, destroyed before it); colliders and bodies join the world that
// is current when they are enabled. Game code reaches it through Physics2D.
//
// What it does, per fixed step (game code runs around it, never inside):
//   1. bodies read their transforms where code moved them (and their layers, in a step after
//      any object changed layer), then integrate; a dynamic body that walked into another last
//      step (by velocity or by MovePosition) is held back to that one's pace, so a crowd
//      walking into a point packs instead of squeezing tighter every step. A transform moved
//      by code is a placement, however short the move: it is never held back
//   2. every collider of a simulated body is placed and filed in a uniform grid (broad_phase.h)
//   3. pairs whose bounds overlap, on layers that meet, are tested: pairs with a trigger become
//      trigger contacts; solid pairs with a dynamic body gather a soft push (a share of the
//      overlap, weighted by inverse mass) and the hold for step 1: no solver, no stacking
//   4. pushes, capped per step, are applied; moved bodies write their positions back to their
//      transforms
//   5. contacts that ended are exited and new ones entered (contact_set.h): OnTriggerExit2D,
//      then OnTriggerEnter2D, on the live behaviours of both objects
// A collider leaving the world (disabled, deactivated, destroyed, body no longer simulated)
// exits its contacts at once, so a destroyed collider is never seen by a later callback.
// An enter, once begun, reaches both sides: if a callback ends the contact meanwhile, the
// exit follows the enter. Contacts found but not yet entered end silently.
// Removal only marks records; the next step compacts them, so callbacks and queries never
// see the arrays move. Records are dense arrays addressed through slot tables, and the
// buffers keep their capacity: a warmed-up step allocates nothing.
// Two static colliders never meet, two colliders of one body never meet. Trigger tests use
// the positions after integration, before the crowd push. The hot loops keep clear of
// branches on data that goes either way at random (lanes.h): those cost more than the maths.

#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/vector_math.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_set.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shapes_2d.h"

namespace engine {

class Collider2D;

struct PhysicsConfig {
    Vector2 gravity{0, -9.81f};  // = (0, -9.81)  units per second squared
    float cellSize = 1;          // = 1  grid cell edge; colliders wider than a cell are slower
    float separationStiffness = 0.5f;  // = 0.5  share of a solid overlap removed per step
    float maxSeparationSpeed = 10;     // = 10  units per second a crowd push may move a body
};

class PhysicsWorld2D final : public Subsystem {
public:
    explicit PhysicsWorld2D(PhysicsConfig config = {});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The most recently made world still alive, or null.
    static PhysicsWorld2D* current();

    void FixedStep(float dt) override;

    // Every layer collides with every layer until told otherwise; the matrix is symmetric.
    // Layers outside 0..31 are refused with a logged error.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    Vector2 gravity() const { return config_.gravity; }
    void SetGravity(Vector2 gravity) { config_.gravity = gravity; }

    // Colliders on the mask's layers that overlap or touch the shape, as the last fixed step
    // placed them (colliders that joined since: where their transforms are now).
    Collider2D* OverlapFirst(const WorldShape& shape, uint32_t layerMask) const;
    size_t OverlapAll(const WorldShape& shape, uint32_t layerMask, std::vector<Collider2D*>& results) const;

    size_t colliderCount() const;
    size_t triggerContactCount() const { return contacts_.liveCount(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // Dense index by slot; slot 0 is never handed out.
    class SlotTable {
    public:
        uint32_t Acquire(uint32_t dense);
        void Release(uint32_t slot) { free_.push_back(slot); }
        uint32_t& operator[](uint32_t slot) { return dense_[slot]; }
        uint32_t operator[](uint32_t slot) const { return dense_[slot]; }

    private:
        std::vector<uint32_t> dense_{0};
        std::vector<uint32_t> free_;
    };

    struct Separation {  // per body, gathered from its contacts
        Vector2 push{};
        Vector2 held{};
    };

    struct alignas(64) Body {  // two whole cache lines, not three part ones (checked just after)
        Vector2 position, velocity;
        Vector2 force;    // for the next step
        Vector2 intent;   // the move meant in this step, before any hold
        Vector2 walk;     // asked by MovePosition for the next step
        Vector2 held;     // how much of its move the last step's contacts hold back
        Vector2 written;  // position last read from or written to the transform: where the
                          // step began, so position - written is the move made before the push
        float inverseMass = 1, gravityScale = 1, drag = 0;
        RigidbodyType2D type = RigidbodyType2D::Static;
        bool simulated = true, alive = true;
        uint32_t layer = 0;
        uint32_t transformVersion = 0;
        OwnerPlacement placement;
        Transform* transform = nullptr;
        Rigidbody2D* rigidbody = nullptr;  // null: the own static body of a collider
        uint32_t slot = 0;
    };
    static_assert(sizeof(Body) == 128);

    struct Proxy {
        ColliderShape shape;
        WorldShape placed;  // by the last step
        Collider2D* collider = nullptr;
        uint32_t slot = 0, bodySlot = 0;
        uint32_t bits = 0;  // what the shape tells the broad-phase entry
        bool alive = true;

        void SetShape(const ColliderShape& s);
    };

    struct TriggerEvent {
        uint64_t key;
        Ref<Collider2D> a, b;
        bool enter;
    };

    // Registration, for the components.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ColliderShapeChanged(const Collider2D& collider);
    Rigidbody2D* AttachedRigidbody(const Collider2D& collider) const;
    void AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(Rigidbody2D& rigidbody);
    void BodySettingsChanged(const Rigidbody2D& rigidbody);
    Body& BodyOf(const Rigidbody2D& rigidbody) { return bodies_[bodySlots_[rigidbody.slot_]]; }
    const Body& BodyOf(const Rigidbody2D& rigidbody) const { return bodies_[bodySlots_[rigidbody.slot_]]; }

    uint32_t AddBodyRecord(Transform& transform, Rigidbody2D* rigidbody);
    void ApplySettings(Body& body, const BodySettings& settings) const;
    void SyncFromTransform(Body& body);
    void SyncIfPlaced(Body& body) {
        if (body.transform->version() != body.transformVersion) SyncFromTransform(body);
    }
    template <class Visit>
    void ForEachColliderOf(const Rigidbody2D& rigidbody, Visit&& visit);
    void EndContactsOf(uint32_t colliderSlot);

    // The step.
    void Compact();
    void Integrate(float dt);
    void FileColliders();
    void FindPairs();
    void Separate(const BroadPhaseEntry& a, const BroadPhaseEntry& b, Separation& sa, Separation& sb);
    bool Overlapping(const BroadPhaseEntry& a, const BroadPhaseEntry& b) const;
    bool Penetrates(const BroadPhaseEntry& a, const BroadPhaseEntry& b, Penetration& out) const;
    void TouchTrigger(const BroadPhaseEntry& a, const BroadPhaseEntry& b);
    void ApplyPushesAndWriteBack(float dt);
    void Dispatch();
    void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter);

    template <class Visit>
    void Query(const WorldShape& shape, uint32_t layerMask, Visit&& visit) const;

    PhysicsConfig config_;
    uint32_t collides_[32];  // bit j of entry i: layers i and j meet
    SlotTable bodySlots_, proxySlots_;
    std::vector<Body> bodies_;
    std::vector<Proxy> proxies_;
    BroadPhase broadPhase_;
    std::vector<Separation> separations_;  // per body, in this step
    ContactSet contacts_;
    std::vector<TriggerEvent> events_;
    uint64_t entering_ = 0;  // key of the contact whose enter is being delivered (0: none)
    bool exitOwed_ = false;  // it ended meanwhile
    size_t filed_ = 0;       // proxies_ before this index are in the broad phase
    bool compact_ = false;  // records died since the last step
    uint32_t layerChanges_ = 0;  // as of the last step: bodies' layers are read again when it moves
    Runtime* runtime_;
    PhysicsWorld2D* previous_;
};

}  // namespace engine
