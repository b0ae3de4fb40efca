#include "core/localization/TextPro.h"

#include "core/localization/Language.h"
#include "core/localization/LanguageNames.h"
#include "core/localization/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

void TextPro::SetWordID(WordIDs id) {
    wordID = id;
    _numbers.clear();
    isWithNumber = false;
    Refresh();
}

void TextPro::SetWordID(WordIDs id, std::vector<std::string> numbers) {
    wordID = id;
    _numbers = std::move(numbers);
    isWithNumber = true;
    Refresh();
}

void TextPro::ClearNumbers() {
    _numbers.clear();
    isWithNumber = false;
    Refresh();
}

engine::Text* TextPro::label() {
    if (!_tmp) _tmp = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    return _tmp.get();
}

void TextPro::Refresh() {
    engine::Text* text = label();
    if (!text) return;
    // Until the table and the language are in there is nothing to show; choosing the
    // language refreshes every label.
    LocalizationManager* words = LocalizationManager::Instance();
    if (!words || !words->isReady()) return;
    text->set_text(isWithNumber ? Language::GetText(wordID, _numbers) : Language::GetText(wordID));
    // Lets the label pick the face of the language (Japanese and Korean share characters).
    text->set_languageHint(std::string(LanguageName(Language::CurrentLanguage())));
}

void TextPro::OnEnable() {
    if (_refreshedOnce) return;
    _refreshedOnce = true;
    Refresh();
}
