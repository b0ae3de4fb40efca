// The translation table and the localization data asset, and the placeholder filling of
// texts that come from them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/Language.h"
#include "core/localization/LocalizationTable.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only, so logging is silenced once for the
    // whole process.
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The table is kept because its translations are formatted below; the data asset's result is
    // dropped, so that call only has to survive.
    AllAppTexts table = LocalizationTable::Parse(text);
    LocalizationTable::ParseData(text);

    // Every text gets the same three values, whether it holds no placeholders, fewer than three or
    // more.
    const std::vector<std::string> numbers{"1", "22", "3.5"};
    Language::SafeFormatWithNumbers(Language::NumberTokensToPlaceholders(text), numbers);
    for (const TranslatedWord& word : table.allText) {
        for (const auto& [language, translation] : word.Translations) {
            Language::SafeFormatWithNumbers(Language::NumberTokensToPlaceholders(translation), numbers);
        }
    }
    return 0;
}
