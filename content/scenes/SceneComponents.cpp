/*
 * Drives scene decorations with tweens, one kind endless and one kind played once. The walk starts
 * looping tweens when enabled and has to kill them when disabled, as they never finish and another
 * enable would add a second set. The burst needs no such care: it starts in Start and destroys its
 * own object after the same duration its tweens run.
 */
#include "content/scenes/SceneComponents.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Canvas.h"

namespace content {

namespace {

void Swing(engine::Transform* part, float from, float to, float seconds) {
    if (!part) return;
    part->set_localRotationZ(from);
    engine::DOLocalRotateZ(part, to, seconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void MascotWalk::OnEnable() {
    // The legs start at opposite angles, 18 and -18, and swap over in the same time, so one goes
    // forward as the other goes back.
    Swing(leftLeg.get(), 18, -18, 0.35f);
    Swing(rightLeg.get(), -18, 18, 0.35f);
    Swing(knife.get(), -40, -10, 0.7f);
    if (body) {
        engine::DOLocalMoveY(body.get(), body->localPosition().y + 14, 0.35f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void MascotWalk::OnDisable() {
    engine::DOKill(leftLeg.get());
    engine::DOKill(rightLeg.get());
    engine::DOKill(knife.get());
    engine::DOKill(body.get());
}

void GiftBurst::Start() {
    transform()->set_localScale({0.4f, 0.4f, 1});
    engine::DOScale(transform(), 1.6f, duration).SetEase(engine::Ease::OutQuad);
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // The fade works on a canvas group, which covers the children too, so one is added if the
    // object has none.
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    engine::DOFade(group, 0, duration).SetEase(engine::Ease::InQuad);
    engine::Destroy(gameObject(), duration);
}

}  // namespace content
