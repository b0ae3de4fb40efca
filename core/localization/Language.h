#pragma once
// The facade code uses for texts: the current language's text of a WordIDs id, with the
// number placeholders filled.
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LanguageNames.h"
#include "core/localization/WordIDs.h"

class Language {
public:
    Language() = delete;

    static std::string GetText(WordIDs wordID);
    // Each "{number}", "{num}", "{n}" or "%d" (any case) becomes "{0}", "{1}", ... from left to
    // right, then the placeholders are filled from numbers. No numbers: the plain text.
    static std::string GetText(WordIDs wordID, const std::vector<std::string>& numbers);
    // Fills "{i}" (with optional ",alignment" and ":format") from numbers. The numbers are
    // inserted exactly as given: they are never read back as numbers and re-written in the
    // player's culture. A malformed template falls back to replacing each "{i}" by the i-th
    // number. An empty template or no numbers gives the template unchanged.
    static std::string SafeFormatWithNumbers(std::string_view format, const std::vector<std::string>& numbers);
    // The number tokens of a text turned into indexed placeholders.
    static std::string NumberTokensToPlaceholders(std::string_view text);

    static void SetCurrentLanguage(SupportedLanguages language);
    static SupportedLanguages CurrentLanguage();
};
