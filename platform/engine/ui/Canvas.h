#pragma once
// Canvases, their scaler and canvas groups.
//
// A root canvas's world space is laid out like the platform the game was written for:
//   ScreenSpaceOverlay: world = screen pixels (origin bottom-left, y up); the root sits at the
//     screen centre with localScale = scaleFactor.
//   ScreenSpaceCamera: the root follows worldCamera (or Camera::main()), scaled so the canvas
//     fills the camera's view; drawn in the same screen pass, below every overlay canvas.
// The root RectTransform's size is screen / scaleFactor. Draw order: canvases by (camera
// before overlay, sortingOrder, hierarchy order); inside a canvas, parents before children
// and siblings in order. A nested canvas with overrideSorting is sorted on its own.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Affine2D.h"

namespace engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode m) { renderMode_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int v) { sortingOrder_ = v; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool v) { overrideSorting_ = v; }
    Camera* worldCamera() const;
    // The camera a camera-space canvas follows: worldCamera, else the main camera (null: overlay).
    Camera* EffectiveCamera() const;
    void set_worldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }  // accepted, not used
    void set_planeDistance(float v) { planeDistance_ = v; }

    // A canvas with no canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Sorted separately: a root, or a nested canvas with overrideSorting.
    bool isSortingRoot() const { return isRootCanvas() || overrideSorting_; }
    // The effective sorting order (a nested canvas without override uses its root's).
    int effectiveSortingOrder();
    // From the root's CanvasScaler (1 without one).
    float scaleFactor();
    RectTransform* rectTransform() const;

    // Lays out a root canvas for the current screen: scaler, root size and world placement.
    // Runs on enable, and from the render system every frame before updates.
    void Refresh();

    // Screen point (y up) <-> this canvas's world space.
    Vector2 ScreenToWorld(Vector2 screenPoint);
    Vector2 WorldToScreen(Vector2 world);

    // Every active and enabled sorting-root canvas in draw order (first = bottom).
    static std::vector<Canvas*> SortedCanvases();
    // Every graphic that would be drawn this frame, in draw order (first = bottom); the
    // event system walks it from the back.
    static std::vector<Graphic*> GraphicsInDrawOrder();
    // Refresh() on every root canvas.
    static void RefreshAll();
    static void ForceUpdateCanvases() { RefreshAll(); }
    // This canvas's world space -> backend pixels (y down).
    Affine2D WorldToPixels();

    void OnEnable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100;
    Ref<Camera> worldCamera_;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Scales a root canvas: scaleFactor = exp(lerp(ln(w / refW), ln(h / refH), match)).
class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void set_uiScaleMode(ScaleMode m) { mode_ = m; Handle(); }
    Vector2 referenceResolution() const { return reference_; }
    void set_referenceResolution(Vector2 r) { reference_ = r; Handle(); }
    // 0 = match width, 1 = match height.
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float v) { match_ = math::Clamp01(v); Handle(); }
    float scaleFactor() const { return scaleFactor_; }  // constant pixel size: settable
    void set_scaleFactor(float v) { scaleFactor_ = v > 0 ? v : 1; Handle(); }
    float referencePixelsPerUnit() const { return 100; }

    // The factor for a screen of the given size.
    float ComputeScaleFactor(Vector2 screen) const;
    // Recomputes for the current screen and resizes the canvas root (when enabled).
    void Handle();

    void OnEnable() override { Handle(); }

private:
    friend class Canvas;
    // Updates scaleFactor for the current screen and returns it.
    float UpdateScaleFactor();
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080, 1920};
    float match_ = 0;
    float scaleFactor_ = 1;
};

// Alpha and interaction for a subtree.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = math::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Product of the enabled groups on t and above (stopping after one that ignores its parents).
    static float AlphaAt(const Transform* t);
    // False when an enabled group on t or above is not interactable / does not block raycasts.
    static bool InteractableAt(const Transform* t);
    static bool BlocksRaycastsAt(const Transform* t);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
