/*
 * Lays out root canvases for the current screen and camera, converts between screen points and
 * canvas world space, and works out the order in which graphics draw. Refresh takes its scale from
 * the CanvasScaler on the same object and then sets the root rect's size and placement, while a
 * change to the scaler's settings calls Refresh in turn. Point conversions look up the root and
 * its effective camera on each call. The group functions climb from a transform and combine the
 * canvas groups they meet.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/CanvasWalker.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

// ---- Canvas ----

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
void Canvas::set_worldCamera(Camera* camera) { worldCamera_ = Ref<Camera>(camera); }

Camera* Canvas::EffectiveCamera() const {
    if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    // A worldCamera that is unset, disabled or inactive falls back to the main camera. The callers
    // here treat a null result as overlay.
    if (Camera* c = worldCamera_.get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

RectTransform* Canvas::rectTransform() const { return gameObject()->rectTransform(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// The nearest sorting root above decides, not always the topmost canvas: under a root of order 0,
// a plain canvas inside an overriding one of order 5 gets 5.
int Canvas::effectiveSortingOrder() {
    if (isSortingRoot()) return sortingOrder_;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->isSortingRoot()) return c->sortingOrder_;
    }
    return sortingOrder_;
}

// Reads the factor stored by the last update and does not recompute it.
float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

void Canvas::OnEnable() { Refresh(); }

namespace {
template <typename T>
bool Near(T a, T b) { return std::fabs(a - b) < 1e-4f; }
bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
}  // namespace

// Size and placement are written only when they differ by about 1e-4 or more, so calling this
// every frame leaves a settled canvas untouched.
void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    // A canvas under another rect is laid out by that rect.
    if (!rt || dynamic_cast<RectTransform*>(rt->parent())) return;
    auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler && scaler->enabled() ? scaler->UpdateScaleFactor() : 1.0f;
    Vector2 screen = Screen::size();
    // Dividing by the scale keeps the canvas in reference units: a 540x960 screen with a 1080x1920
    // reference has scale 0.5 and a root size of 1080x1920.
    Vector2 size = screen / scale;
    Rect cur = rt->rect();
    if (!Near(cur.width, size.x) || !Near(cur.height, size.y)) rt->SetRootSize(size);

    Vector2 pivot = rt->pivot();
    Vector3 position, localScale;
    float rotation = 0;
    if (Camera* cam = EffectiveCamera()) {
        // orthographicSize is half the view height, so size 5 on a screen 1000 pixels high gives
        // 0.01 units per pixel. The max avoids dividing by zero when the screen has no height.
        float unitsPerPixel = 2 * cam->orthographicSize() / std::max(1.0f, screen.y);
        // The offset of the pivot from the screen centre, in world units. It is zero for a centred
        // pivot; any other has to be turned with the camera before it is added to the camera's
        // position.
        Vector2 fromCentre = Vector2::Scale(pivot - Vector2{0.5f, 0.5f}, screen) * unitsPerPixel;
        rotation = cam->transform()->rotationZ();
        Vector3 camPos = cam->transform()->position();
        Vector2 turned = Matrix2D::TRS({}, rotation, {1, 1}).Apply(fromCentre);
        position = {camPos.x + turned.x, camPos.y + turned.y, camPos.z + planeDistance_};
        localScale = {scale * unitsPerPixel, scale * unitsPerPixel, scale * unitsPerPixel};
    } else {
        position = {pivot.x * screen.x, pivot.y * screen.y, 0};
        localScale = {scale, scale, scale};
    }
    if (!Near(rt->position(), position)) rt->set_position(position);
    if (!Near(rt->localScale(), localScale)) rt->set_localScale(localScale);
    if (!Near(rt->rotationZ(), rotation)) rt->set_rotationZ(rotation);
}

Affine2D Canvas::WorldToPixels() {
    Canvas* root = rootCanvas();
    if (Camera* cam = root->EffectiveCamera()) return cam->WorldToPixels();
    // Overlay world space is already in pixels, so only y is flipped: on a screen 1920 high, y 100
    // becomes 1820.
    return {1, 0, 0, -1, 0, Screen::size().y};
}

Vector2 Canvas::ScreenToWorld(Vector2 screenPoint) {
    Canvas* root = rootCanvas();
    if (Camera* cam = root->EffectiveCamera()) return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return screenPoint;
}

Vector2 Canvas::WorldToScreen(Vector2 world) {
    Canvas* root = rootCanvas();
    if (Camera* cam = root->EffectiveCamera()) return cam->WorldToScreenPoint(world);
    return world;
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isSortingRoot()) out.push_back(c);
    // The root's camera decides the rank, so a nested canvas stays in its root's layer. Rank comes
    // before sortingOrder: a camera canvas of order 100 still draws below an overlay of order 0.
    auto overlayRank = [](Canvas* c) { return c->rootCanvas()->EffectiveCamera() ? 0 : 1; };
    // The sort is stable so that canvases equal in both keys keep the order they were found in.
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) {
        int ra = overlayRank(a), rb = overlayRank(b);
        if (ra != rb) return ra < rb;
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* canvas : SortedCanvases()) {
        // The walk leaves out nested canvases that sort themselves. They have their own entry in
        // the sorted list, so their graphics are not collected twice.
        WalkCanvas(*canvas, [&](const UINode& node) {
            for (auto& c : node.go->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->isActiveAndEnabled() && !g->destroyPending()) out.push_back(g);
            }
        });
    }
    return out;
}

void Canvas::RefreshAll() {
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) c->Refresh();
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Logarithms need positive ratios, so an empty screen or reference gives a factor of 1.
    if (screen.x <= 0 || screen.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1.0f;
    // Blending the logarithms makes doubling and halving cancel out: ratios of 2 and 0.5 with
    // match 0.5 give 1, where a plain average would give 1.25.
    float logW = std::log2(screen.x / reference_.x);
    float logH = std::log2(screen.y / reference_.y);
    return std::exp2(math::Lerp(logW, logH, match_));
}

float CanvasScaler::UpdateScaleFactor() {
    // In this mode the stored factor is overwritten, including one given to set_scaleFactor; in
    // constant mode it is kept.
    if (mode_ == ScaleMode::ScaleWithScreenSize) scaleFactor_ = ComputeScaleFactor(Screen::size());
    return scaleFactor_;
}

void CanvasScaler::Handle() {
    if (!isActiveAndEnabled()) return;
    // Refresh updates the factor itself while laying out a root, so the direct call is for a
    // scaler with no active canvas beside it.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) canvas->Refresh();
    else UpdateScaleFactor();
}

// ---- CanvasGroup ----

namespace {
// Visits the enabled groups from t upwards until one ignores its parents; fn returns false to stop.
template <typename Fn>
void ForGroups(const Transform* t, Fn fn) {
    for (; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            stop = stop || g->ignoreParentGroups();
        }
        // Tested after all components of the object, so a group that ignores its parents cuts off
        // the objects above but not other groups beside it.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Transform* t) {
    float alpha = 1;
    // Alphas of 0.5 on t and 0.5 on its parent give 0.25.
    ForGroups(t, [&](const CanvasGroup& g) { alpha *= g.alpha(); return true; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
    bool ok = true;
    // Returning ok ends the climb at the first refusal; otherwise a group higher up would
    // overwrite the false.
    ForGroups(t, [&](const CanvasGroup& g) { ok = g.interactable(); return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](const CanvasGroup& g) { ok = g.blocksRaycasts(); return ok; });
    return ok;
}

}  // namespace engine
