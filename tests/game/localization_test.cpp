/*
 * Exercises the path from a table on disk to the text on a label: placeholder filling, table
 * parsing, the choice of language and the delayed refresh of labels. The fixture writes a small
 * table and data asset to a temporary folder and points the resource path there, so a test that
 * needs other content rewrites the files before loading. Stored preferences, the device language
 * and the captured log are shared state that tests set or clear before the step they examine.
 * Tests that load twice destroy the first manager in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/sounds/SoundLibrary.h"
#include "core/localization/Language.h"
#include "core/localization/LanguageItem.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/TextPro.h"
#include "core/sound/SoundController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/engine/temp_dir.h"
#include "tests/game/LocalizationSupport.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::SystemLanguage;

TEST(NumberPlaceholders, AreFilledFromLeftToRightWithTheNumbersAsGiven) {
    struct Case {
        const char* text;
        std::vector<std::string> numbers;
        const char* expected;
    };
    // Each text passes through two steps. The first turns number tokens into indexed placeholders,
    // so "%d of %d" becomes "{0} of {1}"; the second puts in the numbers, giving "3 of 5".
    const Case cases[] = {
        {"Wave {n}", {"12"}, "Wave 12"},
        {"%d of %d", {"3", "5"}, "3 of 5"},
        {"{NUM} apples", {"40"}, "40 apples"},
        {"{number}/{Num}", {"1", "2"}, "1/2"},
        {"Level {0}", {"7"}, "Level 7"},
        {"{1} {0}", {"a", "b"}, "b a"},
        {"Get {n}", {"1.5"}, "Get 1.5"},           // never re-read as a number
        {"Get {n}", {"1,000"}, "Get 1,000"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},         // doubled braces are literal
        {"[{0,4}]", {"ab"}, "[  ab]"},               // alignment pads
        {"[{0,-4}]", {"ab"}, "[ab  ]"},
        {"{0:N0}", {"1000"}, "1000"},                // a format changes nothing for text
        {"Wave {n} {nope}", {"3"}, "Wave 3 {nope}"},  // malformed: each {i} replaced as given
        {"{0} and {1}", {"one"}, "one and {1}"},      // index out of range: the same fallback
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Language::SafeFormatWithNumbers(Language::NumberTokensToPlaceholders(c.text), c.numbers), c.expected)
            << c.text;
    }
}

// Calls the formatter without the token step. The number supplied is ignored and the text returned
// whole, so a broken translation still shows something readable.
TEST(NumberPlaceholders, AnUnbalancedBraceComesBackUnchanged) {
    EXPECT_EQ(Language::SafeFormatWithNumbers("Level {0", {"7"}), "Level {0");
    EXPECT_EQ(Language::SafeFormatWithNumbers("Level 0}", {"7"}), "Level 0}");
    EXPECT_EQ(Language::SafeFormatWithNumbers("", {"7"}), "");
}

// A private assets folder with a small table and data asset.
class LocalizationTest : public GameFixture {
protected:
    LocalizationTest() {
        // The folders have to exist first, because an ofstream does not create missing
        // directories.
        std::filesystem::create_directories(dir / "Resources");
        std::filesystem::create_directories(dir / "data");
        // OkID has an English text and nothing else, which gives the tests an id that is in the
        // table but missing in German.
        WriteTable(R"({"allText": [
            {"folded": false, "ID": "PlayID", "enumID": 0,
             "Translations": {"English": "Play", "German": "Spielen", "French": "Jouer"}},
            {"folded": false, "ID": "WaveID", "enumID": 10,
             "Translations": {"English": "Wave {n}", "German": "Welle {n}", "French": "Vague {n}"}},
            {"folded": false, "ID": "OkID", "enumID": 42, "Translations": {"English": "OK"}}
        ]})");
        // The default differs from the device language set below, so a test can tell which of the
        // two was applied.
        WriteData(R"({"defaultLanguage": "French", "currentLanguage": 0})");
        engine::Resources::SetAssetsPath(dir.path());
        engine::Device::SetSystemLanguage(SystemLanguage::English);
    }
    // The assets path and the device language are global, so both are put back for whichever test
    // runs next.
    ~LocalizationTest() override {
        engine::Resources::SetAssetsPath({});
        engine::Device::Reset();
    }

    void WriteTable(const std::string& text) { Write(dir / "Resources/LocalizationFile.json", text); }
    void WriteData(const std::string& text) { Write(dir / "data/LocalizationDataRuntime.json", text); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it. An existing file is replaced, not appended to.
    static void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    LocalizationManager* Load() { return LoadLocalization(eng); }

    // The object is switched off before its components are added, so a hidden label's components
    // never see it active. The word id is assigned directly here; SetWordID is for labels that
    // carry numbers.
    TextPro* MakeLabel(WordIDs id, bool active = true) {
        engine::GameObject* go = engine::GameObject::CreateUI("Label");
        go->SetActive(active);
        go->AddComponent<engine::Text>();
        auto* label = go->AddComponent<TextPro>();
        label->wordID = id;
        return label;
    }

    enginetest::TempDir dir;
};

TEST_F(LocalizationTest, TheDeviceLanguageIsChosenAndStoredOnFirstStart) {
    // Overrides the constructor's English and must come before Load(), which makes the choice.
    engine::Device::SetSystemLanguage(SystemLanguage::German);
    LocalizationManager* manager = Load();
    ASSERT_TRUE(manager->isReady());
    EXPECT_EQ(manager->CurrentLanguage(), SupportedLanguages::German);
    // The fallback of -1 would show that nothing was stored; 15 is the stored value for German.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage", -1), 15);
    EXPECT_EQ(Language::GetText(WordIDs::PlayID), "Spielen");
    EXPECT_TRUE(engine::Log::Contains("[LocalizationManager] SetCurrentLanguage: German]"));
}

TEST_F(LocalizationTest, AnUnsupportedDeviceLanguageGivesTheConfiguredDefault) {
    engine::Device::SetSystemLanguage(SystemLanguage::Unknown);  // a Dutch desktop
    // French can come from nowhere but the data asset here, since neither the device nor a stored
    // choice names it.
    EXPECT_EQ(Load()->CurrentLanguage(), SupportedLanguages::French);
    EXPECT_EQ(Language::GetText(WordIDs::WaveID, {"12"}), "Vague 12");
}

TEST_F(LocalizationTest, TheStoredChoiceWinsAndAnUnsupportedStoredValueFallsBack) {
    struct Case {
        int stored;
        SupportedLanguages expected;
    };
    // 14 is the stored value for French. The three unsupported values end in English, not in the
    // data asset's French, so a bad stored choice does not lead to the configured default.
    const Case cases[] = {{14, SupportedLanguages::French}, {-1, SupportedLanguages::English},
                          {99, SupportedLanguages::English}, {0, SupportedLanguages::English}};
    for (const Case& c : cases) {
        // A fresh store for each case keeps the language written by the previous one from deciding
        // this one.
        engine::PlayerPrefs::Use(std::make_shared<engine::MemorySettings>());
        engine::PlayerPrefs::SetInt("SelectedLanguage", c.stored);
        LocalizationManager* manager = Load();
        EXPECT_EQ(manager->CurrentLanguage(), c.expected) << "stored " << c.stored;
        // The fallback is written back as well, so the unsupported value is gone after one start.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage", -1), static_cast<int>(c.expected));
        // Removed at once, so the next pass loads with a new manager instead of one that has
        // already chosen.
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(LocalizationTest, LabelsRefreshOneFrameAfterAChangeInactiveOnesIncluded) {
    LocalizationManager* manager = Load();
    TextPro* shown = MakeLabel(WordIDs::PlayID);
    TextPro* hidden = MakeLabel(WordIDs::PlayID, false);
    TextPro* counted = MakeLabel(WordIDs::WaveID);
    // The label keeps its numbers, which is why the later refresh can produce "Welle 4" without
    // being given the 4 again.
    counted->SetWordID(WordIDs::WaveID, {"4"});
    EXPECT_EQ(shown->label()->text(), "Play");
    EXPECT_EQ(counted->label()->text(), "Wave 4");

    manager->SetCurrentLanguage(SupportedLanguages::German);
    // The change does not touch labels within the call itself. The two steps that follow give the
    // delayed refresh time to run.
    EXPECT_EQ(shown->label()->text(), "Play");
    eng.Step(1.0 / 60);
    eng.Step(1.0 / 60);
    EXPECT_EQ(shown->label()->text(), "Spielen");
    EXPECT_EQ(hidden->label()->text(), "Spielen");
    EXPECT_EQ(counted->label()->text(), "Welle 4");

    // Takes effect without a step. With no numbers left the text is shown as the table has it,
    // token included.
    counted->ClearNumbers();
    EXPECT_EQ(counted->label()->text(), "Welle {n}");
}

TEST_F(LocalizationTest, ChoosingTheCurrentLanguageAgainDoesNothing) {
    LocalizationManager* manager = Load();
    // Loading chooses a language too and logs the same kind of line, so the log is emptied before
    // the call under test.
    engine::Log::ClearCaptured();
    manager->SetCurrentLanguage(SupportedLanguages::English);
    EXPECT_FALSE(engine::Log::Contains("SetCurrentLanguage"));
}

TEST_F(LocalizationTest, AnIdMissingInTheLanguageIsEmptyWithoutAWarning) {
    LocalizationManager* manager = Load();
    manager->SetCurrentLanguage(SupportedLanguages::German);
    engine::Log::ClearCaptured();
    // There is no fallback to English: the English "OK" exists, yet the German lookup gives an
    // empty text.
    EXPECT_EQ(Language::GetText(WordIDs::OkID), "");
    EXPECT_EQ(Language::GetText(WordIDs::ShopID), "");  // not in the table at all
    EXPECT_FALSE(engine::Log::Contains("not found"));
}

TEST_F(LocalizationTest, LookupsBeforeTheTableArrivesAreEmptyWithAWarning) {
    // Instance() is used in place of Load() to get a manager whose table has not arrived yet.
    LocalizationManager* manager = LocalizationManager::Instance();
    EXPECT_EQ(manager->GetText(WordIDs::PlayID), "");
    EXPECT_TRUE(engine::Log::Contains("PlayID not found. Check your spelling or add it inside Settings Window"));
    // Waits for the background work, so that none of it still runs while the fixture resets the
    // assets path.
    manager->JoinWorkers();
}

TEST_F(LocalizationTest, ALanguageChosenBeforeTheTableArrivesIsFilledWhenItDoes) {
    LocalizationManager* manager = LocalizationManager::Instance();
    TextPro* label = MakeLabel(WordIDs::PlayID);
    manager->SetCurrentLanguage(SupportedLanguages::German);
    // Each round lets the workers finish and then runs a frame. Several rounds are needed because
    // the table has to be taken over before the labels can be refreshed.
    for (int frame = 0; frame < 4; ++frame) {
        manager->JoinWorkers();
        eng.Step(1.0 / 60);
    }
    EXPECT_EQ(manager->CurrentLanguage(), SupportedLanguages::German);
    EXPECT_EQ(Language::GetText(WordIDs::PlayID), "Spielen");
    EXPECT_EQ(label->label()->text(), "Spielen");
}

TEST_F(LocalizationTest, ABrokenOrMissingTableLeavesEveryTextEmpty) {
    // Cut off in the middle of an entry, so the parser fails on the whole text and no entry
    // survives.
    WriteTable("{\"allText\": [ {\"enumID\": ");
    LocalizationManager* manager = Load();
    EXPECT_TRUE(engine::Log::Contains("[LocalizationManager] Failed to parse JSON:"));
    EXPECT_TRUE(manager->isReady());  // a language is still chosen
    EXPECT_EQ(Language::GetText(WordIDs::PlayID), "");
    // The first manager goes before the second Load(), which has to look for the file again and
    // find it missing.
    engine::DestroyImmediate(manager->gameObject());

    std::filesystem::remove(dir / "Resources/LocalizationFile.json");
    manager = Load();
    EXPECT_TRUE(engine::Log::Contains("[LocalizationManager] No JSON found at Resources/LocalizationFile"));
    EXPECT_TRUE(manager->allAppTexts().empty());
}

TEST_F(LocalizationTest, AMissingDataAssetAppliesNoLanguage) {
    std::filesystem::remove(dir / "data/LocalizationDataRuntime.json");
    // Announced before Load(), because the error line is written while loading.
    test_support::ExpectErrorLine("Localization is not configured properly");
    LocalizationManager* manager = Load();
    EXPECT_TRUE(engine::Log::Contains("Localization is not configured properly"));
    EXPECT_FALSE(manager->isReady());
    // Still the fallback value: with no language applied, none is stored either.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage", -1), -1);
}

TEST_F(LocalizationTest, TheTableSkipsEntriesItCannotReadAndLaterEntriesReplaceEarlierOnes) {
    AllAppTexts table = LocalizationTable::Parse(R"({"allText": [
        {"enumID": 0, "Translations": {"English": "first", "Klingon": "x", "French": 3}},
        {"enumID": "zero", "Translations": {"English": "bad"}},
        {"enumID": 0, "Translations": {"English": "second"}}
    ]})");
    // The entry whose enumID is a string is dropped, which leaves two of the three. Both entries
    // with id 0 remain, so parsing does not merge duplicates.
    ASSERT_EQ(table.allText.size(), 2u);
    // Of the first entry's three translations English alone is kept: Klingon is no known language
    // and the French value is not a string.
    EXPECT_EQ(table.allText[0].Translations.size(), 1u);
    // Blank text and valid JSON of the wrong shape both give an empty table rather than an error.
    EXPECT_TRUE(LocalizationTable::Parse("   ").empty());
    EXPECT_TRUE(LocalizationTable::Parse("[1, 2]").empty());

    WriteTable(R"({"allText": [{"enumID": 0, "Translations": {"English": "first"}},
                               {"enumID": 0, "Translations": {"English": "second"}}]})");
    Load();
    // Duplicates are settled on loading, where the later entry replaces the earlier one.
    EXPECT_EQ(Language::GetText(WordIDs::PlayID), "second");
}

TEST_F(LocalizationTest, TheShippedTableIsCompleteForEveryLanguage) {
    // Undoes the private folder set by the constructor, so this test reads the shipped table and
    // not the small one.
    engine::Resources::SetAssetsPath({});
    LocalizationManager* manager = Load();
    ASSERT_TRUE(manager->isReady());
    for (SupportedLanguages language : kAllSupportedLanguages) {
        // GetText() answers for the current language, so the language has to change before the ids
        // are walked.
        manager->SetCurrentLanguage(language);
        for (WordIDs id : kAllWordIds) EXPECT_FALSE(manager->GetText(id).empty()) << LanguageName(language) << " " << WordIdName(id);
    }
}

TEST_F(LocalizationTest, APickerRowShowsItsLookAndSwitchesTheLanguage) {
    // The row's click makes a sound controller, which plays the shipped music.
    if (!engine::ClipLibrary::Global().Contains(SoundController::kMusicClipName)) content::RegisterSounds();
    Load();
    engine::GameObject* go = engine::GameObject::CreateUI("Row");
    go->AddComponent<engine::Image>();
    engine::Button* button = go->AddComponent<engine::Button>();
    engine::GameObject* labelObject = engine::GameObject::CreateUI("Name", go->transform());
    auto* label = labelObject->AddComponent<engine::Text>();
    LanguageItem* row;
    {
        // Holds back the creation steps until the scope ends, so the row finds its text, button
        // and materials already assigned.
        engine::Engine::DeferScope scope;
        row = go->AddComponent<LanguageItem>();
        row->text = engine::Ref<engine::Text>(label);
        row->button = engine::Ref<engine::Button>(button);
        // The second colour marks a selected row: the label is black after the click below.
        row->materials = {engine::Color::white(), engine::Color::black()};
    }
    row->SetUp(SupportedLanguages::German, "Deutsch");
    EXPECT_EQ(label->text(), "Deutsch");
    EXPECT_FALSE(row->isSelected());

    // Selection, language and colour are checked right after the click, with no frame in between,
    // so the handler has to apply them at once.
    button->onClick.Invoke();
    EXPECT_TRUE(row->isSelected());
    EXPECT_EQ(Language::CurrentLanguage(), SupportedLanguages::German);
    EXPECT_EQ(label->color(), engine::Color::black());
}

}  // namespace
