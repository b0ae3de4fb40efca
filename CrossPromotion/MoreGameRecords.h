#pragma once
// The records of the category-style more-games screen and of the older card list
// ("MoreGames" resource). Colours are hex texts without "#".
#include <string>
#include <vector>

#include "CrossPromotion/CrossProRecords.h"

struct ItemCategoryCard {
    ItemText nameTxt;
    ItemLogo itemLogo;
    std::string packageName;  // empty: the app exists only on the web
    std::string webUrl;
    std::string topGames;
};

struct MoreGameCategoryData {
    BgGradient bgColor;
    std::vector<int> logoCategorySize;  // width, height
    std::vector<int> logoSize;
    std::vector<ItemCategoryCard> itemCards;
};

struct ItemCard {
    BgGradient bgColor;
    ItemText nameTxt;
    ItemText descriptionTxt;
    ItemLogo itemLogo;
    ItemButton itemButton;
    std::string packageName;
    std::string webUrl;
};

struct MoreGameData {
    static constexpr const char* kResource = "MoreGames";

    BgGradient bgColor;
    std::vector<int> logoSize;
    std::vector<int> btnSize;
    std::vector<ItemCard> itemCards;
};

void from_json(const JsonRead::Json& j, ItemCategoryCard& v);
void from_json(const JsonRead::Json& j, MoreGameCategoryData& v);
void from_json(const JsonRead::Json& j, ItemCard& v);
void from_json(const JsonRead::Json& j, MoreGameData& v);
