#pragma once
// The challenge mode's level records: one Challenge per level of a challenge (entry s - 1 of
// each list serves stage s), and per challenge its boss with the board it is fought on.
#include <string>
#include <vector>

#include "gameplay/board/Circle.h"
#include "platform/engine/Prefab.h"

class Challenge {
public:
    std::vector<int> totalKnife;
    std::vector<RotationVariation> rotation;
    std::vector<LevelVariation> randomLevels;

    // The number of stages every list can serve.
    int StageCount() const;
};

class BossesChallenge {
public:
    std::string bossId;    // stored count of this boss's defeats
    std::string bossName;  // shown by the boss cut-in
    engine::Prefab bossPrefab;
};
