#pragma once
// The remote ad data: the network order and the unit ids that remote configuration brings,
// stored as JSON under "AdRcData". Networks are JSON numbers; an unknown number is refused.
#include <string>
#include <vector>

#include "ads/AdEnums.h"
#include "core/JsonRead.h"

struct InterstitialData {
    bool backFillEnable = false;  // also try the backfill interstitial slot
    std::string interstitialId;
    std::string interstitialBackfillId;
};

struct RewardedData {
    bool backFillEnable = false;  // also try the backfill rewarded slot
    std::string rewardedId;
    std::string rewardedBackfillId;
};

struct AdRcData {
    std::vector<AdNetwork> adNetworks;  // first = primary, second = secondary
    std::string bannerId;
    std::string appOpenId;
    InterstitialData interstitialData;
    RewardedData rewardedData;
};

void from_json(const JsonRead::Json& j, AdNetwork& v);
void to_json(JsonRead::Json& j, const AdNetwork& v);
void from_json(const JsonRead::Json& j, InterstitialData& v);
void to_json(JsonRead::Json& j, const InterstitialData& v);
void from_json(const JsonRead::Json& j, RewardedData& v);
void to_json(JsonRead::Json& j, const RewardedData& v);
void from_json(const JsonRead::Json& j, AdRcData& v);
void to_json(JsonRead::Json& j, const AdRcData& v);
