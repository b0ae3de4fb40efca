#include "gameplay/GameplaySupport.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenSystem.h"

namespace gameplay {

void PlaySound(AudioType type, float volume) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(type, volume);
}

GameManager* Manager() { return GameManager::Instance(); }

bool RunLost() {
    const GameManager* manager = Manager();
    return manager && manager->isGameOver;
}

engine::Tween FadeSprite(engine::SpriteRenderer* sprite, float endValue, float duration) {
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    return engine::Tweens()
        .To<float>([ref] { return ref ? ref->color().a : 0.0f; },
                   [ref](float a) {
                       if (!ref) return;
                       engine::Color c = ref->color();
                       c.a = a;
                       ref->set_color(c);
                   },
                   endValue, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(sprite, [ref] { return static_cast<bool>(ref); });
}

void KillSpriteTweens(engine::SpriteRenderer* sprite) {
    if (sprite) engine::Tweens().Kill(sprite);
}

void SetHierarchyAlpha(engine::Transform* root, float alpha) {
    if (!root) return;
    for (engine::SpriteRenderer* sprite : root->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Color c = sprite->color();
        c.a = alpha;
        sprite->set_color(c);
    }
}

}  // namespace gameplay
