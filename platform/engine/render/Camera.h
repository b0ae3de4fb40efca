#pragma once
// Orthographic camera. The view is 2 x orthographicSize world units high, as wide as the
// screen's aspect allows, centred on the camera's transform (its z rotation turns the view).
// Screen points: pixels, origin bottom-left, y up.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Affine2D.h"

namespace engine {

class Camera : public Behaviour {
public:
    float orthographicSize() const { return size_; }
    void set_orthographicSize(float s) { size_ = s > 1e-4f ? s : 1e-4f; }
    bool orthographic() const { return true; }
    Color backgroundColor() const { return background_; }
    void set_backgroundColor(Color c) { background_ = c; }
    int depth() const { return depth_; }
    void set_depth(int d) { depth_ = d; }

    // The camera tagged "MainCamera" that is active and enabled, else the first such camera.
    static Camera* main();
    // Current screen size in pixels (the backend's, else the device's, else 1080 x 1920).
    static Vector2 ScreenSize();

    float aspect() const;
    int pixelWidth() const { return static_cast<int>(ScreenSize().x); }
    int pixelHeight() const { return static_cast<int>(ScreenSize().y); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z of the result is the camera's
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // World units -> backend pixels (y down), for the render pass.
    Affine2D WorldToPixels() const;
    // The visible world rectangle (ignores rotation).
    Rect WorldRect() const;

private:
    float size_ = 5;
    Color background_ = Color::black();
    int depth_ = 0;
};

}  // namespace engine
