/*
 * Turns the promotion JSON into records, one from_json overload per type. Reading starts at AdData
 * and goes down from there: RecordList calls get for each AdItem, which reaches the AdItem
 * overload, and Record does the same for AdViewData, ItemLogo, ItemButton and BgGradient. A
 * failure at any depth ends the whole parse, so a text yields a complete AdData or none. ItemText
 * is not part of that tree.
 */
#include "CrossPromotion/CrossProRecords.h"

using JsonRead::Field;
using JsonRead::Json;

void from_json(const Json& j, BgGradient& v) {
    JsonRead::Object(j, "BgGradient");
    // Any length up to kMaxRecords is accepted here; BgGradient::At covers a list with fewer than
    // two colours.
    Field(j, "color", v.color, JsonRead::StringList);
    Field(j, "angle", v.angle);
    Field(j, "offset", v.offset);
}

void from_json(const Json& j, ItemText& v) {
    JsonRead::Object(j, "ItemText");
    Field(j, "title", v.title);
    Field(j, "textSize", v.textSize);
    Field(j, "textColor", v.textColor);
}

void from_json(const Json& j, ItemLogo& v) {
    JsonRead::Object(j, "ItemLogo");
    Field(j, "logoName", v.logoName);
    Field(j, "logoUrl", v.logoUrl);
}

void from_json(const Json& j, ItemButton& v) {
    JsonRead::Object(j, "ItemButton");
    Field(j, "btnText", v.btnText);
    Field(j, "btnTextSize", v.btnTextSize);
    Field(j, "btnTextColor", v.btnTextColor);
    Field(j, "btnBgColor", v.btnBgColor, JsonRead::Record<BgGradient>);
}

void from_json(const Json& j, AdViewData& v) {
    JsonRead::Object(j, "AdViewData");
    Field(j, "videoName", v.videoName);
    Field(j, "videoUrl", v.videoUrl);
    Field(j, "bgColor", v.bgColor, JsonRead::Record<BgGradient>);
    Field(j, "cardBgColor", v.cardBgColor, JsonRead::Record<BgGradient>);
    Field(j, "itemLogo", v.itemLogo, JsonRead::Record<ItemLogo>);
    Field(j, "nameTextSize", v.nameTextSize);
    Field(j, "nameTextColor", v.nameTextColor);
    Field(j, "installBtn", v.installBtn, JsonRead::Record<ItemButton>);
}

void from_json(const Json& j, AdItem& v) {
    JsonRead::Object(j, "AdItem");
    Field(j, "name", v.name);
    Field(j, "packageName", v.packageName);
    Field(j, "bigAdItems", v.bigAdItems, JsonRead::Record<AdViewData>);
    Field(j, "smallAdItems", v.smallAdItems, JsonRead::Record<AdViewData>);
}

void from_json(const Json& j, AdData& v) {
    JsonRead::Object(j, "AdData");
    Field(j, "adItems", v.adItems, JsonRead::RecordList<AdItem>);
}
