/*
 * Converts points between world space, the 0..1 viewport and screen pixels for a flat camera whose
 * size_ is half the visible height in world units. The screen conversions go through the viewport
 * ones, which place the camera with ViewToWorld. WorldToPixels packs the world-to-screen step into
 * one matrix for drawing, with y turned downwards.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Screen.h"

namespace engine {

namespace {
// Camera's view of the world: rotation about z and position, without scale.
Matrix2D ViewToWorld(const Transform* t) {
    // Without scale, resizing the camera's object does not zoom the view.
    Vector3 p = t->position();
    return Matrix2D::TRS({p.x, p.y}, t->rotationZ(), {1, 1});
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // An active tagged camera wins at once; otherwise the first active one is used, or null if
        // there is none.
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Vector2 Camera::ScreenSize() { return Screen::size(); }

float Camera::aspect() const {
    Vector2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector2 local = ViewToWorld(transform()).Inverse().Apply({world.x, world.y});
    float halfH = size_, halfW = size_ * aspect();
    // With size 5 and aspect 2, local (5, -5) gives (0.75, 0). z becomes the distance from the
    // camera's z.
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, world.z - transform()->position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfH = size_, halfW = size_ * aspect();
    Vector2 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH};
    Vector2 w = ViewToWorld(transform()).Apply(local);
    return {w.x, w.y, transform()->position().z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 s = ScreenSize();
    // A screen side of zero maps to viewport 0 instead of dividing by zero.
    return ViewportToWorldPoint({s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0, screen.z});
}

Affine2D Camera::WorldToPixels() const {
    Vector2 s = ScreenSize();
    // A 1080 pixel high screen with size 5 gives 108 pixels per unit.
    float pixelsPerUnit = s.y / (2 * size_);
    Matrix2D w2v = ViewToWorld(transform()).Inverse();
    Affine2D view{w2v.a, w2v.b, w2v.c, w2v.d, w2v.tx, w2v.ty};
    // View units (y up, centred) -> pixels (y down, top-left origin).
    Affine2D toPixels{pixelsPerUnit, 0, 0, -pixelsPerUnit, s.x / 2, s.y / 2};
    // The view step applies first, so the camera's own position lands at the screen centre.
    return toPixels * view;
}

Rect Camera::WorldRect() const {
    Vector3 p = transform()->position();
    float halfH = size_, halfW = size_ * aspect();
    // Starts at the lowest x and y: a camera at (1, 2) with size 5 and aspect 2 gives (-9, -3, 20,
    // 10).
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace engine
