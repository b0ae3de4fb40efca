/*
 * Brings the translation table in and keeps one lookup filled for the current language. Startup is
 * a chain: Awake parses the table on a worker, OnTableParsed runs on the main thread and starts a
 * second worker, and OnLanguagesListed then applies the start language. Worker bodies touch no
 * member; they post their results back to the main thread, where the members are changed. Each
 * change of language saves the choice, rebuilds the lookup and refreshes the labels one frame
 * later.
 */
#include "core/localization/LocalizationManager.h"

#include <algorithm>
#include <exception>

#include "core/Contract.h"
#include "core/timing/Delay.h"
#include "core/localization/TextPro.h"
#include "platform/engine/Device.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"

// No language has the value -1, so it can stand for "never chosen".
int LocalizationManager::LoadLanguage() { return engine::PlayerPrefs::GetInt(LanguageKey, -1); }

void LocalizationManager::set_LoadLanguage(int value) { engine::PlayerPrefs::SetInt(LanguageKey, value); }

template <typename F>
void LocalizationManager::RunOnWorker(F work) {
    // JoinWorkers swaps out this same list, so both take the mutex.
    std::lock_guard lock(_workersMutex);
    _workers.emplace_back(std::move(work));
}

void LocalizationManager::Awake() {
    Singleton<LocalizationManager>::Awake();
    if (removingSelf()) return;
    std::optional<std::string> text = engine::Resources::LoadText(kTableResource);
    if (!text) {
        engine::Log::Warning("[LocalizationManager] No JSON found at Resources/LocalizationFile");
        // A missing table goes on as empty text, which parses to an empty table. The rest of the
        // chain still runs and a language is still applied.
        text.emplace();
    }
    engine::Dispatcher* mainThread = &engine::MainThread();
    engine::Ref<LocalizationManager> self(this);
    RunOnWorker([mainThread, self, text = std::move(*text)]() mutable {
        // The shared pointer lets the posted callback copy a pointer instead of the whole table.
        auto table = std::make_shared<AllAppTexts>(LocalizationTable::Parse(text));
        mainThread->Post([self, table] {
            if (self) self->OnTableParsed(std::move(*table));
        });
    });
}

void LocalizationManager::OnDestroy() {
    // Destroying a std::thread that is still joinable ends the program, so the workers are joined
    // before teardown goes on.
    JoinWorkers();
    Singleton<LocalizationManager>::OnDestroy();
}

void LocalizationManager::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_workersMutex);
        // The list is taken under the lock but joined outside it, so a slow worker does not hold
        // up RunOnWorker. A second call finds the list empty and returns at once.
        workers.swap(_workers);
    }
    for (std::thread& worker : workers) {
        if (worker.joinable()) worker.join();
    }
}

void LocalizationManager::OnTableParsed(AllAppTexts table) {
    _allAppTexts = std::move(table);
    // A language chosen before the table arrived has an empty lookup; choosing it again later
    // changes nothing, so it is filled now.
    if (isReady()) {
        FillTranslation();
        RefreshAllLabels();
    }
    std::optional<std::string> asset = engine::Resources::LoadData(kDataAsset);
    if (asset) _localizationData = LocalizationTable::ParseData(*asset);
    // ApplyStartLanguage reads the default language from this data without testing it, so it has
    // to be present before the chain continues.
    TV_FAIL_IF(!_localizationData,
               "Localization is not configured properly. Go to Tools->hLocalization->Localization for setup");
    engine::Dispatcher* mainThread = &engine::MainThread();
    engine::Ref<LocalizationManager> self(this);
    RunOnWorker([mainThread, self] {
        auto languages = std::make_shared<std::vector<SupportedLanguages>>(kAllSupportedLanguages.begin(),
                                                                           kAllSupportedLanguages.end());
        mainThread->Post([self, languages] {
            if (self) self->OnLanguagesListed(std::move(*languages));
        });
    });
}

void LocalizationManager::OnLanguagesListed(std::vector<SupportedLanguages> languages) {
    _supportedLanguages = std::move(languages);
    ApplyStartLanguage();
}

