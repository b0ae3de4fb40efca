/*
 * Recurses through a canvas's subtree and gives the visitor each object with its transform, alpha
 * and clip already combined. Node passes these down by argument, so one sibling's mask or group
 * has no effect on the next. WalkCanvas supplies the starting values.
 */
#include "platform/engine/ui/CanvasWalker.h"

#include "platform/engine/render/Spaces.h"
#include "platform/engine/ui/Mask.h"

namespace engine {

namespace {

struct Walk {
    // Held by reference, so a Walk must not outlive the function given to WalkCanvas.
    const std::function<void(const UINode&)>& visit;
    Affine2D worldToPixels;

    static float GroupAlpha(const GameObject* go, float alpha) {
        for (auto& c : go->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // Under an inherited 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its
            // parents.
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        }
        return alpha;
    }

    // The rect of an enabled Mask or RectMask2D on go, if any.
    static const RectTransform* MaskRect(const GameObject* go) {
        for (auto& c : go->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<const Mask*>(c.get()) || dynamic_cast<const RectMask2D*>(c.get()))
                return go->rectTransform();
        }
        return nullptr;
    }

    void Node(Transform* t, const Matrix2D& world, float parentAlpha, std::optional<Rect> clip,
              std::optional<Rect> outer) {
        GameObject* go = t->gameObject();
        UINode node;
        node.go = go;
        node.localToWorld = world;
        node.worldToPixels = worldToPixels;
        node.localToScreen = worldToPixels * ToAffine(world);
        node.alpha = GroupAlpha(go, parentAlpha);
        node.clip = clip;
        node.outerClip = outer;
        visit(node);

        // Done after the visit, so a mask clips its children but not its own object. Nested masks
        // intersect, and outer keeps the clip from before this one.
        if (const RectTransform* rt = MaskRect(go)) {
            Rect r = TransformedBounds(node.localToScreen, rt->rect());
            outer = clip;
            clip = clip ? Intersect(*clip, r) : r;
        }
        for (Transform* child : t->children()) {
            GameObject* cgo = child->gameObject();
            if (!cgo->activeInHierarchy() || cgo->destroyPending()) continue;
            // A nested canvas that is disabled or does not override sorting is walked as part of
            // this one.
            if (auto* nested = cgo->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting())
                continue;
            Vector3 lp = child->localPosition();
            Vector3 ls = child->localScale();
            Matrix2D local = Matrix2D::TRS({lp.x, lp.y}, child->localRotationZ(), {ls.x, ls.y});
            Node(child, world * local, node.alpha, clip, outer);
        }
    }
};

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UINode&)>& visit) {
    GameObject* go = canvas.gameObject();
    if (!go->activeInHierarchy()) return;
    Transform* t = go->transform();
    Walk walk{visit, canvas.WorldToPixels()};
    // Starts from the parent because Node applies the canvas's own groups; starting at t would
    // count them twice.
    float alpha = t->parent() ? CanvasGroup::AlphaAt(t->parent()) : 1.0f;
    walk.Node(t, t->localToWorldMatrix(), alpha, std::nullopt, std::nullopt);
}

}  // namespace engine
