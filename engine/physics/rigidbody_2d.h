#pragma once
// Rigidbody2D: makes the colliders of its object move as one body, as commercial engines do.
//
//   Dynamic    integrates gravity, forces and linear drag; pushed apart from solid colliders
//   Kinematic  moves by its velocity only; pushes dynamic bodies but is never pushed
//   Static     does not move; two static colliders never meet
// Per fixed step a dynamic body does v += dt (gravity × gravityScale + force / mass), then
// v *= 1 / (1 + dt × drag), then position += dt v. An impulse changes the velocity at once.
// Solid colliders of a dynamic body are pushed out of other solids a little each step, and a
// dynamic body that walks into another is held back to that one's pace: crowds pack, they do
// not stack. A body that is not simulated takes no part in contacts or queries (its trigger
// contacts end at once) and keeps its velocity for when it is simulated again.
// Two ways to move a body by code, and the step never guesses which was meant:
//   MovePosition     walks: the body goes there over the next fixed step, held back by the
//                    crowd like a move by velocity (how the game's walkers move)
//   the transform    places: seen on the next fixed step, never held back (spawns, teleports)
// The step writes the body's position back to the transform. Forces and walks asked while the
// body is not in the world (inactive object, no world) or not simulated are dropped.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };

struct BodySettings {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  // = Dynamic
    float mass = 1;          // = 1  > 0
    float gravityScale = 1;  // = 1  multiplies the world's gravity; 0 for top-down movers
    float drag = 0;          // = 0  linear drag, >= 0
    bool simulated = true;   // = true
    // = false  the world's gravity acts on it on purpose (a tossed dagger). In a top-down game
    // every other dynamic body walks and keeps gravityScale 0; the checks that walk every
    // template fail on one that would fall without saying so here.
    bool falls = false;
};

class Rigidbody2D final : public Component {
public:
    using Settings = BodySettings;
    explicit Rigidbody2D(Settings settings);
    Rigidbody2D() : Rigidbody2D(Settings{}) {}

    RigidbodyType2D bodyType() const { return settings_.bodyType; }
    // A static body stops: its velocity becomes zero.
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    bool simulated() const { return settings_.simulated; }
    void SetSimulated(bool simulated);
    bool falls() const { return settings_.falls; }

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // World position of the body after the last fixed step (the transform's until it joined).
    Vector2 position() const;
    // Force acts over the next fixed step; an impulse changes the velocity now. Dynamic only.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Walks to that world position over the next fixed step (the last call of a frame wins).
    // Dynamic and kinematic bodies; a static body stays.
    void MovePosition(Vector2 position);

    // Bad settings are reported here, where the object has a name, and replaced by defaults.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    bool Check(const char* what, float value, bool valid) const;
    void SettingsChanged();

    Settings settings_;
    Vector2 velocity_;  // while not in a world
    PhysicsWorld2D* world_ = nullptr;
    uint32_t slot_ = 0;
};

}  // namespace engine