void LocalizationManager::ApplyStartLanguage() {
    const SupportedLanguages fallback = GetDeviceLanguage(_localizationData->defaultLanguage);
    // A language chosen while the table was still loading has already been saved, so reading the
    // stored value here keeps that choice.
    const int stored = LoadLanguage();
    if (stored == -1) {
        SetCurrentLanguage(fallback);
        return;
    }
    std::optional<SupportedLanguages> language = LanguageFromInt(stored);
    if (!language) {
        // A stored value the table does not carry (an older build, a hand-edited file).
        engine::Log::Warningf("[LocalizationManager] Stored language {} is not supported; using {}", stored,
                              LanguageName(fallback));
        language = fallback;
    }
    // Applying a language also saves it, so a fallback replaces the unusable stored number.
    SetCurrentLanguage(*language);
}

SupportedLanguages LocalizationManager::GetDeviceLanguage(SupportedLanguages defaultLanguage) {
    std::optional<SupportedLanguages> device =
        LanguageFromInt(static_cast<int>(engine::Device::SystemLanguageValue()));
    return device.value_or(defaultLanguage);
}

std::string LocalizationManager::GetText(WordIDs wordID) const {
    // Only an empty lookup warns. Once it is filled, an unknown id and a word without a
    // translation both give an empty string silently.
    if (_translation.empty()) {
        engine::Log::Warning(std::string(WordIdName(wordID)) +
                             " not found. Check your spelling or add it inside Settings Window");
        return {};
    }
    auto it = _translation.find(ToInt(wordID));
    return it == _translation.end() ? std::string() : it->second;
}

void LocalizationManager::SetCurrentLanguage(SupportedLanguages language) {
    // The initial zero value differs from every supported language, so the first real choice gets
    // past this test.
    if (language == _currentLanguage) return;
    try {
        // Set before FillTranslation, which reads it to pick each word's text.
        _currentLanguage = language;
        engine::Log::Infof("[LocalizationManager] SetCurrentLanguage: {}]", LanguageName(language));
        set_LoadLanguage(ToInt(language));
        FillTranslation();
        RefreshAllLabels();
    } catch (const std::exception& e) {
        ContractBroken(fmt::format("[LocalizationManager] SetCurrentLanguage failed: {}", e.what()));
    }
}

void LocalizationManager::FillTranslation() {
    _translation.clear();
    for (const TranslatedWord& word : _allAppTexts.allText) {
        auto it = word.Translations.find(_currentLanguage);
        // When two entries share an enumID the later one wins, even if it has no text in this
        // language.
        _translation[word.enumID] = it == word.Translations.end() ? std::string() : it->second;
    }
}

void LocalizationManager::RefreshAllLabels() {
    std::vector<engine::Ref<TextPro>> labels;
    for (TextPro* label : engine::FindObjectsOfType<TextPro>(true)) labels.emplace_back(label);
    // The labels are collected now but refreshed a frame later, so each reference is tested again
    // before use.
    Delay::Create(this).WaitFrames(1, [labels] {
        for (const auto& label : labels) {
            if (label) label->Refresh();
        }
    });
}

void LocalizationManager::StepLanguage(int direction) {
    if (_supportedLanguages.empty()) return;
    auto it = std::find(_supportedLanguages.begin(), _supportedLanguages.end(), _currentLanguage);
    const auto count = static_cast<int>(_supportedLanguages.size());
    const int at = it == _supportedLanguages.end() ? 0 : static_cast<int>(it - _supportedLanguages.begin());
    // Adding count before the second remainder keeps a backward step in range: with 11 languages,
    // from index 0 by -1, (-1 + 11) % 11 is 10, the last one. The count is a signed int for the
    // same reason. A current language not in the list is treated as index 0.
    SetCurrentLanguage(_supportedLanguages[static_cast<size_t>(((at + direction) % count + count) % count)]);
}

void LocalizationManager::NextLanguage() { StepLanguage(1); }

void LocalizationManager::PreviousLanguage() { StepLanguage(-1); }
