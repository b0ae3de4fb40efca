/*
 * Prepares the drawing state graphics emit their geometry through, and tests whether a screen
 * point hits a graphic. Setting an offset or gradient goes through UseScaledSpace, which sends the
 * list a new transform together with the gradient, so the two stay in the same units. Hit tests
 * check the graphic itself first and then climb its parents in PassesFilters.
 */
#include "platform/engine/ui/Graphic.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

// ---- DrawContext ----

DrawContext::DrawContext(DrawList& list, const Affine2D& localToScreen, float alpha)
    : list_(list), localToScreen_(localToScreen), alpha_(alpha) {
    ResetTransform();
}

Color DrawContext::Tint(Color c) const {
    if (!hasOverride_) return {c.r, c.g, c.b, c.a * alpha_};
    // With override, group and graphic alpha all 0.5 this gives 0.125, or 0.25 when the graphic's
    // alpha is left out.
    float a = override_.a * alpha_ * (overrideUsesAlpha_ ? c.a : 1.0f);
    return {override_.r, override_.g, override_.b, a};
}

void DrawContext::SetColorOverride(const Color* c, bool useGraphicAlpha) {
    hasOverride_ = c != nullptr;
    if (c) override_ = *c;
    overrideUsesAlpha_ = useGraphicAlpha;
}

void DrawContext::SetLocalOffset(Vector2 offset) {
    offset_ = offset;
    ResetTransform();
}

Affine2D DrawContext::localToScreen() const { return localToScreen_ * Affine2D::Translation(offset_); }

float DrawContext::pixelScale() const {
    // Length of a local unit along y, the axis text sizes are measured on.
    return std::sqrt(localToScreen_.c * localToScreen_.c + localToScreen_.d * localToScreen_.d);
}

void DrawContext::ResetTransform() { UseScaledSpace(1.0f); }

// scale must not be zero. At scale 2 a list unit is half a local unit, so the list point (10, 10)
// lands at local (5, -5).
void DrawContext::UseScaledSpace(float scale) {
    Affine2D m = localToScreen() * kFlipY * Affine2D::Scale(1 / scale, 1 / scale);
    // Keep a plain translation exact so text lands on whole pixels.
    auto snap = [](float& v, float target) { if (std::fabs(v - target) < 1e-4f) v = target; };
    snap(m.a, 1), snap(m.d, 1), snap(m.b, 0), snap(m.c, 0);
    list_.SetTransform(m);
    if (!hasGradient_) {
        list_.ClearGradient();
        return;
    }
    Rect a = ToList(gradientArea_);
    // The gradient area is given in list units, so it grows with the scale: a width of 100 local
    // units becomes 200 at scale 2.
    list_.SetVerticalGradient({a.x * scale, a.y * scale, a.width * scale, a.height * scale}, gradientTop_, gradientBottom_);
}

void DrawContext::SetVerticalGradient(Rect area, Color top, Color bottom) {
    hasGradient_ = true;
    gradientArea_ = area;
    gradientTop_ = top;
    gradientBottom_ = bottom;
    ResetTransform();
}

void DrawContext::ClearGradient() {
    hasGradient_ = false;
    list_.ClearGradient();
}

void DrawContext::Keep(std::shared_ptr<const Texture> texture) {
    // Without a keeper the call does nothing, and the texture is not held here.
    if (keeper_ && texture) keeper_->push_back(std::move(texture));
}

void DrawContext::AddRect(const Rect& r, Color c) { list_.AddRect(ToList(r), Tint(c)); }

void DrawContext::AddSprite(const Sprite& s, const Rect& r, Color c, bool flipX, bool flipY) {
    list_.AddSprite(s, ToList(r), Tint(c), flipX, flipY);
}

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled() || !raycastTarget_) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint)) return false;
    return PassesFilters(screenPoint, nullptr);
}

// Climbs from the graphic towards the top; one refusal is enough to fail. The components on a
// self-sorting canvas's own object are still tested before the walk ends there.
bool Graphic::PassesFilters(Vector2 screenPoint, const Mask* skip) const {
    bool groupsDone = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        for (auto& c : go->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* m = dynamic_cast<const Mask*>(c.get())) {
                if (m != skip && !m->IsRaycastLocationValid(screenPoint)) return false;
            } else if (auto* rm = dynamic_cast<const RectMask2D*>(c.get())) {
                if (!rm->IsRaycastLocationValid(screenPoint)) return false;
            } else if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !groupsDone) {
                if (!g->blocksRaycasts()) return false;
                // Only groups reached after this one are passed over; this group has already been
                // asked, and masks further up still count.
                if (g->ignoreParentGroups()) groupsDone = true;
            }
        }
        // A canvas that sorts itself ends the walk, as its parents' filters do not reach it.
        if (auto* cv = go->GetComponent<Canvas>(); cv && cv->enabled() && cv->overrideSorting()) break;
    }
    return true;
}

}  // namespace engine
