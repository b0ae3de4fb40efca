/*
 * Reads the knife catalogue from JSON and hands out one shared instance. FromJson refuses the
 * whole catalogue when its frame or a category is wrong, while ReadCategory leaves out just the
 * single knife that fails. Instance falls back to BuiltIn, so its callers never get null. The
 * shared catalogue is const; Copy gives one that may be changed, on which ResolveAssets can turn
 * the sprite and template names into assets.
 */
#include "home/KnifeDataScriptable.h"

#include <exception>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/Contract.h"
#include "core/JsonRead.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/render/Texture.h"

namespace {

using JsonRead::Json;

constexpr const char* kTag = "[KnifeDataScriptable]";
constexpr const char* kGenericSprite = "knife/default";
constexpr const char* kGenericTemplate = "Knife";
constexpr int kMaxCount = 1000000;

UnlockType ReadType(const Json& j) {
    const int value = JsonRead::Int32(j, "type");
    // The number is checked before the cast. Owned is taken as the highest type, so a type added
    // after it would be refused until this bound moves.
    if (value < 0 || value > static_cast<int>(UnlockType::Owned)) JsonRead::Fail("type", "0 to 4");
    return static_cast<UnlockType>(value);
}

UnlockCondition ReadCondition(const Json& j) {
    JsonRead::Object(j, "condition");
    UnlockCondition c;
    JsonRead::Field(j, "type", c.type, [](const Json& v, const char*) { return ReadType(v); });
    JsonRead::Field(j, "count", c.count);
    // The message spells the limit out, so it has to change together with kMaxCount.
    if (c.count < 0 || c.count > kMaxCount) JsonRead::Fail("count", "0 to 1000000");
    JsonRead::Field(j, "refId", c.refId);
    JsonRead::Field(j, "refName", c.refName);
    return c;
}

KnifeItem ReadKnife(const Json& j, const std::string& categoryId) {
    JsonRead::Object(j, "knife");
    KnifeItem item;
    item.knifeId = JsonRead::String(j.value("knifeId", Json()), "knifeId");
    // The slash joins category and knife in the full name. With slashes inside ids, "a/b" with "c"
    // and "a" with "b/c" would both become "a/b/c".
    if (item.knifeId.empty() || item.knifeId.find('/') != std::string::npos)
        JsonRead::Fail("knifeId", "a name without a slash");
    const std::string name = KnifeDataScriptable::KnifeName(categoryId, item.knifeId);
    // These names are the defaults, which the "sprite" and "prefab" fields below can replace:
    // knife "k1" of "Boss" starts with "knife/Boss/k1" and "Knife/Boss/k1".
    item.spriteName = "knife/" + name;
    item.prefabName = "Knife/" + name;
    JsonRead::Field(j, "sprite", item.spriteName);
    JsonRead::Field(j, "prefab", item.prefabName);
    if (auto it = j.find("condition"); it != j.end() && !it->is_null()) item.condition = ReadCondition(*it);
    return item;
}

std::shared_ptr<KnifeCategory> ReadCategory(const Json& j, const std::string& categoryId) {
    JsonRead::Object(j, "category");
    auto category = std::make_shared<KnifeCategory>();
    JsonRead::Field(j, "categoryName", category->categoryName);
    // A category without "items" counts as an empty list and is accepted; a value that is not a
    // list throws and so refuses the whole catalogue.
    const Json items = j.value("items", Json::array());
    if (!items.is_array()) JsonRead::Fail("items", "a list");
    if (items.size() > KnifeDataScriptable::kMaxKnivesPerCategory)
        engine::Log::Warningf("{} Category \"{}\" lists {} knives; only the first {} are kept.", kTag, categoryId,
                              items.size(), KnifeDataScriptable::kMaxKnivesPerCategory);
    std::set<std::string> seen;
    for (const auto& entry : items) {
        // Counts the knives kept, not the entries read, so a left-out entry does not use up a
        // place.
        if (category->items.size() >= KnifeDataScriptable::kMaxKnivesPerCategory) break;
        try {
            KnifeItem item = ReadKnife(entry, categoryId);
            // The id is noted only after the knife was read in full, so a broken entry does not
            // block a later good one with the same id.
            if (!seen.insert(item.knifeId).second) {
                engine::Log::Warningf("{} Knife \"{}/{}\" repeats; the later one is left out.", kTag, categoryId,
                                      item.knifeId);
                continue;
            }
            category->items.push_back(std::move(item));
        } catch (const std::exception& e) {
            engine::Log::Warningf("{} A knife of \"{}\" was left out: {}", kTag, categoryId, e.what());
        }
    }
    return category;
}

std::shared_ptr<KnifeDataScriptable> Refuse(const std::string& why) {
    engine::Log::Warningf("{} The catalogue was refused: {}", kTag, why);
    return nullptr;
}

}  // namespace

std::string KnifeDataScriptable::KnifeName(std::string_view categoryId, std::string_view knifeId) {
    return fmt::format("{}/{}", categoryId, knifeId);
}

