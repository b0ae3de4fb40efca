#include "gameplay/GameplaySupport.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/engine/Log.h"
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

float RefusalDelay() {
    const GameManager* manager = Manager();
    float delay = manager && manager->rcScriptable ? manager->rcScriptable->changeRevive.noThanksDelayTime : 0;
    if (std::isnan(delay) || delay > kMaxRefusalDelay) {
        engine::Log::Warningf("[Revive] The refusal delay {} is over {} s; {} s is used.", delay, kMaxRefusalDelay,
                              kMaxRefusalDelay);
        delay = kMaxRefusalDelay;
    }
    return std::max(delay, 0.0f);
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
