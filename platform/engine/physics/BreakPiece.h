#pragma once
// Motion of the pieces a cleared board breaks into: a small 3D rigid-body integrator with
// scene gravity, forces and torques, per-axis freezes and a reset to the starting pose.
// The pose (world position plus a 3x3 rotation) is what a renderer needs to draw a piece
// as a textured polygon seen without perspective.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace engine {

class BreakPieceSystem;

// Rotation matrix applied to column vectors; right-handed, y up, z toward the viewer.
struct Rotation3D {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    // Degrees, applied about z first, then x, then y (the editor's angle order).
    static Rotation3D FromEuler(Vector3 degrees);
    static Rotation3D AxisAngle(Vector3 axis, float radians);
    Vector3 ToEuler() const;
    Vector3 Apply(Vector3 v) const;
    Vector3 ApplyTransposed(Vector3 v) const;
    Rotation3D operator*(const Rotation3D& o) const;
    void Orthonormalize();
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags, combinable with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Scene gravity for break pieces, per engine.
class Physics3D {
public:
    static constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
    static Vector3 gravity();
    static void set_gravity(Vector3 g);
};

class BreakPieceBody final : public Component {
public:
    ~BreakPieceBody() override;

    // World position (the transform's).
    Vector3 position() const;
    void set_position(Vector3 p);
    const Rotation3D& rotation() const;
    void set_rotation(const Rotation3D& r);
    Vector3 eulerAngles() const { return rotation().ToEuler(); }
    void set_eulerAngles(Vector3 degrees) { set_rotation(Rotation3D::FromEuler(degrees)); }

    Vector3 velocity() const { return velocity_; }
    void set_velocity(Vector3 v) { velocity_ = v; }
    // Radians per second about the world axes.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void set_angularVelocity(Vector3 w) { angularVelocity_ = w; }
    float mass() const { return mass_; }
    void set_mass(float m) { mass_ = m > 0 ? m : 1e-4f; }
    // Principal moments in the piece's own axes.
    Vector3 inertiaTensor() const { return inertia_; }
    void set_inertiaTensor(Vector3 i);
    float drag() const { return drag_; }
    void set_drag(float d) { drag_ = d > 0 ? d : 0; }
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d) { angularDrag_ = d > 0 ? d : 0; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void set_maxAngularVelocity(float w) { maxAngularVelocity_ = w > 0 ? w : 0; }
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool g) { useGravity_ = g; }
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool k) { isKinematic_ = k; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints c) { constraints_ = c; }

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The pose ResetToStart returns to; taken when the piece awakes, or now.
    void CaptureStart();
    // Back to the captured pose, at rest.
    void ResetToStart();
    // One integration step; run by the system every fixed step.
    void Integrate(float dt, Vector3 gravity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BreakPieceSystem;
    void ReadTransform() const;
    void WriteTransform();
    Vector3 ApplyInverseInertia(Vector3 torque) const;

    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    float mass_ = 1;
    Vector3 inertia_{1, 1, 1};
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 force_{};         // accumulated until the next step
    Vector3 acceleration_{};
    Vector3 torque_{};
    Vector3 startPosition_{};
    Rotation3D startRotation_;
    mutable Rotation3D rotation_;
    mutable uint64_t syncedVersion_ = 0;
    BreakPieceSystem* system_ = nullptr;
};

class BreakPieceSystem : public EngineSystem {
public:
    static BreakPieceSystem* Find();
    static BreakPieceSystem& Require();

    void FixedStep(float dt) override;
    Vector3 gravity() const { return gravity_; }
    void set_gravity(Vector3 g) { gravity_ = g; }

    void Add(BreakPieceBody* body);
    void Remove(BreakPieceBody* body);

private:
    Vector3 gravity_ = Physics3D::kDefaultGravity;
    std::vector<BreakPieceBody*> bodies_;
};

}  // namespace engine
