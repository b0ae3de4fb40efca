#pragma once
// The small records that remote configuration fills. Field names are the JSON names; a field
// missing from the JSON keeps the default below. Parse with JsonRead::Parse<Record>(text).
#include <map>
#include <string>

#include "core/JsonRead.h"
#include "core/containers/OrderedDictionary.h"
#include "core/containers/SerializedDictionary.h"

// When a home-screen feature's button shows (from wave startFrom; -1 never) and works.
struct ItemUnlock {
    int startFrom = 0;
    int unlockAt = 0;

    bool IsActive(int currentLevel) const { return startFrom != -1 && currentLevel >= startFrom; }
    bool IsUnlocked(int currentLevel) const { return currentLevel >= unlockAt; }
    bool operator==(const ItemUnlock&) const = default;
};

struct ChangeRevive {
    bool changeRevive = false;
    float noThanksDelayTime = 0;  // seconds before the refusal step arms
    bool operator==(const ChangeRevive&) const = default;
};

struct EntryInterstitial {
    bool entryBtnInterstitial = false;
    bool entryInterstitialFirstTimeUser = false;
    bool operator==(const EntryInterstitial&) const = default;
};

struct GameOverRcData {
    bool randomBtn = false;  // true: uniform among the keys; false: by weight
    Extension::SerializedDictionary<std::string, int> bannerProbability;
};

struct ShowAdOnRestart {
    bool isShowAdOnRestart = false;
    int restartAdCount = 0;
    bool operator==(const ShowAdOnRestart&) const = default;
};

struct RcNewWave {
    bool newWave = false;
    // Wave thresholds under "medium", "hard" and "veryHard".
    OrderedDictionary<std::string, int> DifficultyStartFrom;
};

struct RcWaveDifficulty {
    bool newWave = false;
    std::map<int, int> WaveDifficulty;  // wave number -> difficulty index
};

struct ChangeLikeOrmund {
    bool changeKnife = false;
    bool showNotificationPermission = false;
    bool showLife = false;
    int noThanksAdCount = 0;
    bool showEntryAd = false;
    bool operator==(const ChangeLikeOrmund&) const = default;
};

void from_json(const JsonRead::Json& j, ItemUnlock& v);
void to_json(JsonRead::Json& j, const ItemUnlock& v);
void from_json(const JsonRead::Json& j, ChangeRevive& v);
void to_json(JsonRead::Json& j, const ChangeRevive& v);
void from_json(const JsonRead::Json& j, EntryInterstitial& v);
void to_json(JsonRead::Json& j, const EntryInterstitial& v);
void from_json(const JsonRead::Json& j, GameOverRcData& v);
void to_json(JsonRead::Json& j, const GameOverRcData& v);
void from_json(const JsonRead::Json& j, ShowAdOnRestart& v);
void to_json(JsonRead::Json& j, const ShowAdOnRestart& v);
void from_json(const JsonRead::Json& j, RcNewWave& v);
void to_json(JsonRead::Json& j, const RcNewWave& v);
void from_json(const JsonRead::Json& j, RcWaveDifficulty& v);
void to_json(JsonRead::Json& j, const RcWaveDifficulty& v);
void from_json(const JsonRead::Json& j, ChangeLikeOrmund& v);
void to_json(JsonRead::Json& j, const ChangeLikeOrmund& v);
