/*
 * Checks how remote-configuration records are read from JSON and how the shipped configuration
 * asset is loaded from disk. A single record is parsed strictly: missing fields keep their
 * defaults, but a malformed one makes the whole parse throw. The asset is more forgiving and falls
 * back field by field, logging what it could not use. Tests that need their own asset write one to
 * a temporary folder and redirect the resource path there; the last test reads the real one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/JsonRead.h"
#include "core/remote/RcRecords.h"
#include "core/remote/RcScriptable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/support/GameFixture.h"

namespace {

class RemoteRecords : public GameFixture {
protected:
    // The assets path is shared by the process, so it is reset before the folder it may point to
    // is deleted. assets_ stays empty in tests that never called UseAssets, and then there is
    // nothing to remove.
    ~RemoteRecords() override {
        engine::Resources::SetAssetsPath({});
        if (!assets_.empty()) std::filesystem::remove_all(assets_);
    }
    // Points the data assets at a temporary folder holding `rcScriptable` (none: no file).
    void UseAssets(const char* rcScriptable) {
        // The test's name keeps the folders of different tests apart. A second call within one
        // test gets the same folder and overwrites its file.
        assets_ = std::filesystem::temp_directory_path() /
                  ("tv_core_rc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_ / "data");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it.
        if (rcScriptable) std::ofstream(assets_ / "data" / "RcScriptable.json") << rcScriptable;
        engine::Resources::SetAssetsPath(assets_);
    }
    std::filesystem::path assets_;
};

TEST_F(RemoteRecords, ItemUnlockShowsAndUnlocksByLevel) {
    // A plain comparison of level with startFrom would make -1 active from the start. The negative
    // value has to mean hidden at all the levels tried here.
    const ItemUnlock never = JsonRead::Parse<ItemUnlock>(R"({"startFrom": -1, "unlockAt": 0})");
    for (int level : {0, 5, 100}) EXPECT_FALSE(never.IsActive(level)) << level;

    // Both limits are inclusive: level 5 already shows the item and level 10 already unlocks it,
    // while level 7 shows it locked.
    const ItemUnlock rule = JsonRead::Parse<ItemUnlock>(R"({"startFrom": 5, "unlockAt": 10})");
    const struct {
        int level;
        bool shown, usable;
    } cases[] = {{4, false, false}, {5, true, false}, {7, true, false}, {10, true, true}, {11, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(rule.IsActive(c.level), c.shown) << c.level;
        EXPECT_EQ(rule.IsUnlocked(c.level), c.usable) << c.level;
    }
}

TEST_F(RemoteRecords, MissingFieldsKeepTheDefaults) {
    const auto revive = JsonRead::Parse<ChangeRevive>(R"({"changeRevive": true})");
    EXPECT_TRUE(revive.changeRevive);
    EXPECT_EQ(revive.noThanksDelayTime, 0.0f);

    const auto banner = JsonRead::Parse<GameOverRcData>(R"({"randomBtn": true})");
    EXPECT_TRUE(banner.randomBtn);
    EXPECT_TRUE(banner.bannerProbability.Empty());

    const auto ormund = JsonRead::Parse<ChangeLikeOrmund>(R"({"noThanksAdCount": 3, "showLife": true})");
    // The expected value is filled by position, in the order of the struct's members and not of
    // the JSON: showLife is the third and noThanksAdCount the fourth.
    EXPECT_EQ(ormund, (ChangeLikeOrmund{false, false, true, 3, false}));
}

TEST_F(RemoteRecords, MalformedRecordsAreRefusedWhole) {
    // In order: text for a number, a number for a boolean, a number beyond the float range (about
    // 3.4e38), an array in place of an object, and an object that is not closed.
    const char* bad[] = {
        R"({"noThanksDelayTime": "two"})",
        R"({"changeRevive": 1})",
        R"({"noThanksDelayTime": 1e40})",
        R"([1, 2])",
        R"({"changeRevive": true)",
    };
    for (const char* text : bad) EXPECT_ANY_THROW(JsonRead::Parse<ChangeRevive>(text)) << text;
    // Whole numbers must fit 32 bits, so 3000000000 is refused (the limit is 2147483647), and so
    // is 2.5. 4.0 has no fractional part and is accepted as 4.
    EXPECT_ANY_THROW(JsonRead::Parse<ShowAdOnRestart>(R"({"restartAdCount": 3000000000})"));
    EXPECT_ANY_THROW(JsonRead::Parse<ShowAdOnRestart>(R"({"restartAdCount": 2.5})"));
    EXPECT_EQ(JsonRead::Parse<ShowAdOnRestart>(R"({"restartAdCount": 4.0})").restartAdCount, 4);
    // Table entries are checked as strictly as plain fields: "3x" is not a whole number although
    // it starts with one, and "high" is not a weight.
    EXPECT_ANY_THROW(JsonRead::Parse<RcWaveDifficulty>(R"({"WaveDifficulty": {"3x": 1}})"));
    EXPECT_ANY_THROW(JsonRead::Parse<GameOverRcData>(R"({"bannerProbability": {"AppleBtn": "high"}})"));
}

// The keys are chosen so that sorting would show: alphabetically "hard" comes before "medium" and
// "AppleBtn" before "Spin".
TEST_F(RemoteRecords, TablesKeepTheirOrder) {
    const auto wave = JsonRead::Parse<RcNewWave>(
        R"({"newWave": true, "DifficultyStartFrom": {"medium": 6, "hard": 9, "veryHard": 12}})");
    EXPECT_TRUE(wave.newWave);
    EXPECT_EQ(wave.DifficultyStartFrom.Keys(), (std::vector<std::string>{"medium", "hard", "veryHard"}));
    JsonRead::Json written = wave;
    // Writing the record back must give the same text, including the order of the table's entries.
    EXPECT_EQ(written.dump(), R"({"newWave":true,"DifficultyStartFrom":{"medium":6,"hard":9,"veryHard":12}})");

    const auto difficulty = JsonRead::Parse<RcWaveDifficulty>(R"({"newWave": true, "WaveDifficulty": {"2": 1, "10": 3}})");
    // The JSON keys are text, but the table is looked up by integer.
    EXPECT_EQ(difficulty.WaveDifficulty.at(2), 1);
    EXPECT_EQ(difficulty.WaveDifficulty.at(10), 3);

    const auto banner = JsonRead::Parse<GameOverRcData>(R"({"bannerProbability": {"Spin": 40, "AppleBtn": 60}})");
    EXPECT_EQ(banner.bannerProbability.Keys(), (std::vector<std::string>{"Spin", "AppleBtn"}));
}

TEST_F(RemoteRecords, AFreshAssetHoldsTheConstructorDefaults) {
    // The folder exists but holds no asset file, which leads to a log line and a usable object
    // rather than a failure.
    UseAssets(nullptr);
    const auto asset = RcScriptable::LoadShipped();
    EXPECT_TRUE(engine::Log::Contains("[RcScriptable] No shipped asset found"));
    EXPECT_TRUE(asset->ratingArray.empty());
    EXPECT_TRUE(asset->showAdAfterTimeOver);
    EXPECT_EQ(asset->reviveTime, 10);
    EXPECT_EQ(asset->reviveApple, 40);
    EXPECT_EQ(asset->welcomeGift, 40);
    EXPECT_EQ(asset->waveCompleteApples, 15);
    EXPECT_EQ(asset->skipWaveApple, 60);
    EXPECT_EQ(asset->addKnife, 0);
    EXPECT_FALSE(asset->gameOverRcData.has_value());
    EXPECT_FALSE(asset->spin.has_value());
    EXPECT_TRUE(asset->applePercentage.empty());
}

// One bad field must not cost the good ones: reviveTime stays at its default of 10 while
// reviveApple still becomes 55. Text that is not JSON at all gives an asset made of defaults.
TEST_F(RemoteRecords, ABadAssetFieldKeepsItsDefaultAndTheRestApplies) {
    test_support::ExpectErrorLine("Field \"reviveTime\" kept its value");
    test_support::ExpectErrorLine("The shipped asset is not valid JSON");
    UseAssets(R"({"reviveTime": "ten", "reviveApple": 55, "spin": {"startFrom": 2, "unlockAt": 4},
                  "rewardProbability": {"knife": 30, "apple": 70}})");
    const auto asset = RcScriptable::LoadShipped();
    EXPECT_EQ(asset->reviveTime, 10);
    EXPECT_EQ(asset->reviveApple, 55);
    ASSERT_TRUE(asset->spin.has_value());
    EXPECT_EQ(*asset->spin, (ItemUnlock{2, 4}));
    EXPECT_EQ(asset->rewardProbability.Keys(), (std::vector<std::string>{"knife", "apple"}));
    EXPECT_TRUE(engine::Log::Contains("Field \"reviveTime\" kept its value"));

    UseAssets("{ not json");
    // 40 is the default, so nothing of the 55 from the previous load has been carried over.
    EXPECT_EQ(RcScriptable::LoadShipped()->reviveApple, 40);
}

// UseAssets is not called, so this test depends on the project's own data and fails if that asset
// loses a record or logs a problem.
TEST_F(RemoteRecords, TheShippedAssetFillsEveryRecord) {
    const auto asset = RcScriptable::LoadShipped();
    EXPECT_FALSE(engine::Log::Contains("[RcScriptable]"));
    EXPECT_FALSE(asset->ratingArray.empty());
    EXPECT_TRUE(asset->gameOverRcData.has_value());
    EXPECT_FALSE(asset->rewardProbability.Empty());
    for (const auto* rule : {&asset->spin, &asset->dailyReward, &asset->fruitHit, &asset->moreGames, &asset->freeGift})
        EXPECT_TRUE(rule->has_value());
    // appleData is a string that holds JSON of its own. Loading the asset does not prove that
    // inner text valid, so it is parsed here.
    EXPECT_NO_THROW((void)JsonRead::Json::parse(asset->appleData));
}

}  // namespace
