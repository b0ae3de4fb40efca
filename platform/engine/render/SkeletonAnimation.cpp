/*
 * Poses one picture from an AnimationState and draws it as a sprite. Update advances the state,
 * while Draw and bounds both place the picture through PoseMatrix and so agree on where it is.
 */
#include "platform/engine/render/SkeletonAnimation.h"

#include "platform/engine/Time.h"

namespace engine {

// ---- SkeletonPlayer ----

void SkeletonPlayer::set_picture(const std::string& spriteName) { picture_ = SpriteRegistry::Get(spriteName); }

void SkeletonPlayer::Initialize(bool overwrite) {
    if (!overwrite) return;
    state_.ClearTracks();
    // A tint set earlier is lost here, so callers must set it again after initialising.
    skeleton_.SetColor(Color::white());
    if (!starting_.empty()) state_.SetAnimation(0, starting_, startingLoop_);
}

Matrix2D SkeletonPlayer::PoseMatrix() const {
    SkeletonPose p = state_.Pose();
    return Matrix2D::TRS(p.offset, p.rotation, p.scale);
}

Color SkeletonPlayer::PoseColor(Color tint) const {
    Color c = tint * skeleton_.GetColor();
    // Alphas multiply: a tint at 0.5 in a pose at 0.5 gives 0.25.
    c.a *= state_.Pose().alpha;
    return c;
}

// ---- SkeletonAnimation ----

void SkeletonAnimation::Update() { Tick(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonAnimation::Draw(DrawList& list, const Affine2D& worldToPixels) {
    if (!picture_ || !picture_->texture) return;
    // The rightmost factor applies first: flip, pose, object to world, then world to pixels.
    list.SetTransform(worldToPixels * ToAffine(transform()->localToWorldMatrix() * PoseMatrix()) * kFlipY);
    list.AddSprite(*picture_, FlipRect(picture_->LocalBounds()), PoseColor(Color::white()));
}

Rect SkeletonAnimation::bounds() const {
    if (!picture_) return {};
    return TransformedBounds(transform()->localToWorldMatrix() * PoseMatrix(), picture_->LocalBounds());
}

}  // namespace engine
