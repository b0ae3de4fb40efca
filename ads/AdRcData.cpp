/*
 * Converts the remote ad data between JSON and its structs. The AdRcData reader hands the network
 * numbers and the two nested blocks to the smaller readers. The writers use the same key names as
 * the readers, so a renamed key has to change on both sides.
 */
#include "ads/AdRcData.h"

using JsonRead::Field;
using JsonRead::Json;

void from_json(const Json& j, AdNetwork& v) {
    const int n = JsonRead::Int32(j, "adNetworks");
    // The range is checked before the cast because a cast would let a number without a network
    // through: 4 passes, while -1 and 5 are refused.
    if (n < static_cast<int>(AdNetwork::None) || n > static_cast<int>(AdNetwork::AppLovin))
        JsonRead::Fail("adNetworks", "a network number from 0 to 4");
    v = static_cast<AdNetwork>(n);
}
void to_json(Json& j, const AdNetwork& v) { j = static_cast<int>(v); }

void from_json(const Json& j, InterstitialData& v) {
    JsonRead::Object(j, "InterstitialData");
    Field(j, "backFillEnable", v.backFillEnable);
    Field(j, "interstitialId", v.interstitialId);
    Field(j, "interstitialBackfillId", v.interstitialBackfillId);
}
void to_json(Json& j, const InterstitialData& v) {
    j = Json{{"backFillEnable", v.backFillEnable},
             {"interstitialId", v.interstitialId},
             {"interstitialBackfillId", v.interstitialBackfillId}};
}

void from_json(const Json& j, RewardedData& v) {
    JsonRead::Object(j, "RewardedData");
    Field(j, "backFillEnable", v.backFillEnable);
    Field(j, "rewardedId", v.rewardedId);
    Field(j, "rewardedBackfillId", v.rewardedBackfillId);
}
void to_json(Json& j, const RewardedData& v) {
    j = Json{{"backFillEnable", v.backFillEnable}, {"rewardedId", v.rewardedId}, {"rewardedBackfillId", v.rewardedBackfillId}};
}

void from_json(const Json& j, AdRcData& v) {
    JsonRead::Object(j, "AdRcData");
    // An absent or null list leaves the vector as it was. An array replaces it whole, and a single
    // refused number refuses the list.
    if (auto it = j.find("adNetworks"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) JsonRead::Fail("adNetworks", "a list of network numbers");
        v.adNetworks = it->get<std::vector<AdNetwork>>();
    }
    Field(j, "bannerId", v.bannerId);
    Field(j, "appOpenId", v.appOpenId);
    // An absent or null block is skipped, so in a fresh AdRcData its backfill stays off and its
    // ids stay empty.
    if (auto it = j.find("interstitialData"); it != j.end() && !it->is_null()) it->get_to(v.interstitialData);
    if (auto it = j.find("rewardedData"); it != j.end() && !it->is_null()) it->get_to(v.rewardedData);
}
void to_json(Json& j, const AdRcData& v) {
    j = Json{{"adNetworks", v.adNetworks},
             {"bannerId", v.bannerId},
             {"appOpenId", v.appOpenId},
             {"interstitialData", v.interstitialData},
             {"rewardedData", v.rewardedData}};
}
