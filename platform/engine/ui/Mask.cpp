/*
 * Decides which screen points count as hits for masks and for an image with a hole. Both mask
 * types accept points inside their rect, while the cutout accepts points in its own rect but
 * outside the hole. A disabled mask accepts each point, so it stops filtering.
 */
#include "platform/engine/ui/Mask.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Mask::rectTransform() const { return gameObject()->rectTransform(); }
Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    return !isActiveAndEnabled() || RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

RectTransform* RectMask2D::rectTransform() const { return gameObject()->rectTransform(); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    return !isActiveAndEnabled() || RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

Mask* CutoutMask::holeMask() const {
    // Starts at the parent, so a Mask on the same object is not used, and disabled masks are
    // passed over.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* m = t->gameObject()->GetComponent<Mask>(); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

RectTransform* CutoutMask::hole() const {
    if (RectTransform* h = hole_.get()) return h;
    Mask* m = holeMask();
    return m ? m->rectTransform() : nullptr;
}

bool CutoutMask::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled() || !raycastTarget()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint)) return false;
    if (RectTransform* h = hole(); h && RectTransformUtility::RectangleContainsScreenPoint(h, screenPoint)) return false;
    // The Mask that supplies the hole rejects points outside its rect, just where this image takes
    // hits, so it is named to the filter check. With an explicit hole there is no such mask to
    // name.
    return PassesFilters(screenPoint, hole_ ? nullptr : holeMask());
}

}  // namespace engine
