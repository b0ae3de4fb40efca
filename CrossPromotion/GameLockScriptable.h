#pragma once
// The unlock table of the web games, the data asset "GameLocks": per game id, free, from a
// wave, or for apples. GameManager copies it at its start.
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonRead.h"

enum class UnlockWith : int { Free = 0, Wave = 1, Apple = 2 };

struct GameUnlock {
    std::string gameId;
    UnlockWith unlockWith = UnlockWith::Free;
    int count = 0;  // the wave to reach or the apple price
};

class GameLockScriptable {
public:
    static constexpr const char* kAsset = "GameLocks";

    std::vector<GameUnlock> locks;

    // Loaded from the asset on first use; an invalid or missing asset gives an empty table (logged).
    static GameLockScriptable* Instance();
    static GameLockScriptable FromText(std::string_view text);
};

void from_json(const JsonRead::Json& j, GameUnlock& v);
void from_json(const JsonRead::Json& j, GameLockScriptable& v);
