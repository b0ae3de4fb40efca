#pragma once
// What a knife hands to the challenge mode. Its controller fills these slots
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
    // ChallengeGamePlayManager::GameOver.
    static inline std::function<void()> challengeGameOver;
    // Board spawn point of the challenge mode, shaken on a clash.
    static inline std::function<engine::GameObject*()> challengeBoardSpawnPoint;

    static void Reset() {
        challengeBoardHit = {};
        challengeGameOver = {};
        challengeBoardSpawnPoint = {};
    }
};
