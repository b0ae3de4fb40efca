/*
 * Integrates rigid bodies in 3D without collisions: forces gathered between steps become velocity,
 * and velocity becomes a new pose. The transform holds the pose that others see, while each body
 * caches a rotation matrix and compares the transform's version number to learn when that matrix
 * is stale. Bodies join the per-engine system when enabled and leave it when disabled or
 * destroyed, because the system keeps plain pointers to them.
 */
#include "platform/engine/physics/BreakPiece.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

// ---------------- Rotation3D ----------------

namespace {

Rotation3D AboutX(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Rotation3D AboutY(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Rotation3D AboutZ(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// The rightmost factor acts first on a column vector. ToEuler reads its angles out of this exact
// product, so the two must change together.
Rotation3D Rotation3D::FromEuler(Vector3 d) {
    return AboutY(d.y * kDeg2Rad) * AboutX(d.x * kDeg2Rad) * AboutZ(d.z * kDeg2Rad);
}

// The axis may have any length except zero, as it is normalized here; Integrate passes the angular
// velocity itself.
Rotation3D Rotation3D::AxisAngle(Vector3 axis, float radians) {
    Vector3 u = axis.Normalized();
    float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    return {{{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
             {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
             {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}}};
}

// In the product built by FromEuler, m[1][2] is -sin x, and the entries used for y and z are their
// sines and cosines times cos x. That factor cancels inside atan2 as long as it is not near zero.
Vector3 Rotation3D::ToEuler() const {
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    float sx = std::clamp(-m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {  // gimbal lock: put the whole turn on y
        // At x = 90 the matrix holds only y - z, at x = -90 only y + z: angles (90, 50, 20) come
        // back as (90, 30, 0), which is the same rotation.
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    return {math::Repeat360(x * kRad2Deg), math::Repeat360(y * kRad2Deg), math::Repeat360(z * kRad2Deg)};
}

Vector3 Rotation3D::Apply(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The transpose of a pure rotation is its inverse, so this takes a world vector into the piece's
// own axes.
Vector3 Rotation3D::ApplyTransposed(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Rotation3D Rotation3D::operator*(const Rotation3D& o) const {
    Rotation3D r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

// Keeps repeated small turns from drifting away from a pure rotation.
void Rotation3D::Orthonormalize() {
    // The columns are the piece's axes. x keeps its direction, y loses its part along x, and z is
    // rebuilt from both.
    Vector3 x{m[0][0], m[1][0], m[2][0]};
    Vector3 y{m[0][1], m[1][1], m[2][1]};
    x = x.Normalized();
    y = (y - x * Dot(x, y)).Normalized();
    Vector3 z = Vector3::Cross(x, y);
    *this = {{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
}

// ---------------- Physics3D ----------------

Vector3 Physics3D::gravity() {
    // Reading creates no system, while set_gravity does, so that the value has somewhere to live.
    BreakPieceSystem* s = BreakPieceSystem::Find();
    return s ? s->gravity() : kDefaultGravity;
}

void Physics3D::set_gravity(Vector3 g) { BreakPieceSystem::Require().set_gravity(g); }

// ---------------- BreakPieceBody ----------------

BreakPieceBody::~BreakPieceBody() {
    // After an earlier OnDisable system_ is null, and nothing is left to do.
    if (system_) system_->Remove(this);
}

void BreakPieceBody::Awake() { CaptureStart(); }
void BreakPieceBody::OnEnable() { BreakPieceSystem::Require().Add(this); }

void BreakPieceBody::OnDisable() {
    if (system_) system_->Remove(this);
}

Vector3 BreakPieceBody::position() const { return transform()->position(); }
void BreakPieceBody::set_position(Vector3 p) { transform()->set_position(p); }

const Rotation3D& BreakPieceBody::rotation() const {
    ReadTransform();
    return rotation_;
}

void BreakPieceBody::set_rotation(const Rotation3D& r) {
    rotation_ = r;
    WriteTransform();
}

void BreakPieceBody::set_inertiaTensor(Vector3 i) {
    // ApplyInverseInertia divides by these moments. NaN fails the comparison too and becomes 1e-6.
    auto positive = [](float v) { return v > 1e-6f ? v : 1e-6f; };
    inertia_ = {positive(i.x), positive(i.y), positive(i.z)};
}

// The transform is the source of truth for anyone who moves the piece by hand; the matrix
// is only re-read from its angles when someone else changed them.
void BreakPieceBody::ReadTransform() const {
    uint64_t v = transform()->version();
    if (v == syncedVersion_) return;
    rotation_ = Rotation3D::FromEuler(transform()->eulerAngles());
    syncedVersion_ = v;
}

void BreakPieceBody::WriteTransform() {
    transform()->set_eulerAngles(rotation_.ToEuler());
    // Taken after the write, so the body's own change does not look like an outside one and the
    // matrix is not rebuilt from rounded angles.
    syncedVersion_ = transform()->version();
}

// Force and Acceleration wait for Integrate, which scales them by dt; the other two act at once.
// At mass 2, an Impulse of 6 adds 3 to the velocity.
void BreakPieceBody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: acceleration_ += f; break;
        case ForceMode::Impulse: velocity_ += f / mass_; break;
        case ForceMode::VelocityChange: velocity_ += f; break;
    }
}

Vector3 BreakPieceBody::ApplyInverseInertia(Vector3 torque) const {
    // The moments belong to the piece's own axes, so the torque is turned into them, divided, and
    // turned back.
    Vector3 local = rotation().ApplyTransposed(torque);
    local = {local.x / inertia_.x, local.y / inertia_.y, local.z / inertia_.z};
    return rotation().Apply(local);
}

void BreakPieceBody::AddTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        // Nothing accumulates angular acceleration, so one fixed step's worth is added right away.
        case ForceMode::Acceleration: angularVelocity_ += t * Time::fixedDeltaTime(); break;
        case ForceMode::Impulse: angularVelocity_ += ApplyInverseInertia(t); break;
        case ForceMode::VelocityChange: angularVelocity_ += t; break;
    }
}

void BreakPieceBody::CaptureStart() {
    startPosition_ = position();
    startRotation_ = rotation();
}

void BreakPieceBody::ResetToStart() {
    // Pending forces are cleared as well, or they would push the piece after the reset.
    velocity_ = angularVelocity_ = force_ = acceleration_ = torque_ = {};
    set_position(startPosition_);
    set_rotation(startRotation_);
}

void BreakPieceBody::Integrate(float dt, Vector3 gravity) {
    Vector3 force = force_, accel = acceleration_, torque = torque_;
    // Cleared before the early return, so forces given to a kinematic body are dropped instead of
    // being released later.
    force_ = acceleration_ = torque_ = {};
    if (isKinematic_ || dt <= 0) return;

    Vector3 a = force / mass_ + accel;
    if (useGravity_) a += gravity;
    // Dividing, unlike multiplying by 1 - drag * dt, cannot reverse the motion however large the
    // drag: drag 5 at dt 0.02 divides by 1.1.
    velocity_ = (velocity_ + a * dt) / (1 + drag_ * dt);
    angularVelocity_ = (angularVelocity_ + ApplyInverseInertia(torque) * dt) / (1 + angularDrag_ * dt);
    float w = angularVelocity_.Length();
    // Scaling the whole vector keeps the spin axis.
    if (w > maxAngularVelocity_) angularVelocity_ = angularVelocity_ * (maxAngularVelocity_ / w);

    auto frozen = [this](RigidbodyConstraints f) { return HasFlag(constraints_, f); };
    if (frozen(RigidbodyConstraints::FreezePositionX)) velocity_.x = 0;
    if (frozen(RigidbodyConstraints::FreezePositionY)) velocity_.y = 0;
    if (frozen(RigidbodyConstraints::FreezePositionZ)) velocity_.z = 0;
    if (frozen(RigidbodyConstraints::FreezeRotationX)) angularVelocity_.x = 0;
    if (frozen(RigidbodyConstraints::FreezeRotationY)) angularVelocity_.y = 0;
    if (frozen(RigidbodyConstraints::FreezeRotationZ)) angularVelocity_.z = 0;

    if (velocity_ != Vector3{}) set_position(position() + velocity_ * dt);
    // Measured again because the limit and the freezes may have changed it.
    w = angularVelocity_.Length();
    if (w > 0) {
        // The small turn goes on the left because angular velocity is about the world axes; on the
        // right it would be about the piece's own.
        rotation_ = Rotation3D::AxisAngle(angularVelocity_, w * dt) * rotation();
        rotation_.Orthonormalize();
        WriteTransform();
    }
}

// ---------------- BreakPieceSystem ----------------

BreakPieceSystem* BreakPieceSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<BreakPieceSystem>() : nullptr;
}
BreakPieceSystem& BreakPieceSystem::Require() { return Engine::Current().EnsureSystem<BreakPieceSystem>(); }

void BreakPieceSystem::FixedStep(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(dt, gravity_);
}

void BreakPieceSystem::Add(BreakPieceBody* body) {
    // A second entry in the list would integrate the body twice per step.
    if (body->system_) return;
    body->system_ = this;
    bodies_.push_back(body);
}

void BreakPieceSystem::Remove(BreakPieceBody* body) {
    if (body->system_ != this) return;
    body->system_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

}  // namespace engine
