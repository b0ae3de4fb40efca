#pragma once
// The web-game catalogue: the remote text torvane_more_game_new or the built-in resource
// "MoreGamesNew", keys = field names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonRead.h"

struct GameItem {
    std::string gameId;
    std::string gameName;
    std::string packageName;
    std::string gameUrl;
    std::string logoUrl;
};

struct MoreGameDataNew {
    static constexpr const char* kResource = "MoreGamesNew";

    std::vector<GameItem> gameItems;

    // The catalogue in text; none (logged under source) when it does not parse.
    static std::optional<MoreGameDataNew> Parse(std::string_view text, std::string_view source);
};

void from_json(const JsonRead::Json& j, GameItem& v);
void from_json(const JsonRead::Json& j, MoreGameDataNew& v);
