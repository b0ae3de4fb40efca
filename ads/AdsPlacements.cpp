/*
 * Turns a network's placement asset into typed slot rows, and those into a lookup from slot to
 * unit id. Load fetches the JSON text and parses it, which runs the from_json functions for the
 * list and then for each row. An exception thrown there is caught in Load, so one bad row empties
 * the whole asset instead of being skipped. UnitTable is a later step over rows that are already
 * parsed.
 */
#include "ads/AdsPlacements.h"

#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using JsonRead::Field;
using JsonRead::Json;

void Ads_Sdk::from_json(const Json& j, KeyValue& v) {
    JsonRead::Object(j, "KeyValue");
    if (auto it = j.find("key"); it != j.end() && !it->is_null()) {
        const int n = JsonRead::Int32(*it, "key");
        if (!IsAdTypeEnum(n)) JsonRead::Fail("key", "an ad slot number");
        v.key = static_cast<AdTypeEnum>(n);
    }
    Field(j, "androidId", v.androidId);
    Field(j, "iosId", v.iosId);
}

void Ads_Sdk::to_json(Json& j, const KeyValue& v) {
    j = Json{{"key", static_cast<int>(v.key)}, {"androidId", v.androidId}, {"iosId", v.iosId}};
}

void from_json(const Json& j, AdsPlacements& v) {
    JsonRead::Object(j, "AdsPlacements");
    if (auto it = j.find("adsIds"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) JsonRead::Fail("adsIds", "a list of slot rows");
        v.adsIds = it->get<std::vector<Ads_Sdk::KeyValue>>();
    }
}

void to_json(Json& j, const AdsPlacements& v) { j = Json{{"adsIds", v.adsIds}}; }

std::map<AdTypeEnum, std::string> AdsPlacements::UnitTable(std::string_view owner) const {
    std::map<AdTypeEnum, std::string> table;
    std::set<AdTypeEnum> reported;
    for (const auto& row : adsIds) {
        // emplace leaves an existing entry alone and reports false. With three rows for one slot,
        // the first is stored, the second logs the warning, and the third is silent because the
        // slot is already in reported.
        if (table.emplace(row.key, row.androidId).second) continue;
        if (reported.insert(row.key).second)
            engine::Log::Warningf("[Ads] {} placements repeat slot {}; the first row is used.", owner,
                                  AdTypeEnumName(row.key));
    }
    return table;
}

AdsPlacements AdsPlacements::Load(std::string_view name) {
    const auto text = engine::Resources::LoadData(name);
    if (!text) {
        engine::Log::Warningf("[Ads] No placement asset {}; that network has no unit ids.", name);
        return {};
    }
    try {
        return Json::parse(*text).get<AdsPlacements>();
    } catch (const std::exception& e) {
        engine::Log::Warningf("[Ads] Placement asset {} is malformed ({}); that network has no unit ids.", name, e.what());
        return {};
    }
}
