#pragma once
// Owns the translation table: loads it once (parsed on a worker thread, applied on the main
// thread), chooses the language (the stored choice, else the device's language when
// supported, else the data asset's default), and refreshes every label when it changes.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/localization/LanguageNames.h"
#include "core/localization/LocalizationTable.h"
#include "core/Singleton.h"
#include "core/localization/WordIDs.h"

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static constexpr const char* LanguageKey = "SelectedLanguage";
    static constexpr const char* kTableResource = "LocalizationFile";
    static constexpr const char* kDataAsset = "LocalizationDataRuntime";

    // The stored choice; -1 when none was ever made.
    static int LoadLanguage();
    static void set_LoadLanguage(int value);

    void Awake() override;
    void OnDestroy() override;

    // Empty (with a warning) until a language is applied; empty for an id the language lacks.
    std::string GetText(WordIDs wordID) const;
    void SetCurrentLanguage(SupportedLanguages language);
    SupportedLanguages CurrentLanguage() const { return _currentLanguage; }
    static SupportedLanguages GetDeviceLanguage(SupportedLanguages defaultLanguage);
    void NextLanguage();
    void PreviousLanguage();

    // A language has been applied (the table is loaded and the choice made).
    bool isReady() const { return _currentLanguage != SupportedLanguages{}; }
    const std::vector<SupportedLanguages>& supportedLanguages() const { return _supportedLanguages; }
    const AllAppTexts& allAppTexts() const { return _allAppTexts; }
    const std::optional<LocalizationData>& localizationData() const { return _localizationData; }

    // Waits for the worker threads started so far; their results still arrive through the
    // main-thread queue. For shutdown and tests.
    void JoinWorkers();

private:
    void OnTableParsed(AllAppTexts table);
    void OnLanguagesListed(std::vector<SupportedLanguages> languages);
    void ApplyStartLanguage();
    void FillTranslation();
    void RefreshAllLabels();
    void StepLanguage(int direction);
    template <typename F>
    void RunOnWorker(F work);

    std::vector<SupportedLanguages> _supportedLanguages;
    SupportedLanguages _currentLanguage{};
    AllAppTexts _allAppTexts;
    std::optional<LocalizationData> _localizationData;
    std::unordered_map<int, std::string> _translation;

    std::mutex _workersMutex;
    std::vector<std::thread> _workers;
};
