/*
 * Builds the configuration asset in layers: a new object carries the defaults, and Apply lays a
 * JSON document over it field by field. LoadShipped does this for the shipped document and still
 * returns an asset when that document is missing or malformed. Apply can run again on the same
 * object with another document, since fields the document does not name are left alone. Each field
 * is read in its own guarded step, so one bad value costs only that field.
 */
#include "core/remote/RcScriptable.h"

#include <exception>
#include <functional>

#include "core/Contract.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

using JsonRead::Json;

// Reads an optional record, where null has a meaning of its own: absent keeps the target, null
// empties it, and an object replaces it.
template <typename T>
void ReadRecord(const Json& j, const char* name, std::optional<T>& target) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        target.reset();
        return;
    }
    // The new record is complete before it is assigned, so a failed read leaves the target
    // untouched. It also starts from the record's defaults, not from the old values: with
    // startFrom at -1, {"unlockAt": 4} gives startFrom 0 and unlockAt 4.
    target = it->get<T>();
}

// The counterpart of ReadRecord for fields that cannot be empty, so null counts as absent here. A
// present value replaces the old one whole; members it lacks fall back to their defaults.
template <typename T>
void ReadValue(const Json& j, const char* name, T& target) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    target = it->get<T>();
}

}  // namespace

int RcScriptable::Apply(const Json& asset) {
    // A document of the wrong kind counts as one refusal, although no field was tried.
    TV_FAIL_IF(!asset.is_object(), "[RcScriptable] The asset is not a JSON object; nothing applied.", 1);
    // Each name stands twice, once for the log and once as the JSON key, and the two must stay
    // equal or a refusal is reported under the wrong field. The lambdas hold references to the
    // asset and this object, which is sound because they run before Apply returns. A new field
    // needs a row here to be read at all.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"ratingArray", [&] { JsonRead::Field(asset, "ratingArray", ratingArray); }},
        {"entryInterstitial", [&] { ReadValue(asset, "entryInterstitial", entryInterstitial); }},
        {"changeRevive", [&] { ReadValue(asset, "changeRevive", changeRevive); }},
        {"gameOverRcData", [&] { ReadRecord(asset, "gameOverRcData", gameOverRcData); }},
        {"showAdAfterTimeOver", [&] { JsonRead::Field(asset, "showAdAfterTimeOver", showAdAfterTimeOver); }},
        {"rewardProbability", [&] { ReadValue(asset, "rewardProbability", rewardProbability); }},
        {"isImmediateInAppUpdate", [&] { JsonRead::Field(asset, "isImmediateInAppUpdate", isImmediateInAppUpdate); }},
        {"timeBasedReward", [&] { JsonRead::Field(asset, "timeBasedReward", timeBasedReward); }},
        {"newReviveScreen", [&] { JsonRead::Field(asset, "newReviveScreen", newReviveScreen); }},
        {"waveFailedScreen", [&] { JsonRead::Field(asset, "waveFailedScreen", waveFailedScreen); }},
        {"reviveTime", [&] { JsonRead::Field(asset, "reviveTime", reviveTime); }},
        {"reviveApple", [&] { JsonRead::Field(asset, "reviveApple", reviveApple); }},
        {"privacyPolicy", [&] { JsonRead::Field(asset, "privacyPolicy", privacyPolicy); }},
        {"discordLink", [&] { JsonRead::Field(asset, "discordLink", discordLink); }},
        {"moreGamesDataNew", [&] { JsonRead::Field(asset, "moreGamesDataNew", moreGamesDataNew); }},
        {"addKnife", [&] { JsonRead::Field(asset, "addKnife", addKnife); }},
        {"adFreeTime", [&] { JsonRead::Field(asset, "adFreeTime", adFreeTime); }},
        {"appleData", [&] { JsonRead::Field(asset, "appleData", appleData); }},
        {"welcomeGift", [&] { JsonRead::Field(asset, "welcomeGift", welcomeGift); }},
        {"waveCompleteApples", [&] { JsonRead::Field(asset, "waveCompleteApples", waveCompleteApples); }},
        {"easyStartingWave", [&] { JsonRead::Field(asset, "easyStartingWave", easyStartingWave); }},
        {"waveDifficulty", [&] { JsonRead::Field(asset, "waveDifficulty", waveDifficulty); }},
        {"spinData", [&] { JsonRead::Field(asset, "spinData", spinData); }},
        {"dailyTaskUnlockLevel", [&] { JsonRead::Field(asset, "dailyTaskUnlockLevel", dailyTaskUnlockLevel); }},
        {"leaderboardUnlockLevel", [&] { JsonRead::Field(asset, "leaderboardUnlockLevel", leaderboardUnlockLevel); }},
        {"challengeUnlockLevel", [&] { JsonRead::Field(asset, "challengeUnlockLevel", challengeUnlockLevel); }},
        {"applePercentage", [&] { JsonRead::Field(asset, "applePercentage", applePercentage); }},
        {"skipWaveApple", [&] { JsonRead::Field(asset, "skipWaveApple", skipWaveApple); }},
        {"spin", [&] { ReadRecord(asset, "spin", spin); }},
        {"dailyReward", [&] { ReadRecord(asset, "dailyReward", dailyReward); }},
        {"fruitHit", [&] { ReadRecord(asset, "fruitHit", fruitHit); }},
        {"moreGames", [&] { ReadRecord(asset, "moreGames", moreGames); }},
        {"freeGift", [&] { ReadRecord(asset, "freeGift", freeGift); }},
    };
    int refused = 0;
    for (const auto& [name, step] : steps) {
        // The try sits inside the loop so that later steps still run. With {"reviveTime": "soon",
        // "reviveApple": 50}, reviveTime keeps its value, reviveApple becomes 50 and the result is
        // 1.
        try {
            step();
        } catch (const std::exception& e) {
            ++refused;
            ContractBroken(fmt::format("[RcScriptable] Field \"{}\" kept its value: {}", name, e.what()));
        }
    }
    return refused;
}

// The result is never null, so callers can use it without a check. A missing file is only a
// warning, while text that is not JSON is reported as a broken contract.
std::shared_ptr<RcScriptable> RcScriptable::LoadShipped() {
    auto asset = std::make_shared<RcScriptable>();
    const auto text = engine::Resources::LoadData("RcScriptable");
    if (!text) {
        engine::Log::Warning("[RcScriptable] No shipped asset found; the built-in defaults are used.");
        return asset;
    }
    const Json document = engine::JsonInput::Parse<Json>(*text, "The shipped RcScriptable asset");
    // Malformed text arrives as a discarded value, which has to be caught before Apply looks for
    // fields in it.
    if (document.is_discarded()) {
        ContractBroken("[RcScriptable] The shipped asset is not valid JSON; the built-in defaults are used.");
        return asset;
    }
    // The count of refused fields is dropped because Apply has already reported each one; the
    // fields that did read stay applied.
    asset->Apply(document);
    return asset;
}
