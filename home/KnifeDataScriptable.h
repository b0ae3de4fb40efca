#pragma once
// The knife catalogue asset: seven categories by id, in the order that gives each its index
// (three apple categories, ad knives, boss knives, challenge knives, arrows). Read from the
// data asset "KnifeDataScriptable"; a catalogue that does not read is replaced by a built-in
// one holding only the default knife, so a run always has a knife to throw.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/containers/SerializableDictionary.h"
#include "home/KnifeItem.h"

class KnifeDataScriptable {
public:
    static constexpr const char* kAssetName = "KnifeDataScriptable";
    static constexpr int kCategoryCount = 7;
    static constexpr size_t kMaxKnivesPerCategory = 64;
    static constexpr const char* kDefaultCategory = "Daggers";
    static constexpr const char* kDefaultKnife = "Seramasax";
    // Category indices with a rule of their own.
    static constexpr int kLastAppleCategory = 2;
    static constexpr int kWatchAdCategory = 3;
    static constexpr int kBossCategory = 4;
    static constexpr int kChallengeCategory = 5;
    static constexpr int kArrowCategory = 6;

    SerializableDictionary<std::string, std::shared_ptr<KnifeCategory>> categories;

    // The shipped catalogue, read once; the built-in one when it does not read.
    static std::shared_ptr<const KnifeDataScriptable> Instance();
    // Null (logged) for a document that is not a catalogue of seven categories whose first
    // holds a knife. Bad knives are left out one by one.
    static std::shared_ptr<KnifeDataScriptable> FromJson(std::string_view text);
    static std::shared_ptr<KnifeDataScriptable> BuiltIn();
    // A copy whose categories are its own, for a service that resolves and keeps them.
    std::shared_ptr<KnifeDataScriptable> Copy() const;

    // Looks up every knife's picture and template by name; a missing one falls back to the
    // generic knife (logged once per asset).
    void ResolveAssets();

    // "Daggers/Seramasax".
    static std::string KnifeName(std::string_view categoryId, std::string_view knifeId);
};
