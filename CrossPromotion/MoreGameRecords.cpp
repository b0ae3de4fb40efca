/*
 * Maps the JSON of both more-games screens onto their records. Each screen record reads its own
 * fields and hands its card list to the reader of the card type, which in turn passes names, logos
 * and gradients to the shared record readers. The keys equal the member names, so renaming a key
 * here breaks existing data.
 */
#include "CrossPromotion/MoreGameRecords.h"

using JsonRead::Field;
using JsonRead::Json;

using JsonRead::Record;

void from_json(const Json& j, ItemCategoryCard& v) {
    JsonRead::Object(j, "ItemCategoryCard");
    Field(j, "nameTxt", v.nameTxt, Record<ItemText>);
    Field(j, "itemLogo", v.itemLogo, Record<ItemLogo>);
    Field(j, "packageName", v.packageName);
    Field(j, "webUrl", v.webUrl);
    Field(j, "topGames", v.topGames);
}

void from_json(const Json& j, MoreGameCategoryData& v) {
    JsonRead::Object(j, "MoreGameCategoryData");
    Field(j, "bgColor", v.bgColor, Record<BgGradient>);
    // Categories and apps have separate logo sizes; the tile picks one by its kind.
    Field(j, "logoCategorySize", v.logoCategorySize);
    Field(j, "logoSize", v.logoSize);
    Field(j, "itemCards", v.itemCards, JsonRead::RecordList<ItemCategoryCard>);
}

void from_json(const Json& j, ItemCard& v) {
    JsonRead::Object(j, "ItemCard");
    Field(j, "bgColor", v.bgColor, Record<BgGradient>);
    Field(j, "nameTxt", v.nameTxt, Record<ItemText>);
    Field(j, "descriptionTxt", v.descriptionTxt, Record<ItemText>);
    Field(j, "itemLogo", v.itemLogo, Record<ItemLogo>);
    Field(j, "itemButton", v.itemButton, Record<ItemButton>);
    Field(j, "packageName", v.packageName);
    Field(j, "webUrl", v.webUrl);
}

void from_json(const Json& j, MoreGameData& v) {
    JsonRead::Object(j, "MoreGameData");
    Field(j, "bgColor", v.bgColor, Record<BgGradient>);
    Field(j, "logoSize", v.logoSize);
    // One button size serves the whole list, while text and colours come with each card's own
    // button record.
    Field(j, "btnSize", v.btnSize);
    Field(j, "itemCards", v.itemCards, JsonRead::RecordList<ItemCard>);
}
