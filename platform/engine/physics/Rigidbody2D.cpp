/*
 * Setters store the requested value in the component, mark it with a dirty bit and ask the physics
 * system to flush it, so the Box2D body is never written to from here. Getters for simulated state
 * prefer the live body and fall back to the stored value or the transform. Enabling joins the
 * system; disabling or destruction leaves it through the stored system pointer.
 */
#include "platform/engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics2DSystem.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->Remove(this);
}

void Rigidbody2D::OnEnable() { Physics2DSystem::Require().Add(this); }

void Rigidbody2D::OnDisable() {
    if (system_) system_->Remove(this);
}

// Bits accumulate across calls, so changes made before a flush can apply them are kept together.
// With no system attached, they simply wait.
void Rigidbody2D::Changed(uint32_t flags) {
    dirty_ |= flags;
    if (system_) system_->Flush(this);
}

void Rigidbody2D::set_bodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    Changed(kType);
}

Vector2 Rigidbody2D::velocity() const {
    // The body's velocity changes as the world steps, so it is the current one unless a requested
    // value is still pending.
    if (body_ && !(dirty_ & kVelocity)) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::set_velocity(Vector2 v) {
    velocity_ = v;
    Changed(kVelocity);
}

float Rigidbody2D::angularVelocity() const {
    if (body_ && !(dirty_ & kAngular)) return body_->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::set_angularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    Changed(kAngular);
}

void Rigidbody2D::set_gravityScale(float scale) {
    gravityScale_ = scale;
    Changed(kGravity);
}

void Rigidbody2D::set_mass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 1e-4, keeping the mass
    // positive.
    mass_ = mass > 0 ? mass : 1e-4f;
    Changed(kMass);
}

void Rigidbody2D::set_drag(float drag) {
    drag_ = std::max(0.0f, drag);
    Changed(kDamping);
}

void Rigidbody2D::set_angularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    Changed(kDamping);
}

void Rigidbody2D::set_constraints(RigidbodyConstraints2D c) {
    if (c == constraints_) return;
    constraints_ = c;
    if (freezeRotation()) angularVelocity_ = 0;
    Changed(kConstraints);
}

void Rigidbody2D::set_freezeRotation(bool freeze) {
    unsigned bits = static_cast<unsigned>(constraints_);
    unsigned flag = static_cast<unsigned>(RigidbodyConstraints2D::FreezeRotation);
    // Position freezes survive: clearing rotation (4) from FreezeAll (7) leaves 3, FreezePosition.
    set_constraints(static_cast<RigidbodyConstraints2D>(freeze ? bits | flag : bits & ~flag));
}

void Rigidbody2D::set_collisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    Changed(kBullet);
}

void Rigidbody2D::set_simulated(bool simulated) {
    simulated_ = simulated;
    Changed(kSimulated);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    return transform()->rotationZ();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) pendingImpulse_ += force;
    else pendingForce_ += force;
    // No dirty bit is needed, since the accumulated sums themselves hold the request; this only
    // triggers a flush.
    Changed(0);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic || freezeRotation()) return;
    if (mode == ForceMode2D::Impulse) pendingAngularImpulse_ += torque;
    else pendingTorque_ += torque;
    Changed(0);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // Nothing is flushed here; the target waits for a step, and a later call replaces it.
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotateTarget_ = true;
    rotateTarget_ = degrees;
}

void Rigidbody2D::Sleep() {
    // Sleep and wake requests cancel each other, so the last call wins.
    dirty_ &= ~kWake;
    Changed(kSleep);
}

void Rigidbody2D::WakeUp() {
    dirty_ &= ~kSleep;
    Changed(kWake);
}

bool Rigidbody2D::IsSleeping() const {
    // A pending sleep request already counts; without one, a missing body reports awake.
    if (dirty_ & kSleep) return true;
    return body_ && !body_->IsAwake();
}

}  // namespace engine
