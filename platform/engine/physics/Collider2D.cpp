/*
 * Keeps the settings of 2D colliders and works out the shape they give in the frame of a body.
 * Setters store a value and raise a dirty flag; the physics system reads the flags at its next
 * sync and updates the Box2D fixture. ComputeShape is where size, offset and transform scale come
 * together, and it serves both the simulation and bounds().
 */
#include "platform/engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/Physics2DSystem.h"

namespace engine {

namespace {

// Shapes smaller than this (world units, full width) stay out of the world: Box2D cannot
// build them, and they only occur while something grows from nothing.
constexpr float kMinExtent = 1e-3f;

struct FrameScale {
    Matrix2D local;  // collider space -> body frame
    float sx, sy;
    float angle;
};

// (a, b) and (c, d) are the images of the collider's x and y axes, so their lengths are the scales
// and the first one's direction is the angle. With a = 0 and b = 2, sx is 2 and the angle a
// quarter turn.
FrameScale Relative(const Transform* t, const Matrix2D& worldToBody) {
    Matrix2D m = worldToBody * t->localToWorldMatrix();
    return {m, std::hypot(m.a, m.b), std::hypot(m.c, m.d), std::atan2(m.b, m.a)};
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f; }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

}  // namespace

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts[static_cast<size_t>(index)];
}

// The tolerance absorbs rounding from recomputing a shape, so a collider that merely travels with
// its body keeps its fixture unedited.
bool ColliderShape::NearlyEquals(const ColliderShape& o) const {
    return valid == o.valid && circle == o.circle && Near(center, o.center) && Near(radius, o.radius) &&
           Near(halfExtents, o.halfExtents) && Near(angle, o.angle);
}

Collider2D::~Collider2D() {
    if (system_) system_->Remove(this);
}

void Collider2D::OnEnable() { Physics2DSystem::Require().Add(this); }

void Collider2D::OnDisable() {
    if (system_) system_->Remove(this);
}

void Collider2D::set_offset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::set_isTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    sensorDirty_ = true;  // the shape is rebuilt, so overlaps start afresh as in any engine
}

void Collider2D::set_friction(float value) {
    friction_ = std::max(0.0f, value);
    materialDirty_ = true;
}

void Collider2D::set_bounciness(float value) {
    bounciness_ = std::max(0.0f, value);
    materialDirty_ = true;
}

Rect Collider2D::bounds() const {
    // With the identity as the map, the body frame is the world itself.
    ColliderShape s = ComputeShape(Matrix2D{});
    if (!s.valid) return {s.center.x, s.center.y, 0, 0};
    Vector2 ext{s.radius, s.radius};
    if (!s.circle) {
        float c = std::fabs(std::cos(s.angle)), n = std::fabs(std::sin(s.angle));
        // Half extents of the upright box around a turned one: (2, 1) at 90 degrees becomes (1,
        // 2).
        ext = {c * s.halfExtents.x + n * s.halfExtents.y, n * s.halfExtents.x + c * s.halfExtents.y};
    }
    return {s.center.x - ext.x, s.center.y - ext.y, ext.x * 2, ext.y * 2};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // Brings in moves made since the last step; a collider without a fixture contains no point.
    if (system_) system_->SyncTransforms();
    return fixture_ && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

void Collider2D::WarnEmptySize() const {
    if (warnedEmpty_) return;
    warnedEmpty_ = true;
    Log::Warningf("[Physics2D] The collider of '{}' has no size and takes no part in physics.", transform()->Path());
}

void BoxCollider2D::set_size(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

ColliderShape BoxCollider2D::ComputeShape(const Matrix2D& worldToBody) const {
    ColliderShape s;
    // Written as a negation so that NaN sizes are rejected too.
    if (!(size_.x > 0 && size_.y > 0)) {
        WarnEmptySize();
        return s;
    }
    FrameScale f = Relative(transform(), worldToBody);
    s.center = f.local.Apply(offset());
    s.angle = f.angle;
    s.halfExtents = {size_.x * f.sx * 0.5f, size_.y * f.sy * 0.5f};
    // A size that is only scaled down to nothing is left out without a warning.
    s.valid = s.halfExtents.x * 2 >= kMinExtent && s.halfExtents.y * 2 >= kMinExtent;
    return s;
}

void CircleCollider2D::set_radius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

ColliderShape CircleCollider2D::ComputeShape(const Matrix2D& worldToBody) const {
    ColliderShape s;
    s.circle = true;
    if (!(radius_ > 0)) {
        WarnEmptySize();
        return s;
    }
    FrameScale f = Relative(transform(), worldToBody);
    s.center = f.local.Apply(offset());
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale (2, 3)
    // gives 1.5.
    s.radius = radius_ * std::max(f.sx, f.sy);
    s.valid = s.radius * 2 >= kMinExtent;
    return s;
}

}  // namespace engine
