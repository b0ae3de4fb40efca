/*
 * Implements the 2D transform tree and the anchored rectangles built on it. Local values are
 * stored and world values are computed on each request by walking up the parents, so moving a
 * parent needs no update of its children. Setters of world values convert into the parent's space
 * and store the local result. Changes call Touch, and version lets a reader notice a change in a
 * transform or one of its ancestors.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// Shared by all transforms, so each touch gets a number higher than any given before.
uint64_t versionCounter = 1;
}

Matrix2D Matrix2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then moves. With t (5, 0), 90 degrees and s (2, 1), the point
    // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The product applies o first and this matrix second, so a parent's matrix stands on the left.
Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const {
    float det = a * d - b * c;
    // A matrix that flattens an axis, such as one with scale 0, has no inverse; a
    // default-constructed matrix is returned instead of dividing by almost zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Transform::Touch() { ownVersion_ = ++versionCounter; }

uint64_t Transform::version() const {
    uint64_t v = ownVersion_;
    // The highest number on the way to the root wins. A parent touched as 9 above a child at 4
    // gives 9, so the child's reader sees the change although the child was not touched.
    for (Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->ownVersion_);
    return v;
}

// Setting the current parent, itself or a descendant changes nothing.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    int scene = gameObject()->sceneIndex();
    // World values must be read before the links change, because they are computed through the old
    // parent.
    Vector3 worldPos = position();
    float worldRot = rotationZ();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        set_position(worldPos);
        set_rotationZ(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes 3. Under
        // a parent scaled to almost 0 no local value could restore it, so the world value is
        // stored as it is.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // A transform that becomes a root keeps the scene it was in before the move.
    if (!parent_) gameObject()->sceneIndex_ = scene;
    Touch();
    // Comes last, so the game object is told when the new links and local values are in place.
    gameObject()->OnParentChanged();
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The index counts places in the list without this child: moving A to 2 in A, B, C, D gives B,
    // C, A, D. Clamping after the removal lets too large an index mean the end.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Follows names separated by slashes, one level of direct children each. The first match in
// sibling order is taken without trying later ones of the same name, and objects waiting to be
// destroyed are passed over. Gives null as soon as a part is not found.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        const std::string_view part =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name() == part && !c->gameObject()->destroyPending()) { next = c; break; }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) if (t == ancestor) return true;
    return false;
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
    return p;
}

void Transform::set_localPosition(Vector3 p) { localPosition_ = p; Touch(); }
void Transform::set_localEulerAngles(Vector3 e) { localEuler_ = e; Touch(); }
void Transform::set_localRotationZ(float degrees) { localEuler_.z = degrees; Touch(); }
void Transform::set_localScale(Vector3 s) { localScale_ = s; Touch(); }

Matrix2D Transform::localToWorldMatrix() const {
    Vector3 lp = localPosition();
    Matrix2D m = Matrix2D::TRS({lp.x, lp.y}, localEuler_.z, {localScale_.x, localScale_.y});
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

// Every transform keeps its z in localPosition_, RectTransform included.
float Transform::WorldZ() const { return parent_ ? parent_->WorldZ() + localPosition_.z : localPosition_.z; }

Vector3 Transform::position() const {
    Vector3 lp = localPosition();
    if (!parent_) return lp;
    // Only the parent's matrix is needed, since a transform's own rotation and scale do not move
    // its origin.
    Vector2 w = parent_->localToWorldMatrix().Apply({lp.x, lp.y});
    return {w.x, w.y, parent_->WorldZ() + lp.z};
}

void Transform::set_position(Vector3 p) {
    if (!parent_) { set_localPosition(p); return; }
    // Goes back through the parent's inverse matrix. Z is not part of the 2D matrix, so it is
    // handled by plain subtraction.
    Vector2 l = parent_->worldToLocalMatrix().Apply({p.x, p.y});
    set_localPosition({l.x, l.y, p.z - parent_->WorldZ()});
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    // Only z adds up along the parents: 30 degrees under a parent turned by 45 gives 75. X and y
    // stay the local angles.
    for (Transform* t = parent_; t; t = t->parent_) e.z += t->localEuler_.z;
    return e;
}

void Transform::set_eulerAngles(Vector3 e) {
    float parentZ = parent_ ? parent_->eulerAngles().z : 0.0f;
    localEuler_ = {e.x, e.y, e.z - parentZ};
    Touch();
}

void Transform::set_rotationZ(float degrees) {
    set_eulerAngles({localEuler_.x, localEuler_.y, degrees});
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies the scales axis by axis and ignores rotation, so it is not exact below a rotated
    // parent with unequal scales.
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Vector3 Transform::up() const {
    float r = rotationZ() * kDeg2Rad;
    // This is the y axis turned by the world rotation: at 90 degrees it is (-1, 0). Scale plays no
    // part, so the length stays 1.
    return {-std::sin(r), std::cos(r), 0};
}

Vector3 Transform::right() const {
    float r = rotationZ() * kDeg2Rad;
    return {std::cos(r), std::sin(r), 0};
}

void Transform::Translate(Vector3 delta) { set_position(position() + delta); }
void Transform::Rotate(float degreesZ) { set_localRotationZ(localEuler_.z + degreesZ); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 w = localToWorldMatrix().Apply({local.x, local.y});
    return {w.x, w.y, WorldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = worldToLocalMatrix().Apply({world.x, world.y});
    return {l.x, l.y, world.z - WorldZ()};
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    // Rotates only. Position and scale are left out, so the length of the direction is kept.
    float r = rotationZ() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

// ---- RectTransform ----

Rect RectTransform::ParentRect(bool& hasParentRect) const {
    // Only the direct parent counts; under a plain Transform the rectangle is treated as a root,
    // even if a RectTransform lies further up.
    auto* p = dynamic_cast<const RectTransform*>(parent());
    hasParentRect = p != nullptr;
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    bool hasParent = false;
    Rect pr = ParentRect(hasParent);
    Vector2 size;
    if (!hasParent) {
        size = (rootSize_.x > 0 || rootSize_.y > 0) ? rootSize_ : sizeDelta_;
    } else {
        // Anchors are fractions of the parent. With a parent 800 wide, anchors 0.25 and 0.75 and a
        // sizeDelta of 20, the width is 400 + 20 = 420.
        Vector2 span{(anchorMax_.x - anchorMin_.x) * pr.width, (anchorMax_.y - anchorMin_.y) * pr.height};
        size = span + sizeDelta_;
    }
    // The origin is the pivot: width 420 and pivot 0.5 give x = -210.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    bool hasParent = false;
    Rect pr = ParentRect(hasParent);
    if (!hasParent) return localPosition_;
    Vector2 refMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 refMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    // Places the pivot at its own fraction between the anchors and adds the anchored offset. If
    // the parent spans -400 to 400, anchors 0 and 1 with pivot 0.5 give 0, and an anchored x of 30
    // gives 30.
    Vector2 p = refMin + Vector2::Scale(refMax - refMin, pivot_) + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::set_localPosition(Vector3 p) {
    bool hasParent = false;
    ParentRect(hasParent);
    if (!hasParent) { Transform::set_localPosition(p); return; }
    Vector3 cur = localPosition();
    // The move is added to the anchored offset, so the anchors stay and localPosition() then
    // returns p.
    anchoredPosition_ += Vector2{p.x - cur.x, p.y - cur.y};
    localPosition_.z = p.z;
    Touch();
}

void RectTransform::Stretch(Vector2 offMin, Vector2 offMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // The setters work only on sizeDelta and anchoredPosition and call Touch. Offsets of (10, 10)
    // and (-10, -10) leave a margin of 10 on each side of the parent.
    set_offsetMin(offMin);
    set_offsetMax(offMax);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    // Moves the minimum edges and keeps the maximum ones. With size 100, pivot 0.5 and anchored 0,
    // changing the minimum from -50 to -30 gives size 80 and anchored 10, so the maximum is still
    // 50.
    anchoredPosition_ += Vector2::Scale(offset, Vector2{1, 1} - pivot_);
    Touch();
}

void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // The mirror case: the pivot share of the growth shifts the position, which keeps the minimum
    // edges in place.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Touch();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    bool hasParent = false;
    Rect pr = ParentRect(hasParent);
    float parentSize = axis == 0 ? pr.width : pr.height;
    float span = axis == 0 ? (anchorMax_.x - anchorMin_.x) : (anchorMax_.y - anchorMin_.y);
    // Stores what the anchors do not supply: for a width of 300 with anchors spanning half of an
    // 800 wide parent, sizeDelta.x becomes 300 - 400 = -100.
    if (axis == 0) sizeDelta_.x = size - span * parentSize;
    else sizeDelta_.y = size - span * parentSize;
    Touch();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Matrix2D m = localToWorldMatrix();
    // The order goes round the rectangle from the minimum corner, with the maximum y corner
    // second. The caller must provide room for four points.
    Vector2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float z = WorldZ();
    for (int i = 0; i < 4; ++i) {
        Vector2 w = m.Apply(c[i]);
        out[i] = {w.x, w.y, z};
    }
}

}  // namespace engine
