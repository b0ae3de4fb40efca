/*
 * Advances a skeleton's animation each update on the scaled or unscaled clock and draws its
 * picture, posed, into the rect.
 */
#include "platform/engine/ui/SkeletonGraphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

void SkeletonGraphic::Update() { Tick(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonGraphic::Populate(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!picture_ || !picture_->texture || !rt) return;
    Rect r = rt->rect();
    // The picture keeps its aspect inside the rect, centred.
    float pw = picture_->rect.width, ph = picture_->rect.height;
    if (pw > 0 && ph > 0 && r.width > 0 && r.height > 0) {
        // The smaller ratio fits both sides: a 200 by 100 picture in a 100 by 100 rect gets k =
        // 0.5 and is drawn 100 by 50.
        float k = std::min(r.width / pw, r.height / ph);
        Vector2 c = r.center();
        r = {c.x - pw * k / 2, c.y - ph * k / 2, pw * k, ph * k};
    }
    ctx.list().SetTransform(ctx.localToScreen() * ToAffine(PoseMatrix()) * kFlipY);
    ctx.list().AddSprite(*picture_, DrawContext::ToList(r), ctx.Tint(PoseColor(color_)));
    // Keeps the pose from affecting whatever is drawn next.
    ctx.ResetTransform();
}

}  // namespace engine