std::shared_ptr<KnifeDataScriptable> KnifeDataScriptable::FromJson(std::string_view text) {
    const Json doc = engine::JsonInput::Parse<Json>(text, kAssetName);
    if (doc.is_discarded() || !doc.is_object()) return Refuse("not a JSON object");
    const auto it = doc.find("categories");
    if (it == doc.end() || !it->is_object()) return Refuse("no \"categories\" dictionary");
    // The dictionary is stored as two parallel lists in which values[i] belongs to keys[i], hence
    // the check for equal length.
    const Json keys = it->value("keys", Json());
    const Json values = it->value("values", Json());
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
        return Refuse("\"keys\" and \"values\" must be lists of the same length");
    if (keys.size() != kCategoryCount) return Refuse(fmt::format("{} categories instead of {}", keys.size(), kCategoryCount));
    auto asset = std::make_shared<KnifeDataScriptable>();
    // Unlike the try around a single knife, this one covers the category ids and the categories
    // themselves, so an error here costs the whole catalogue.
    try {
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string id = JsonRead::String(keys[i], "category id");
            if (id.empty() || id.find('/') != std::string::npos) JsonRead::Fail("category id", "a name without a slash");
            asset->categories.keys.push_back(id);
            asset->categories.values.push_back(ReadCategory(values[i], id));
        }
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    // The loop fills the two lists directly, so this call has to follow it before the categories
    // are used as a dictionary.
    if (!asset->categories.UpdateDictionary()) return Refuse("a category id repeats");
    if (asset->categories.begin()->second->items.empty()) return Refuse("the first category holds no knife");
    return asset;
}

std::shared_ptr<KnifeDataScriptable> KnifeDataScriptable::BuiltIn() {
    static constexpr const char* kIds[kCategoryCount] = {kDefaultCategory, "Knives", "Special", "Video",
                                                         "Boss",           "Challenge", "Arrows"};
    // Sets up the full set of categories, but only the default one gets a knife, and that knife is
    // already owned.
    auto asset = std::make_shared<KnifeDataScriptable>();
    for (const char* id : kIds) {
        auto category = std::make_shared<KnifeCategory>();
        category->categoryName = id;
        asset->categories.Add(id, category);
    }
    KnifeItem knife;
    knife.knifeId = kDefaultKnife;
    knife.spriteName = kGenericSprite;
    knife.prefabName = kGenericTemplate;
    knife.condition.type = UnlockType::Owned;
    (*asset->categories.Find(kDefaultCategory))->items.push_back(std::move(knife));
    return asset;
}

std::shared_ptr<const KnifeDataScriptable> KnifeDataScriptable::Instance() {
    static std::shared_ptr<const KnifeDataScriptable> instance;
    // The fallback is kept here too, so a catalogue that could not be read is not tried again.
    if (instance) return instance;
    const auto text = engine::Resources::LoadData(kAssetName);
    instance = text ? FromJson(*text) : nullptr;
    if (!instance) {
        ContractBroken(fmt::format("{} The shipped catalogue could not be read; only the default knife is offered.", kTag));
        instance = BuiltIn();
    }
    return instance;
}

std::shared_ptr<KnifeDataScriptable> KnifeDataScriptable::Copy() const {
    auto copy = std::make_shared<KnifeDataScriptable>();
    // Each category is copied into a new object, so changing the copy's categories leaves the
    // shared ones alone. A null category becomes an empty one, which ResolveAssets relies on, as
    // it uses the pointer unchecked.
    for (const auto& [id, category] : categories)
        copy->categories.Add(id, std::make_shared<KnifeCategory>(category ? *category : KnifeCategory{}));
    return copy;
}

void KnifeDataScriptable::ResolveAssets() {
    for (auto& [id, category] : categories) {
        for (KnifeItem& item : category->items) {
            if (engine::SpriteRegistry::Has(item.spriteName)) {
                item.sprite = engine::SpriteRegistry::Get(item.spriteName);
            } else {
                engine::Log::Warningf("{} No picture \"{}\"; the generic knife stands in.", kTag, item.spriteName);
                // If the generic picture is not registered either, the sprite stays null.
                item.sprite = engine::SpriteRegistry::Has(kGenericSprite) ? engine::SpriteRegistry::Get(kGenericSprite)
                                                                          : nullptr;
            }
            // One arm is a temporary, so the result is a new string that the reference keeps
            // alive, not an alias of prefabName. The item keeps the name it asked for, and the
            // comparison below tells whether the generic template was taken.
            const std::string& templ = engine::Prefab::Has(item.prefabName) ? item.prefabName : std::string(kGenericTemplate);
            if (templ != item.prefabName)
                engine::Log::Warningf("{} No template \"{}\"; the generic knife stands in.", kTag, item.prefabName);
            // The generic template may itself be unregistered; the item then gets an empty prefab.
            item.prefab = engine::Prefab::Has(templ) ? engine::Prefab::Get(templ) : engine::Prefab();
        }
    }
}
