/*
 * Shows one target's picture and remaining count, and animates the tile through tweens on its own
 * transform. Every pop starts from scale 1, and disabling the tile restores that scale.
 */
#include "gameplay/fruit/FruitTargetItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {
constexpr float kPopScale = 1.3f;
constexpr float kPopTime = 0.3f;
}  // namespace

void FruitTargetItem::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->set_sprite(std::move(sprite));
}

void FruitTargetItem::SetText(int remaining) {
    if (count) count->set_text("X " + std::to_string(remaining));
}

void FruitTargetItem::PlayScaleAnimation() {
    engine::Transform* t = transform();
    // A pop still running is dropped first; otherwise two sequences would drive the same scale.
    engine::DOKill(t);
    t->set_localScale({1, 1, 1});
    engine::Ref<engine::Transform> ref(t);
    engine::Tweens()
        .CreateSequence()
        .Append(engine::DOScale(t, kPopScale, kPopTime))
        .Append(engine::DOScale(t, 1.0f, kPopTime))
        .SetTarget(t, [ref] { return static_cast<bool>(ref); });
}

void FruitTargetItem::PlayAnimation(std::function<void()> callback, engine::Transform* target, float moveDuration) {
    // Without a target nothing moves and callback is not run.
    if (!target) return;
    // The tile's position is read once here, so the flight does not follow a tile that moves
    // later.
    engine::DOMove(target, transform()->position(), moveDuration).SetEase(movementCurve).OnComplete(std::move(callback));
}

void FruitTargetItem::OnDisable() {
    // Killing the tween leaves the scale where it stood, so it is reset by hand.
    engine::DOKill(transform());
    transform()->set_localScale({1, 1, 1});
}
