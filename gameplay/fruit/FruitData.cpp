/*
 * Turns the JSON text of the kind list into a FruitKinds, all or nothing. FromJson reads the
 * entries one by one, then Check judges the list as a whole; an exception while reading or a
 * complaint from Check is logged and yields null. Kinds leave here with sprite names only, so
 * ResolveSprites has to run before their pictures are used.
 */
#include "gameplay/fruit/FruitData.h"

#include <exception>
#include <set>

#include "CrossPromotion/CrossProUtils.h"
#include "gameplay/data/DataAssets.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Texture.h"

namespace {

// The tests go from array to length to string, because list[i] may be touched only once the first
// two hold.
engine::Color ReadColor(const JsonRead::Json& list, size_t i) {
    if (!list.is_array() || i >= list.size() || !list[i].is_string()) JsonRead::Fail("gradient", "two \"#RRGGBB\" colours");
    return CrossProUtils::ColorHexToRGB(list[i].get<std::string>(), engine::Color::white());
}

std::shared_ptr<FruitData> ReadKind(const JsonRead::Json& j) {
    JsonRead::Object(j, "kind");
    auto kind = std::make_shared<FruitData>();
    JsonRead::Field(j, "tag", kind->tag);
    JsonRead::Field(j, "sprite", kind->spriteName);
    JsonRead::Field(j, "halfSprite", kind->halfSpriteName);
    // The weight is optional: without the key the kind keeps its default of 10.
    if (auto it = j.find("probability"); it != j.end()) {
        if (!it->is_number()) JsonRead::Fail("probability", "a number");
        kind->probability = it->get<double>();
    }
    // A missing gradient becomes an empty array, so ReadColor refuses it just as it refuses a list
    // that is too short.
    const JsonRead::Json gradient = j.value("gradient", JsonRead::Json::array());
    kind->gradient = {ReadColor(gradient, 0), ReadColor(gradient, 1)};
    return kind;
}

}  // namespace

std::string FruitKinds::Check(const std::vector<std::shared_ptr<FruitData>>& kinds) {
    const int count = static_cast<int>(kinds.size());
    if (count < kMaxTargets + 2) return "it needs at least " + std::to_string(kMaxTargets + 2) + " kinds";
    if (count > kMaxKinds) return "it holds more than " + std::to_string(kMaxKinds) + " kinds";
    std::set<std::string> tags;
    for (const auto& kind : kinds) {
        if (!kind || kind->tag.empty()) return "a kind has no tag";
        if (!tags.insert(kind->tag).second) return "the tag \"" + kind->tag + "\" stands twice";
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(kind->probability >= FruitData::kMinProbability && kind->probability <= FruitData::kMaxProbability))
            return "the weight of \"" + kind->tag + "\" lies outside 1..90";
    }
    // The minimum count tested above keeps size() - 2 from wrapping below zero.
    if (kinds[kinds.size() - 2]->tag != FruitData::kAppleTag || kinds.back()->tag != FruitData::kBombTag)
        return "\"Apple\" and \"Bomb\" must be the last two kinds";
    return {};
}

std::shared_ptr<FruitKinds> FruitKinds::FromJson(std::string_view text) {
    const auto doc = data_assets::Document(text, "kinds");
    if (!doc) return nullptr;
    auto asset = std::make_shared<FruitKinds>();
    try {
        const auto& list = (*doc)["kinds"];
        if (list.size() > static_cast<size_t>(kMaxKinds)) JsonRead::Fail("kinds", "at most 32 kinds");
        for (const auto& entry : list) asset->kinds.push_back(ReadKind(entry));
    } catch (const std::exception& e) {
        engine::Log::Warningf("[FruitData] The kind list was refused: {}", e.what());
        return nullptr;
    }
    if (const std::string why = Check(asset->kinds); !why.empty()) {
        engine::Log::Warningf("[FruitData] The kind list was refused: {}.", why);
        return nullptr;
    }
    return asset;
}

std::shared_ptr<const FruitKinds> FruitKinds::Instance() { return data_assets::Shipped<FruitKinds>(kAssetName); }

// Const covers the vector, not the kinds its pointers share, so this also works on the const list
// from Instance(), and every holder of a kind sees its sprites.
void FruitKinds::ResolveSprites() const {
    for (auto& kind : kinds) {
        kind->sprite = engine::SpriteRegistry::Get(kind->spriteName);
        kind->halfSprite = engine::SpriteRegistry::Get(kind->halfSpriteName);
    }
}
