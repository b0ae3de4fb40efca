/*
 * Resizes a rect, one axis at a time, to the size LayoutUtility reports, and stays registered with
 * the layout system while enabled.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutHash.h"
#include "platform/engine/ui/LayoutSystem.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

size_t ContentSizeFitter::SettingsHash() const {
    return LayoutHash().Add(static_cast<int>(horizontalFit)).Add(static_cast<int>(verticalFit)).value();
}

void ContentSizeFitter::OnEnable() { LayoutSystem::Ensure().Register(this); }
void ContentSizeFitter::OnDisable() {
    // The engine may already be gone when this runs, in which case there is nothing to unregister
    // from.
    if (Engine* e = Engine::TryCurrent()) LayoutSystem::Ensure(*e).Unregister(this);
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = gameObject()->rectTransform();
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    Vector2 current = rt->size();
    // Skips the write when the size already matches exactly.
    if ((axis == 0 ? current.x : current.y) != size) rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
