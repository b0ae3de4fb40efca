/*
 * Reads the unlock table from its data asset and keeps one copy for the whole run. Instance loads
 * the text once and hands it to FromText, which turns a parse failure into an empty table.
 */
#include "CrossPromotion/GameLockScriptable.h"

#include "CrossPromotion/CrossProRecords.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using JsonRead::Field;
using JsonRead::Json;

void from_json(const Json& j, GameUnlock& v) {
    JsonRead::Object(j, "GameUnlock");
    Field(j, "gameId", v.gameId);
    // Read through an int that starts from the current rule, so a missing key leaves unlockWith as
    // it was.
    int rule = static_cast<int>(v.unlockWith);
    Field(j, "unlockWith", rule);
    v.unlockWith = static_cast<UnlockWith>(rule);
    Field(j, "count", v.count);
}

void from_json(const Json& j, GameLockScriptable& v) {
    JsonRead::Object(j, "GameLockScriptable");
    Field(j, "locks", v.locks, JsonRead::RecordList<GameUnlock>);
}

// One bad entry throws out of the whole parse, so the good entries before it are dropped too.
GameLockScriptable GameLockScriptable::FromText(std::string_view text) {
    try {
        return JsonRead::Parse<GameLockScriptable>(text);
    } catch (const std::exception& e) {
        engine::Log::Warningf("[MoreGames] {} is not valid ({}); every game is unlocked by an ad.", kAsset, e.what());
        return {};
    }
}

GameLockScriptable* GameLockScriptable::Instance() {
    // The initialiser runs once, so an empty table from a failed load also stays until the program
    // ends.
    static GameLockScriptable loaded = [] {
        std::optional<std::string> text = engine::Resources::LoadData(kAsset);
        if (!text) {
            engine::Log::Warningf("[MoreGames] The asset {} is missing; every game is unlocked by an ad.", kAsset);
            return GameLockScriptable{};
        }
        return FromText(*text);
    }();
    return &loaded;
}
