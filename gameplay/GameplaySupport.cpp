#include "gameplay/GameplaySupport.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace gameplay {

void PlaySound(AudioType type, float volume) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(type, volume);
}

GameManager* Manager() { return GameManager::Instance(); }

bool RunLost() {
    const GameManager* manager = Manager();
    return manager && manager->isGameOver;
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
