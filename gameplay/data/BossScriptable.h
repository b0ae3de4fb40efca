#pragma once
// The boss data asset: per difficulty entry, the bosses a wave may meet with their board
// templates. Loaded once from the data asset "BossScriptable".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/data/CircleType.h"
#include "platform/engine/Prefab.h"

class Boss {
public:
    std::string bossId;  // stored count of wins under this key; knife unlocks are keyed on it
    double probability = 0;
    std::string Bossname;
    engine::Prefab BossPrefab;
};

class Bosses {
public:
    CircleType type = CircleType::Easy;
    std::vector<Boss> circles;
};

class BossScriptable {
public:
    static constexpr const char* kAssetName = "BossScriptable";

    std::vector<Bosses> bosses;

    static std::shared_ptr<const BossScriptable> Instance();
    static std::shared_ptr<BossScriptable> FromJson(std::string_view text);
};
