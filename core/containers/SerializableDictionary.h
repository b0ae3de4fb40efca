#pragma once
// A dictionary that a data asset stores as two parallel lists, entry i of both forming one
// pair. Loading fails, leaving the dictionary empty, when the lists differ in length or a
// key repeats; the failure is logged for the asset loader.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/JsonRead.h"
#include "core/containers/OrderedDictionary.h"
#include "platform/engine/Log.h"

template <typename K, typename V>
class SerializableDictionary : public OrderedDictionary<K, V> {
public:
    using OrderedDictionary<K, V>::OrderedDictionary;

    std::vector<K> keys;
    std::vector<V> values;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    bool OnAfterDeserialize() { return UpdateDictionary(); }

    // Rebuilds the dictionary from the lists. False, with the reason logged, on a failure.
    bool UpdateDictionary() {
        this->Clear();
        if (keys.size() != values.size()) {
            lastError_ = fmt::format(
                "There are {} keys and {} values after deserialization. Keys and values counts should be equal",
                keys.size(), values.size());
            engine::Log::Warning(lastError_);
            return false;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!this->Add(keys[i], values[i])) {
                this->Clear();
                lastError_ = fmt::format("The key at position {} repeats an earlier key after deserialization", i);
                engine::Log::Warning(lastError_);
                return false;
            }
        }
        lastError_.clear();
        return true;
    }

    // Empty after a successful load.
    const std::string& lastError() const { return lastError_; }

private:
    std::string lastError_;
};

// Asset form: {"keys": [...], "values": [...]}.
template <typename K, typename V>
void from_json(const JsonRead::Json& j, SerializableDictionary<K, V>& d) {
    JsonRead::Object(j, "dictionary");
    d.keys = j.contains("keys") ? j.at("keys").template get<std::vector<K>>() : std::vector<K>{};
    d.values = j.contains("values") ? j.at("values").template get<std::vector<V>>() : std::vector<V>{};
    d.UpdateDictionary();
}

template <typename K, typename V>
void to_json(JsonRead::Json& j, const SerializableDictionary<K, V>& d) {
    SerializableDictionary<K, V> copy = d;
    copy.OnBeforeSerialize();
    j = JsonRead::Json{{"keys", copy.keys}, {"values", copy.values}};
}
