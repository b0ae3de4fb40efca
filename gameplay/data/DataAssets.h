#pragma once
// Reading helpers shared by the wave and boss data assets.
#include <memory>
#include <optional>
#include <string_view>

#include "core/Contract.h"
#include "core/JsonRead.h"
#include "gameplay/data/CircleType.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"

namespace data_assets {

// The document when the text is a JSON object holding the list `key`; none otherwise.
std::optional<JsonRead::Json> Document(std::string_view text, const char* key);
// A difficulty field: 0..3; anything else throws.
CircleType Type(const JsonRead::Json& j);
// A registered template by name; none (logged) for an unknown name.
std::optional<engine::Prefab> Template(const JsonRead::Json& j, std::string_view asset);

// The shipped asset of type T, read once on first use; none (logged) when it does not read.
template <typename T>
std::shared_ptr<const T> Shipped(const char* assetName) {
    static std::shared_ptr<const T> instance;
    if (!instance) {
        const auto text = engine::Resources::LoadData(assetName);
        instance = text ? T::FromJson(*text) : nullptr;
        if (!instance) ContractBroken(fmt::format("[{}] The asset could not be read.", assetName));
    }
    return instance;
}

}  // namespace data_assets
