/*
 * Reads the translation table and the localization data asset from JSON text into plain structs.
 * Parse builds the table entry by entry through ReadWord, so one bad entry costs only itself,
 * while a root of the wrong shape gives an empty table. ParseData is stricter about its root and
 * returns nothing unless it is an object. Both take numbers through WholeNumber and match language
 * names exactly.
 */
#include "core/localization/LocalizationTable.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::json;

// Accepts only JSON integers that fit in 32 bits; 3.0 is a floating-point value to the parser and
// is refused.
std::optional<int> WholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        // Tested before the signed read, where a huge unsigned value would wrap:
        // 18446744073709551615 would come out as -1.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        const auto v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<TranslatedWord> ReadWord(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto id = entry.find("enumID");
    if (id == entry.end()) return std::nullopt;
    std::optional<int> enumID = WholeNumber(*id);
    if (!enumID) return std::nullopt;

    TranslatedWord word;
    word.enumID = *enumID;
    if (auto f = entry.find("folded"); f != entry.end() && f->is_boolean()) word.folded = f->get<bool>();
    if (auto n = entry.find("ID"); n != entry.end() && n->is_string()) word.ID = n->get<std::string>();
    auto translations = entry.find("Translations");
    // Only the id is required; a word without translations is kept and shows as empty text.
    if (translations == entry.end() || !translations->is_object()) return word;
    for (const auto& [name, text] : translations->items()) {
        std::optional<SupportedLanguages> language = LanguageFromName(name);
        // An unknown language or a non-string text drops that one pair, not the word.
        if (!language || !text.is_string()) continue;
        word.Translations[*language] = text.get<std::string>();
    }
    return word;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

namespace LocalizationTable {

AllAppTexts Parse(std::string_view text) {
    AllAppTexts table;
    // Blank input returns early because the JSON parser would reject it and log a failure.
    if (IsBlank(text)) return table;
    Json root;
    if (!engine::JsonInput::WithinDepth(text)) {
        engine::JsonInput::ReportTooDeep("The localization table");
        return table;
    }
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        engine::Log::Warningf("[LocalizationManager] Failed to parse JSON: {}", e.what());
        return table;
    }
    if (!root.is_object()) return table;
    auto all = root.find("allText");
    if (all == root.end() || !all->is_array()) return table;
    int skipped = 0;
    for (const Json& entry : *all) {
        if (std::optional<TranslatedWord> word = ReadWord(entry)) {
            table.allText.push_back(std::move(*word));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) engine::Log::Warningf("[LocalizationManager] Skipped {} entries without a text id", skipped);
    return table;
}

std::optional<LocalizationData> ParseData(std::string_view text) {
    Json root = engine::JsonInput::Parse<Json>(text, "The localization data");
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    LocalizationData data;
    if (auto current = root.find("currentLanguage"); current != root.end()) {
        data.currentLanguage = WholeNumber(*current).value_or(0);
    }
    auto language = root.find("defaultLanguage");
    // A missing key keeps English silently; only a value that is present but unknown is logged.
    if (language == root.end()) return data;
    std::optional<SupportedLanguages> chosen;
    if (language->is_string()) chosen = LanguageFromName(language->get<std::string>());
    // A JSON value is either a string or a number, so at most one of these two reads applies:
    // "French" and 14 both give French, while 11 gives nothing.
    if (std::optional<int> value = WholeNumber(*language)) chosen = LanguageFromInt(*value);
    if (chosen) {
        data.defaultLanguage = *chosen;
    } else {
        engine::Log::Warning("[LocalizationManager] Unknown default language; English is used");
    }
    return data;
}

}  // namespace LocalizationTable
