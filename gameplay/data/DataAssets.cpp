/*
 * Holds the checks that the wave and boss readers share. Document reports unusable text by
 * returning none, Type throws on a bad difficulty, and Template returns none for an unknown name,
 * so callers need both a check and a catch.
 */
#include "gameplay/data/DataAssets.h"

#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"

namespace data_assets {

using JsonRead::Json;

std::optional<Json> Document(std::string_view text, const char* key) {
    Json doc = engine::JsonInput::Parse<Json>(text, std::string("The data asset ") + key);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) return std::nullopt;
    return doc;
}

CircleType Type(const Json& j) {
    const int value = JsonRead::Int32(j, "type");
    // The range check must come before the cast, which would turn any integer into a CircleType.
    if (value < 0 || value > 3) JsonRead::Fail("type", "0 to 3");
    return static_cast<CircleType>(value);
}

std::optional<engine::Prefab> Template(const Json& j, std::string_view asset) {
    const std::string name = JsonRead::String(j, "template");
    if (!engine::Prefab::Has(name)) {
        engine::Log::Warningf("[{}] No board template is named \"{}\"; it is left out.", asset, name);
        return std::nullopt;
    }
    return engine::Prefab::Get(name);
}

}  // namespace data_assets
