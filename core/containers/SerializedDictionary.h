#pragma once
// A dictionary that a data asset stores as a list of key-value pairs. The list keeps
// duplicates and empty keys so an editor can show them; loading takes the first pair of each
// key and marks the later ones. Read from remote JSON it is a plain JSON object instead.
#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/JsonRead.h"
#include "core/containers/OrderedDictionary.h"

namespace Extension {

template <typename K, typename V>
class SerializedDictionary : public OrderedDictionary<K, V> {
public:
    struct SerializedKeyValuePair {
        SerializedKeyValuePair() = default;
        SerializedKeyValuePair(std::optional<K> key, V value) : Key(std::move(key)), Value(std::move(value)) {}
        explicit SerializedKeyValuePair(const std::pair<K, V>& entry) : Key(entry.first), Value(entry.second) {}

        std::optional<K> Key;  // none: a pair whose key was left empty
        V Value{};
        int index = 0;
        bool isKeyRepeated = false;  // an earlier pair has the same key
    };

    using OrderedDictionary<K, V>::OrderedDictionary;

    std::vector<SerializedKeyValuePair> serializedKvps;
    float dividerPos = 0.33f;  // editor display only

    // Brings the list in line with the dictionary, keeping the list's order.
    void OnBeforeSerialize() {
        for (const auto& entry : *this) {
            auto it = std::find_if(serializedKvps.begin(), serializedKvps.end(),
                                   [&](const SerializedKeyValuePair& p) { return p.Key && *p.Key == entry.first; });
            if (it != serializedKvps.end()) {
                it->Value = entry.second;
            } else {
                serializedKvps.emplace_back(entry);
            }
        }
        std::erase_if(serializedKvps, [this](const SerializedKeyValuePair& p) { return !p.Key || !this->ContainsKey(*p.Key); });
        for (size_t i = 0; i < serializedKvps.size(); ++i) serializedKvps[i].index = static_cast<int>(i);
    }

    // Rebuilds the dictionary from the list; the first pair of a key wins.
    void OnAfterDeserialize() {
        this->Clear();
        std::erase_if(serializedKvps, [](const SerializedKeyValuePair& p) { return !p.Key; });
        for (auto& p : serializedKvps) {
            p.isKeyRepeated = this->ContainsKey(*p.Key);
            if (!p.isKeyRepeated) this->Add(*p.Key, p.Value);
        }
    }
};

// Remote form: a JSON object of text keys; values are read strictly (whole numbers, texts).
template <typename V>
void from_json(const JsonRead::Json& j, SerializedDictionary<std::string, V>& d) {
    JsonRead::Object(j, "dictionary");
    d.Clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if constexpr (std::is_same_v<V, int>) {
            d.Set(it.key(), JsonRead::Int32(it.value(), it.key()));
        } else if constexpr (std::is_same_v<V, std::string>) {
            d.Set(it.key(), JsonRead::String(it.value(), it.key()));
        } else {
            d.Set(it.key(), it.value().template get<V>());
        }
    }
}

template <typename V>
void to_json(JsonRead::Json& j, const SerializedDictionary<std::string, V>& d) {
    j = JsonRead::Json::object();
    for (const auto& [key, value] : d) j[key] = value;
}

}  // namespace Extension
