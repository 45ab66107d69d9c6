/*
 * Checks and stores a body's settings, and passes velocity, force and movement requests on to the
 * physics world's record of that body. While `world_` is set, velocity and position are read from
 * that record; otherwise velocity lives in `velocity_` and position comes from the transform.
 * Setters store the new value first and then call `SettingsChanged`, because the world is handed
 * only the component itself. Enabling joins the current world and disabling leaves it.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

Rigidbody2D::Rigidbody2D(Settings settings) : settings_(settings) {}

// NaN already fails comparisons such as `mass > 0`; the finite test also stops infinity, and is
// the only guard where the caller passes `true`.
bool Rigidbody2D::Check(const char* what, float value, bool valid) const {
    if (valid && std::isfinite(value)) return true;
    Log::Error(std::string("Rigidbody2D ") + what + " of '" + gameObject().name() + "' cannot be " +
               std::to_string(value) + "; ignored");
    return false;
}

// Each bad value falls back on its own: mass -1 with drag 2 becomes mass 1, drag 2.
void Rigidbody2D::Awake() {
    Settings d;
    if (!Check("mass", settings_.mass, settings_.mass > 0)) settings_.mass = d.mass;
    if (!Check("gravityScale", settings_.gravityScale, true)) settings_.gravityScale = d.gravityScale;
    if (!Check("drag", settings_.drag, settings_.drag >= 0)) settings_.drag = d.drag;
}

void Rigidbody2D::SettingsChanged() {
    if (settings_.bodyType == RigidbodyType2D::Static) velocity_ = {};
    if (world_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    settings_.bodyType = type;
    SettingsChanged();
}

void Rigidbody2D::SetMass(float mass) {
    if (!Check("mass", mass, mass > 0)) return;
    settings_.mass = mass;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Check("gravityScale", scale, true)) return;
    settings_.gravityScale = scale;
    SettingsChanged();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Check("drag", drag, drag >= 0)) return;
    settings_.drag = drag;
    SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (settings_.simulated == simulated) return;
    settings_.simulated = simulated;
    SettingsChanged();
}

Vector2 Rigidbody2D::velocity() const { return world_ ? world_->BodyOf(*this).velocity : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (settings_.bodyType == RigidbodyType2D::Static) return;  // a static body does not move
    (world_ ? world_->BodyOf(*this).velocity : velocity_) = velocity;
}

Vector2 Rigidbody2D::position() const { return world_ ? world_->BodyOf(*this).position : Vector2(transform().position()); }

// An impulse of 6 at inverse mass 0.5 adds 3 to the velocity at once, while forces add up in the
// record.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!world_ || settings_.bodyType != RigidbodyType2D::Dynamic || !settings_.simulated) return;
    auto& body = world_->BodyOf(*this);
    if (mode == ForceMode2D::Impulse)
        body.velocity += force * body.inverseMass;
    else
        body.force += force;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!world_ || settings_.bodyType == RigidbodyType2D::Static) return;
    auto& body = world_->BodyOf(*this);
    world_->SyncIfPlaced(body);  // a placement this frame is where the walk starts
    // Stored as an offset, not a target: from (2, 0) to (5, 0) gives (3, 0). Assignment makes a
    // later call replace an earlier one.
    body.walk = position - body.position;
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D* world = PhysicsWorld2D::current();
    if (!world) {
        Log::Warning("No physics world: the body of '" + gameObject().name() + "' takes no part in physics");
        return;
    }
    world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // `world_` is still null if no world existed at enable time.
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
