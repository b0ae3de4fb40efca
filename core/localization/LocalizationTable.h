#pragma once
// The translation table as the file "LocalizationFile" holds it, and the localization data
// asset. Parsing never throws: what cannot be read is left out and logged.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LanguageNames.h"

struct TranslatedWord {
    bool folded = false;  // an editing aid
    std::string ID;       // the id's name, for people editing the file
    int enumID = -1;      // the WordIDs value
    // By language; languages the game does not know are left out.
    std::map<SupportedLanguages, std::string> Translations;
};

struct AllAppTexts {
    std::vector<TranslatedWord> allText;
    bool empty() const { return allText.empty(); }
};

struct LocalizationData {
    SupportedLanguages defaultLanguage = SupportedLanguages::English;
    int currentLanguage = 0;  // not used
};

namespace LocalizationTable {

// A blank text gives an empty table; a text that is not JSON logs
// "[LocalizationManager] Failed to parse JSON: ..." and gives an empty table. Entries
// without a whole-number enumID are skipped with a warning.
AllAppTexts Parse(std::string_view text);

// The data asset: {"defaultLanguage": "English" or 10, "currentLanguage": 0}. None when the
// text is not a JSON object; an unknown default language reads as English (logged).
std::optional<LocalizationData> ParseData(std::string_view text);

}  // namespace LocalizationTable
