/*
 * Turns catalogue text into records: Parse starts the read and the two readers fill the fields by
 * key. An exception on the way ends in a warning and an empty optional, so a caller tests the
 * result instead of catching.
 */
#include "CrossPromotion/MoreGameDataNew.h"

#include "CrossPromotion/CrossProRecords.h"
#include "platform/engine/Log.h"

using JsonRead::Field;
using JsonRead::Json;

void from_json(const Json& j, GameItem& v) {
    JsonRead::Object(j, "GameItem");
    Field(j, "gameId", v.gameId);
    Field(j, "gameName", v.gameName);
    Field(j, "packageName", v.packageName);
    Field(j, "gameUrl", v.gameUrl);
    Field(j, "logoUrl", v.logoUrl);
}

void from_json(const Json& j, MoreGameDataNew& v) {
    JsonRead::Object(j, "MoreGameDataNew");
    Field(j, "gameItems", v.gameItems, JsonRead::RecordList<GameItem>);
}

std::optional<MoreGameDataNew> MoreGameDataNew::Parse(std::string_view text, std::string_view source) {
    try {
        return JsonRead::Parse<MoreGameDataNew>(text);
    } catch (const std::exception& e) {
        // The source goes into the log alone and has no part in parsing.
        engine::Log::Warningf("[MoreGames] The catalogue from {} is not valid: {}", source, e.what());
        return std::nullopt;
    }
}
