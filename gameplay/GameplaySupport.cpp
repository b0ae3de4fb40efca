/*
 * Shared steps for throwing knives and for losing and reviving a run. They hold no state of their
 * own: the run state lives in GameManager, which may be absent, so its users here check for null
 * and fall back to a default. SpawnWaitingKnife parents the knife to the spawn point, and
 * ReviveKnives later clears that point's children.
 */
#include "gameplay/GameplaySupport.h"

#include <algorithm>
#include <cmath>

#include "core/Contract.h"
#include "core/GameManager.h"
#include "core/utils/Utils.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"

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
    // NaN needs its own test because comparing it with the limit is false. A delay of 25 or NaN
    // becomes 10, while -3 passes here and is raised to 0 on return.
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

Knife* SpawnWaitingKnife(const engine::Prefab& prefab, engine::Transform* point, float drop, float heightShare,
                         const std::string& name) {
    constexpr float kMoveIn = 0.15f;
    engine::GameObject* go = engine::Instantiate(prefab, point->TransformPoint({0, -drop, 0}), 0, point);
    Knife* knife = go ? go->GetComponent<Knife>() : nullptr;
    if (!knife) {
        ContractBroken("[Knife] The knife template has no knife.");
        return nullptr;
    }
    engine::Transform* t = go->transform();
    // The height must be measured at scale 1, since the factor below is applied as the whole
    // scale, not multiplied onto an earlier one.
    t->set_localScale({1, 1, 1});
    const auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    const float spriteHeight = sprite ? sprite->bounds().height : 0.0f;
    const float screenHeight = GameManager::ScreenHeight();
    // Without a sprite or a screen height the scale stays 1, which also avoids dividing by zero.
    // With a screen height of 10, a share of 0.2 and a sprite 2.5 high, the scale is 0.8.
    if (spriteHeight > 0 && screenHeight > 0) {
        const float scale = screenHeight * heightShare / spriteHeight;
        t->set_localScale({scale, scale, scale});
    }
    // The knife is a child of the point, so local y 0 is the point itself.
    engine::DOLocalMoveY(t, 0, kMoveIn);
    go->set_name(name);
    return knife;
}

bool ReviveKnives(const char* owner, engine::Transform* knifeSpawnPoint, int& totalSpawnKnife) {
    GameManager* manager = Manager();
    if (!manager || !manager->isGameOver) {
        engine::Log::Warningf("{} Revive ignored: the run is not lost.", owner);
        return false;
    }
    if (knifeSpawnPoint) Utils::DestroyObject(knifeSpawnPoint);
    totalSpawnKnife = std::max(totalSpawnKnife - 1, 0);
    // Clearing the flag makes a second call fail the check above, so the count drops once per lost
    // run.
    manager->isGameOver = false;
    if (KnifeCounter* counter = KnifeCounter::Instance()) counter->SetHitKnife(totalSpawnKnife);
    return true;
}

}  // namespace gameplay
