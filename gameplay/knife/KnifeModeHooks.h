#pragma once
// What a knife hands to the challenge and fruit modes. Their controllers fill these slots
// when they start; an empty slot logs and does nothing, so the wave mode stands alone.
#include <functional>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Knife;

struct KnifeModeHooks {
    // CircleChallenge::OnKnifeHit on the struck challenge board.
    static inline std::function<void(engine::GameObject* board, Knife* knife)> challengeBoardHit;
    // ChallengeGamePlayManager::GameOver / FruitGamePlayManager::GameOver.
    static inline std::function<void()> challengeGameOver;
    static inline std::function<void()> fruitGameOver;
    // The fruit mode's trigger rules (bombs, fruits, the miss line).
    static inline std::function<void(Knife* knife, engine::Collider2D* other)> fruitTrigger;
    // Board spawn point of the challenge mode, shaken on a clash.
    static inline std::function<engine::GameObject*()> challengeBoardSpawnPoint;

    static void Reset() {
        challengeBoardHit = {};
        challengeGameOver = {};
        fruitGameOver = {};
        fruitTrigger = {};
        challengeBoardSpawnPoint = {};
    }
};
