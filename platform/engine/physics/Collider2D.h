#pragma once
// 2D colliders. A collider is attached to the nearest Rigidbody2D on its own object or an
// ancestor; without one it gets a static body of its own. Its shape follows the world
// scale of its transform, and a shape of zero size is simply left out of the world.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2DSystem;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;      // points away from the other collider, towards the receiver
    float separation = 0;
};

// What a receiver is told about a solid contact. `collider` and `rigidbody` are the other
// side; `otherCollider` / `otherRigidbody` are the receiver's own. `gameObject` and
// `transform` are the other rigidbody's object when it has one, else the other collider's.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;  // receiver's velocity minus the other's, at first touch

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int index) const;
};

// A shape expressed in its body's frame (no Box2D types, so it can be compared and tested).
struct ColliderShape {
    bool valid = false;
    bool circle = false;
    Vector2 center;
    float radius = 0;     // circles
    Vector2 halfExtents;  // boxes
    float angle = 0;      // boxes, radians
    bool NearlyEquals(const ColliderShape& o) const;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void set_offset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool trigger);
    float friction() const { return friction_; }
    void set_friction(float value);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float value);

    // The body this collider moves with, or null when it stands on its own (static).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // World-space bounding rectangle of the shape as the transform places it now.
    Rect bounds() const;
    // True while the shape is part of the simulation.
    bool hasShape() const { return fixture_ != nullptr; }
    // Exact point test against the simulated shape.
    bool OverlapPoint(Vector2 worldPoint) const;

    // The shape in the frame of a body, given the map from world space to that frame.
    virtual ColliderShape ComputeShape(const Matrix2D& worldToBody) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    void MarkShapeDirty() { shapeDirty_ = true; }
    // Logs once per collider that an authored size of zero or less keeps it out of the world.
    void WarnEmptySize() const;

private:
    friend class Physics2DSystem;
    Vector2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    // Kept by the physics system.
    Physics2DSystem* system_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;       // attached body, or the collider's own static body
    bool ownsBody_ = false;
    b2Fixture* fixture_ = nullptr;
    ColliderShape shape_;
    uint64_t syncedVersion_ = 0;
    uint64_t attachGeneration_ = 0;
    bool shapeDirty_ = true;
    bool sensorDirty_ = false;
    bool materialDirty_ = false;
    bool registered_ = false;
    mutable bool warnedEmpty_ = false;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void set_size(Vector2 size);
    ColliderShape ComputeShape(const Matrix2D& worldToBody) const override;

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    // Local radius, before the transform's scale.
    float radius() const { return radius_; }
    void set_radius(float radius);
    ColliderShape ComputeShape(const Matrix2D& worldToBody) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
