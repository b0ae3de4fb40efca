/*
 * Checks the localization table on disk against the language and word id lists compiled into the
 * program. The fixture parses the JSON once for the whole suite, and the tests read it through one
 * accessor that turns an unusable table into null. The table tests go from shape to ids, languages
 * and placeholders, and each confirms the array first, because a failure in one test does not stop
 * the next. The remaining tests cover the placeholder reader and the id lookups without touching
 * the JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization/LanguageNames.h"
#include "core/localization/WordIDs.h"

namespace {

using nlohmann::json;

// A file that cannot be opened gives null and malformed text gives a discarded value, so neither
// throws here; the shape test stops on both.
json LoadTable() {
    std::ifstream in(TORVANE_SOURCE_DIR "/assets/Resources/LocalizationFile.json");
    if (!in) {
        return json{};
    }
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Placeholder indices a text is formatted with: number tokens count up from
// 0 left to right, as the lookup rewrites them, and {k} stands for itself.
// A brace that belongs to no placeholder makes the formatter fall back, so
// it is reported as -1.
std::vector<int> PlaceholderIndices(const std::string& text) {
    static const std::regex token(R"(\{(?:number|num|n)\}|%d|\{([0-9]+)\})",
                                  std::regex::icase);
    std::vector<int> indices;
    int next = 0;
    std::string rest;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const auto& m = *it;
        // Literal text between tokens collects in rest, so a brace found there afterwards belongs
        // to no placeholder.
        rest.append(last, m[0].first);
        last = m[0].second;
        // Explicit indices do not advance the counter: "%d of %d" gives 0 and 1, while "{1} before
        // {0}" gives 1 and 0.
        indices.push_back(m[1].matched ? std::stoi(m[1].str()) : next++);
    }
    rest.append(last, text.cend());
    if (rest.find_first_of("{}") != std::string::npos) {
        indices.push_back(-1);
    }
    // Sorting lets a translation reorder its explicit placeholders and still compare equal.
    // Repeated indices stay in the list, so using one twice counts as a difference.
    std::sort(indices.begin(), indices.end());
    return indices;
}

class LocalizationFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table_ = new json(LoadTable()); }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }

    static const json& Entries() {
        // Static, because the function returns a reference. Null is not an array, so each table
        // test's opening assertion fails instead of reading a missing key.
        static const json none;
        if (!table_->is_object() || !table_->contains("allText")) {
            return none;
        }
        return table_->at("allText");
    }

    static json* table_;
};

json* LocalizationFileTest::table_ = nullptr;

TEST_F(LocalizationFileTest, ParsesWithTheExpectedShape) {
    ASSERT_FALSE(table_->is_discarded()) << "file missing or not valid JSON";
    ASSERT_TRUE(table_->is_object());
    ASSERT_TRUE(table_->contains("allText"));
    ASSERT_TRUE(Entries().is_array());
    for (const auto& entry : Entries()) {
        // Has to stop the test here: value() throws when called on something that is not an
        // object.
        ASSERT_TRUE(entry.is_object());
        // An absent key falls back to null, which fails the type check, so one expression covers
        // both a missing and a mistyped field.
        EXPECT_TRUE(entry.value("folded", json{}).is_boolean()) << entry.dump();
        EXPECT_TRUE(entry.value("ID", json{}).is_string()) << entry.dump();
        EXPECT_TRUE(entry.value("enumID", json{}).is_number_integer()) << entry.dump();
        EXPECT_TRUE(entry.value("Translations", json{}).is_object()) << entry.dump();
    }
}

TEST_F(LocalizationFileTest, EveryIdAppearsOnceAndNothingElse) {
    ASSERT_TRUE(Entries().is_array());
    std::map<int, int> seen;
    for (const auto& entry : Entries()) {
        const int value = entry.value("enumID", -1);
        ++seen[value];
        const auto id = WordIdFromInt(value);
        // Also guards the dereference of id on the next line.
        ASSERT_TRUE(id.has_value()) << "enumID " << value << " names no text id";
        EXPECT_EQ(entry.value("ID", std::string{}), WordIdName(*id)) << "enumID " << value;
    }
    for (const auto& [value, count] : seen) {
        EXPECT_EQ(count, 1) << "enumID " << value << " appears " << count << " times";
    }
    // The opposite direction: the loop over the entries cannot notice an id that the table leaves
    // out.
    for (WordIDs id : kAllWordIds) {
        EXPECT_TRUE(seen.contains(ToInt(id))) << WordIdName(id) << " has no entry";
    }
}

TEST_F(LocalizationFileTest, EveryIdHasATextInEveryLanguage) {
    ASSERT_TRUE(Entries().is_array());
    std::set<std::string> known;
    for (const auto& language : kLanguageEntries) {
        known.emplace(language.name);
    }
    for (const auto& entry : Entries()) {
        const json translations = entry.value("Translations", json::object());
        const std::string id = entry.value("ID", std::string{});
        for (const auto& language : kLanguageEntries) {
            const std::string key(language.name);
            // Must be fatal, since reading an absent key of a const json object with [] is
            // undefined.
            ASSERT_TRUE(translations.contains(key)) << id << " lacks " << key;
            ASSERT_TRUE(translations[key].is_string()) << id << " " << key;
            EXPECT_FALSE(translations[key].get<std::string>().empty()) << id << " " << key;
        }
        for (const auto& [key, text] : translations.items()) {
            EXPECT_TRUE(known.contains(key)) << id << " has unknown language " << key;
        }
    }
}

TEST_F(LocalizationFileTest, PlaceholdersAgreeAcrossLanguages) {
    ASSERT_TRUE(Entries().is_array());
    for (const auto& entry : Entries()) {
        const json translations = entry.value("Translations", json::object());
        const std::string id = entry.value("ID", std::string{});
        const auto english = PlaceholderIndices(translations.value("English", std::string{}));
        // Checked apart from the comparison below, which would pass if all languages shared the
        // same stray brace.
        EXPECT_TRUE(std::find(english.begin(), english.end(), -1) == english.end())
            << id << " English has a stray brace";
        for (const auto& language : kLanguageEntries) {
            const std::string key(language.name);
            EXPECT_EQ(PlaceholderIndices(translations.value(key, std::string{})), english)
                << id << " " << key << ": " << translations.value(key, std::string{});
        }
    }
}

TEST(PlaceholderIndicesTest, ReadsTokensLikeTheLookup) {
    struct Case {
        std::string text;
        std::vector<int> indices;
    };
    const std::vector<Case> cases{
        {"Play", {}},
        {"Wave {n}", {0}},
        {"%d of %d", {0, 1}},
        {"{NUM} apples", {0}},
        {"{1} before {0}", {0, 1}},
        {"Level {0", {-1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceholderIndices(c.text), c.indices) << c.text;
    }
}

TEST(WordIdsTest, ValuesAndNamesAreUnique) {
    std::set<int> values;
    std::set<std::string_view> names;
    for (WordIDs id : kAllWordIds) {
        // insert() reports false in second when the value was already there, which exposes two ids
        // sharing a number.
        EXPECT_TRUE(values.insert(ToInt(id)).second) << ToInt(id);
        EXPECT_TRUE(names.insert(WordIdName(id)).second) << WordIdName(id);
        EXPECT_EQ(WordIdFromName(WordIdName(id)), id);
    }
    for (int reserved : {29, 95, 99, 100, 101}) {
        EXPECT_FALSE(WordIdFromInt(reserved).has_value()) << reserved;
    }
    EXPECT_FALSE(WordIdFromName("DailyLogin").has_value());
}

}  // namespace
