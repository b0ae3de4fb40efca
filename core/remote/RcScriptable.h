#pragma once
// The data asset with most remote-configuration values. A fresh asset holds the defaults
// below; the shipped values come from assets/data/RcScriptable.json, and remote
// configuration overwrites fields in memory at each launch (never written back).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonRead.h"
#include "core/remote/RcRecords.h"
#include "core/containers/SerializedDictionary.h"

class RcScriptable {
public:
    std::vector<int> ratingArray;                 // empty when none shipped
    EntryInterstitial entryInterstitial;
    ChangeRevive changeRevive;
    std::optional<GameOverRcData> gameOverRcData;
    bool showAdAfterTimeOver = true;
    Extension::SerializedDictionary<std::string, int> rewardProbability;
    bool isImmediateInAppUpdate = false;
    std::string timeBasedReward;
    bool newReviveScreen = false;
    bool waveFailedScreen = false;
    int reviveTime = 10;    // seconds
    int reviveApple = 40;   // apples
    std::string privacyPolicy;
    std::string discordLink;
    std::string moreGamesDataNew;
    int addKnife = 0;
    int adFreeTime = 0;     // minutes
    std::string appleData;
    int welcomeGift = 40;
    int waveCompleteApples = 15;
    bool easyStartingWave = false;
    std::string waveDifficulty;
    std::string spinData;
    int dailyTaskUnlockLevel = 0;
    int leaderboardUnlockLevel = 0;
    int challengeUnlockLevel = 0;
    std::vector<int> applePercentage;
    int skipWaveApple = 60;
    std::optional<ItemUnlock> spin;
    std::optional<ItemUnlock> dailyReward;
    std::optional<ItemUnlock> fruitHit;
    std::optional<ItemUnlock> moreGames;
    std::optional<ItemUnlock> freeGift;

    // The shipped asset; the defaults above when the file is missing or unreadable (logged).
    static std::shared_ptr<RcScriptable> LoadShipped();
    // Applies the fields present in an asset document. A field that does not read keeps its
    // value and is logged; the others still apply. Returns the number of fields refused.
    int Apply(const JsonRead::Json& asset);
};
