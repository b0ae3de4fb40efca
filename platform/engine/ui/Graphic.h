#pragma once
// Base of everything a canvas draws. A graphic lives on a RectTransform object and draws its
// rect (local space, y up, pivot at the origin) through a DrawContext.
//
// Screen points (input, hit tests, Camera) are pixels with the origin at the bottom-left and
// y up; the backend's y-down pixels are only used inside the render pass.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Affine2D.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Spaces.h"

namespace engine {

class Canvas;
class Mask;

// What a graphic draws with during one render pass. Before Populate the list's transform
// maps the graphic's local UI space, flipped (ToList), to backend pixels; Tint applies the
// canvas-group alpha and any effect colour.
class DrawContext {
public:
    // localToScreen maps the graphic's local UI space (y up) to backend pixels (y down).
    DrawContext(DrawList& list, const Affine2D& localToScreen, float alpha);

    DrawList& list() { return list_; }
    float alpha() const { return alpha_; }
    // The colour a vertex gets: c with its alpha times the group alpha, or the override
    // colour (a shadow) with c's alpha folded in when asked.
    Color Tint(Color c) const;
    void SetColorOverride(const Color* c, bool useGraphicAlpha = true);
    bool overriding() const { return hasOverride_; }
    // Moves what is drawn next by offset local units (the shadow effect).
    void SetLocalOffset(Vector2 offset);
    // Local UI space (offset included) -> backend pixels.
    Affine2D localToScreen() const;
    // Backend pixels per local unit (text is laid out at this scale to stay sharp).
    float pixelScale() const;
    // Puts the list's transform back to localToScreen() * flip; called before each Populate.
    void ResetTransform();
    // Switches the list to a space `scale` times finer than local units (y down, same
    // origin): text is laid out in screen-sized pixels there.
    void UseScaledSpace(float scale);
    // Multiplies what is drawn next by a vertical gradient over area (local UI space).
    void SetVerticalGradient(Rect area, Color top, Color bottom);
    void ClearGradient();

    // Keeps a texture alive until the frame has been sent (effects that replay geometry).
    void Keep(std::shared_ptr<const Texture> texture);
    void SetKeeper(std::vector<std::shared_ptr<const Texture>>* keeper) { keeper_ = keeper; }
    bool keeping() const { return keeper_ != nullptr; }

    // y-up local rect -> the list's y-down local rect.
    static Rect ToList(Rect r) { return FlipRect(r); }
    static Vector2 ToList(Vector2 p) { return {p.x, -p.y}; }

    // Convenience calls in local UI space.
    void AddRect(const Rect& r, Color c);
    void AddSprite(const Sprite& s, const Rect& r, Color c, bool flipX = false, bool flipY = false);

private:
    DrawList& list_;
    Affine2D localToScreen_;
    Vector2 offset_{};
    float alpha_ = 1;
    bool hasOverride_ = false;
    bool overrideUsesAlpha_ = true;
    Color override_{};
    bool hasGradient_ = false;
    Rect gradientArea_{};
    Color gradientTop_{}, gradientBottom_{};
    std::vector<std::shared_ptr<const Texture>>* keeper_ = nullptr;
};

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    virtual void set_color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    // The nearest Canvas on this object or a parent (null outside a canvas).
    Canvas* canvas() const;

    // Emits the graphic's geometry. Called by the render pass only when the graphic is
    // active and enabled; colour and alpha go through ctx.Tint.
    virtual void Populate(DrawContext& ctx) {}

    // True when the point hits this graphic as the event system sees it: active and
    // enabled, raycastTarget set, inside the rect, inside every enclosing Mask/RectMask2D,
    // outside a cut-out hole, and no enclosing CanvasGroup stops raycasts.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Layout hints (layout groups and content-size fitters read them); 0 = no preference.
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    // Kept so call sites that mark graphics dirty compile; every frame is rebuilt anyway.
    void SetAllDirty() {}
    void SetVerticesDirty() {}
    void SetLayoutDirty() {}

protected:
    // The enclosing masks, rect masks and canvas groups let the point through (skip: a mask
    // to leave out, the hole of a cut-out).
    bool PassesFilters(Vector2 screenPoint, const Mask* skip) const;
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
