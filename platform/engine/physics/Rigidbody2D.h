#pragma once
// A 2D rigid body. Every value can be set before the body joins the world or while the
// world is stepping; the physics system applies it as soon as it is allowed to, and reads
// return the value asked for at once.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

class Physics2DSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };

// Bit flags, combinable with |.
enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void set_bodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void set_isKinematic(bool kinematic) { set_bodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vector2 velocity() const;
    void set_velocity(Vector2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void set_angularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void set_gravityScale(float scale);
    float mass() const { return mass_; }
    void set_mass(float mass);
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float drag);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void set_freezeRotation(bool freeze);

    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void set_collisionDetectionMode(CollisionDetectionMode2D mode);
    // Accepted for compatibility: poses are written back after every fixed step.
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void set_interpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    bool simulated() const { return simulated_; }
    void set_simulated(bool simulated);

    // World pose of the body (the transform's until the body exists).
    Vector2 position() const;
    float rotation() const;  // degrees

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there during the next fixed step (by velocity, not by teleport).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DSystem;
    enum Dirty : uint32_t {
        kType = 1u << 0,
        kVelocity = 1u << 1,
        kAngular = 1u << 2,
        kGravity = 1u << 3,
        kDamping = 1u << 4,
        kConstraints = 1u << 5,
        kBullet = 1u << 6,
        kSimulated = 1u << 7,
        kMass = 1u << 8,
        kSleep = 1u << 9,
        kWake = 1u << 10,
    };
    void Changed(uint32_t flags);

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{};
    float angularVelocity_ = 0;  // degrees/s
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    bool simulated_ = true;

    // Kept by the physics system.
    Physics2DSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    bool registered_ = false;
    uint32_t dirty_ = 0;
    Vector2 pendingImpulse_{};
    Vector2 pendingForce_{};
    float pendingAngularImpulse_ = 0;
    float pendingTorque_ = 0;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_{};
    bool hasRotateTarget_ = false;
    float rotateTarget_ = 0;
    uint64_t syncedVersion_ = 0;
};

}  // namespace engine
