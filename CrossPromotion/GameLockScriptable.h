#pragma once
// PLACEHOLDER until the web-game catalogue is written: the unlock table that GameManager
// copies at its start. The catalogue engineer replaces this file whole (and loads the
// "GameLocks" asset in Instance()).
#include <string>
#include <vector>

enum class UnlockWith : int { Free = 0, Wave = 1, Apple = 2 };

struct GameUnlock {
    std::string gameId;
    UnlockWith unlockWith = UnlockWith::Free;
    int count = 0;  // the wave to reach or the apple price
};

class GameLockScriptable {
public:
    std::vector<GameUnlock> locks;

    static GameLockScriptable* Instance() {
        static GameLockScriptable empty;
        return &empty;
    }
};
