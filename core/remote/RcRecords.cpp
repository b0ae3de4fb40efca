/*
 * Converts the remote-configuration records to and from JSON through pairs of overloads that the
 * JSON library picks by argument type. Reading fills a record in place, so what the JSON leaves
 * out stays as the caller passed it. The two wave tables are replaced as a whole instead: once
 * their object is present, the old entries go before the new ones are read. A read that fails
 * midway can leave a record half filled, so callers should read into a fresh record and assign it
 * afterwards.
 */
#include "core/remote/RcRecords.h"

#include <charconv>

using JsonRead::Field;
using JsonRead::Json;

void from_json(const Json& j, ItemUnlock& v) {
    JsonRead::Object(j, "ItemUnlock");
    Field(j, "startFrom", v.startFrom);
    Field(j, "unlockAt", v.unlockAt);
}
// The braces become a JSON object, not an array, because every inner pair starts with a string.
void to_json(Json& j, const ItemUnlock& v) { j = Json{{"startFrom", v.startFrom}, {"unlockAt", v.unlockAt}}; }

void from_json(const Json& j, ChangeRevive& v) {
    JsonRead::Object(j, "ChangeRevive");
    Field(j, "changeRevive", v.changeRevive);
    Field(j, "noThanksDelayTime", v.noThanksDelayTime);
}
void to_json(Json& j, const ChangeRevive& v) {
    j = Json{{"changeRevive", v.changeRevive}, {"noThanksDelayTime", v.noThanksDelayTime}};
}

void from_json(const Json& j, EntryInterstitial& v) {
    JsonRead::Object(j, "EntryInterstitial");
    Field(j, "entryBtnInterstitial", v.entryBtnInterstitial);
    Field(j, "entryInterstitialFirstTimeUser", v.entryInterstitialFirstTimeUser);
}
void to_json(Json& j, const EntryInterstitial& v) {
    j = Json{{"entryBtnInterstitial", v.entryBtnInterstitial},
             {"entryInterstitialFirstTimeUser", v.entryInterstitialFirstTimeUser}};
}

void from_json(const Json& j, GameOverRcData& v) {
    JsonRead::Object(j, "GameOverRcData");
    Field(j, "randomBtn", v.randomBtn);
    // Absent and null are treated alike: both leave the weights as they were.
    if (auto it = j.find("bannerProbability"); it != j.end() && !it->is_null()) it->get_to(v.bannerProbability);
}
void to_json(Json& j, const GameOverRcData& v) {
    j = Json{{"randomBtn", v.randomBtn}, {"bannerProbability", v.bannerProbability}};
}

void from_json(const Json& j, ShowAdOnRestart& v) {
    JsonRead::Object(j, "ShowAdOnRestart");
    Field(j, "isShowAdOnRestart", v.isShowAdOnRestart);
    Field(j, "restartAdCount", v.restartAdCount);
}
void to_json(Json& j, const ShowAdOnRestart& v) {
    j = Json{{"isShowAdOnRestart", v.isShowAdOnRestart}, {"restartAdCount", v.restartAdCount}};
}

void from_json(const Json& j, RcNewWave& v) {
    JsonRead::Object(j, "RcNewWave");
    Field(j, "newWave", v.newWave);
    auto it = j.find("DifficultyStartFrom");
    if (it == j.end() || it->is_null()) return;
    // The check comes before Clear, so a value refused here leaves the old thresholds in place.
    JsonRead::Object(*it, "DifficultyStartFrom");
    v.DifficultyStartFrom.Clear();
    for (auto e = it->begin(); e != it->end(); ++e) v.DifficultyStartFrom.Set(e.key(), JsonRead::Int32(e.value(), e.key()));
}
void to_json(Json& j, const RcNewWave& v) {
    // Starts as an object because a plain Json is null: an empty dictionary must be written as {},
    // since the reader takes null for "not given".
    Json thresholds = Json::object();
    for (const auto& [key, value] : v.DifficultyStartFrom) thresholds[key] = value;
    j = Json{{"newWave", v.newWave}, {"DifficultyStartFrom", thresholds}};
}

namespace {

// Turns a JSON key into a wave number and accepts it only if the whole key was used. "12" gives
// 12, while "12a" stops early, "+12" does not start as a number and "99999999999" overflows an
// int, so these go to Fail. A minus sign is accepted.
int WaveNumber(const std::string& key) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (key.empty() || ec != std::errc() || ptr != key.data() + key.size()) JsonRead::Fail(key, "a wave number");
    return value;
}

}  // namespace

void from_json(const Json& j, RcWaveDifficulty& v) {
    JsonRead::Object(j, "RcWaveDifficulty");
    Field(j, "newWave", v.newWave);
    auto it = j.find("WaveDifficulty");
    if (it == j.end() || it->is_null()) return;
    JsonRead::Object(*it, "WaveDifficulty");
    v.WaveDifficulty.clear();
    // Different spellings of one number share an entry: "7" and "07" both write wave 7, and the
    // one visited later wins.
    for (auto e = it->begin(); e != it->end(); ++e) v.WaveDifficulty[WaveNumber(e.key())] = JsonRead::Int32(e.value(), e.key());
}
void to_json(Json& j, const RcWaveDifficulty& v) {
    // JSON object keys are strings, so the wave numbers are written as text, which WaveNumber
    // turns back when reading.
    Json table = Json::object();
    for (const auto& [wave, index] : v.WaveDifficulty) table[std::to_string(wave)] = index;
    j = Json{{"newWave", v.newWave}, {"WaveDifficulty", table}};
}

void from_json(const Json& j, ChangeLikeOrmund& v) {
    JsonRead::Object(j, "ChangeLikeOrmund");
    Field(j, "changeKnife", v.changeKnife);
    Field(j, "showNotificationPermission", v.showNotificationPermission);
    Field(j, "showLife", v.showLife);
    Field(j, "noThanksAdCount", v.noThanksAdCount);
    Field(j, "showEntryAd", v.showEntryAd);
}
void to_json(Json& j, const ChangeLikeOrmund& v) {
    j = Json{{"changeKnife", v.changeKnife},
             {"showNotificationPermission", v.showNotificationPermission},
             {"showLife", v.showLife},
             {"noThanksAdCount", v.noThanksAdCount},
             {"showEntryAd", v.showEntryAd}};
}
