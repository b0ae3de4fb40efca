#pragma once
// The unit ids of one ad network, one row per slot (data asset). Adapters copy the rows into
// their own slot-to-unit-id table when they are built; a repeated slot keeps its first row.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdEnums.h"
#include "core/JsonRead.h"

namespace Ads_Sdk {

struct KeyValue {
    AdTypeEnum key = AdTypeEnum::None;
    std::string androidId;
    std::string iosId;  // never read
};

void from_json(const JsonRead::Json& j, KeyValue& v);
void to_json(JsonRead::Json& j, const KeyValue& v);

}  // namespace Ads_Sdk

class AdsPlacements {
public:
    std::vector<Ads_Sdk::KeyValue> adsIds;

    // The slot-to-unit-id table; repeated slots are reported once each (by `owner`) and keep their first row.
    std::map<AdTypeEnum, std::string> UnitTable(std::string_view owner) const;
    // The asset assets/data/<name>.json; an empty asset (and a log line) when it is missing or malformed.
    static AdsPlacements Load(std::string_view name);
};

void from_json(const JsonRead::Json& j, AdsPlacements& v);
void to_json(JsonRead::Json& j, const AdsPlacements& v);
