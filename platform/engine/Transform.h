#pragma once
// Position, rotation (degrees about z; x and y are kept for callers that set them) and
// scale in a parent hierarchy. RectTransform adds the UI anchoring model.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s);
    Matrix2D operator*(const Matrix2D& o) const;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D Inverse() const;
};

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    // Path of child names separated by '/', inactive children included.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // "Root/Child/Grandchild".
    std::string Path() const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void set_localPosition(Vector3 p);
    Vector3 position() const;
    void set_position(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void set_localEulerAngles(Vector3 e);
    float localRotationZ() const { return localEuler_.z; }
    void set_localRotationZ(float degrees);
    Vector3 eulerAngles() const;  // world; z is the sum along the parent chain
    void set_eulerAngles(Vector3 e);
    float rotationZ() const { return eulerAngles().z; }
    void set_rotationZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s);
    Vector3 lossyScale() const;

    Vector3 up() const;
    Vector3 right() const;
    void Translate(Vector3 delta);  // in world space
    void Rotate(float degreesZ);

    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    // Bumped whenever this transform or an ancestor moves; physics and layout watch it.
    uint64_t version() const;
    virtual bool IsRect() const { return false; }

protected:
    void Touch();
    // World z: the local z values of the chain summed, which needs none of the parents' matrices.
    float WorldZ() const;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};

private:
    friend class GameObject;
    friend class Engine;
    void RemoveChild(Transform* child);
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t ownVersion_ = 1;
};

class RectTransform : public Transform {
public:
    bool IsRect() const override { return true; }
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_anchorMin(Vector2 v) { anchorMin_ = v; Touch(); }
    void set_anchorMax(Vector2 v) { anchorMax_ = v; Touch(); }
    void set_pivot(Vector2 v) { pivot_ = v; Touch(); }
    void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; Touch(); }
    void set_sizeDelta(Vector2 v) { sizeDelta_ = v; Touch(); }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; Touch(); }
    // Stretch to the parent with the given insets (left, bottom) and (right, top).
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    // A root rect (a canvas) has a fixed size set by its scaler.
    void SetRootSize(Vector2 size) { rootSize_ = size; Touch(); }

    Vector3 localPosition() const override;
    void set_localPosition(Vector3 p) override;
    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

private:
    Rect ParentRect(bool& hasParentRect) const;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 rootSize_{0, 0};
};

}  // namespace engine
