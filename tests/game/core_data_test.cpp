/*
 * Checks the typed accessors of GameData, GameManager and RcPrefData against the PlayerPrefs store
 * beneath them. Tests write through one side and read through the other, by setter or by raw key,
 * which pins down both the key names and the conversions. They count on starting with an empty
 * store, since most defaults can be seen only while a key is unset. Time-based values follow the
 * engine clock, which a test moves by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/remote/RcPrefData.h"
#include "core/timing/Timer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Settings.h"
#include "tests/support/GameFixture.h"

using engine::PlayerPrefs;

namespace {

class StoredData : public GameFixture {};

TEST_F(StoredData, FreshStoreReadsTheDefaults) {
    struct IntCase {
        const char* name;
        std::function<int()> read;
        int expected;
    };
    // The accessors are kept as functions and called in the loop, so each value is read from the
    // store at that point and a failure names its row.
    const IntCase ints[] = {
        {"Wave", GameData::Wave, 1},
        {"FruitLevel", GameData::FruitLevel, 1},
        {"Life", GameData::Life, 3},
        {"RemoveAdCount", GameData::RemoveAdCount, 3},
        {"Ghost", GameData::Ghost, 2},
        {"InvisibleKnife", GameData::InvisibleKnife, 2},
        {"Destroyer", GameData::Destroyer, 2},
        {"LeaderBoardProfile", GameData::LeaderBoardProfile, -1},
        {"ShowRatingIndex", GameData::ShowRatingIndex, 1},
        {"highLevel", GameData::highLevel, 0},
        {"TotalDay", GameData::TotalDay, 0},
        {"Apple", GameManager::Apple, 0},
        {"SelectedKnifeIndex", GameManager::SelectedKnifeIndex, 0},
    };
    for (const auto& c : ints) EXPECT_EQ(c.read(), c.expected) << c.name;

    struct BoolCase {
        const char* name;
        std::function<bool()> read;
        bool expected;
    };
    const BoolCase bools[] = {
        {"Music", GameData::Music, true},
        {"Sound", GameData::Sound, true},
        {"Vibrate", GameData::Vibrate, true},
        {"IsFruitTutorial", GameData::IsFruitTutorial, true},
        {"IsFirstTime", GameData::IsFirstTime, false},
        {"WelcomeScreen", GameData::WelcomeScreen, false},
        {"IsRatingShow", GameData::IsRatingShow, false},
        {"DailyTaskUnlock", GameData::DailyTaskUnlock, false},
    };
    for (const auto& c : bools) EXPECT_EQ(c.read(), c.expected) << c.name;

    EXPECT_EQ(GameData::PlayerName(), "");
    EXPECT_EQ(GameData::PlayDate(), "");
    EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/Seramasax");
    // No deadline has been stored, and that must count as already over, not as ads removed for
    // good.
    EXPECT_FALSE(GameData::TemRemoveAd());
}

TEST_F(StoredData, OnlyOneReadsAsTrue) {
    // 2 and -1 are the telling cases: a test for non-zero would read them as true, but only an
    // exact 1 counts.
    for (int stored : {0, 1, 2, -1}) {
        PlayerPrefs::SetInt("MUSICKEY", stored);
        EXPECT_EQ(GameData::Music(), stored == 1) << stored;
        PlayerPrefs::SetInt("some/key", stored);
        EXPECT_EQ(GameData::IsBool("some/key"), stored == 1) << stored;
    }
    GameData::set_Sound(false);
    // The fallback 9 is a value no boolean setter writes, so getting 0 proves that the key was
    // stored and not just missing.
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDKEY", 9), 0);
    GameData::set_IsAcceptPolicy(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Accept_Policy_Key", 9), 1);
    // A plain integer, not a stored boolean.
    PlayerPrefs::SetInt("IsFirstTryOnLevelKey", 2);
    EXPECT_EQ(GameData::IsFirstTryOnLevel(), 2);
}

TEST_F(StoredData, EveryReadGoesToTheStore) {
    GameData::set_Wave(7);
    PlayerPrefs::SetInt("Current_Wave", 9);  // written behind GameData's back
    EXPECT_EQ(GameData::Wave(), 9);
    // Swaps in an empty store. A cached value would still give 7 or 9 here; a fresh read gives the
    // default 1.
    PlayerPrefs::Use(std::make_shared<engine::MemorySettings>());
    EXPECT_EQ(GameData::Wave(), 1);
}

TEST_F(StoredData, TotalDayWrapsAboveThirty) {
    // This is a reset and not a remainder: 45 reads as 1, not 15. Values of 30 or less, negative
    // ones too, come back unchanged.
    const std::pair<int, int> cases[] = {{30, 30}, {31, 1}, {45, 1}, {-5, -5}, {0, 0}};
    for (auto [set, read] : cases) {
        GameData::set_TotalDay(set);
        EXPECT_EQ(GameData::TotalDay(), read) << set;
    }
}

TEST_F(StoredData, TotalRevenueKeepsFloatPrecision) {
    GameData::set_TotalRevenue(0.1);
    // The value passes through a float, so 0.1 comes back as the nearest float widened to double,
    // which differs from the double 0.1.
    EXPECT_EQ(GameData::TotalRevenue(), static_cast<double>(0.1f));
    EXPECT_NE(GameData::TotalRevenue(), 0.1);
}

TEST_F(StoredData, TotalHitDefaultsToTheHighScore) {
    GameManager::set_HighScore(42);
    // Nothing is stored for the total yet, so the high score stands in. Once set, the total's own
    // value wins, even when it is lower.
    EXPECT_EQ(GameManager::TotalHit(), 42);
    GameManager::set_TotalHit(5);
    EXPECT_EQ(GameManager::TotalHit(), 5);
}

TEST_F(StoredData, AppleSetterStoresThenRaisesUpdateApple) {
    int seen = -1;
    int owner = 0;
    // The listener reads the count back during the event. If the event came before the write, it
    // would see the old 0 instead of 120.
    EventHandler::UpdateApple.Add(&owner, [&] { seen = GameManager::Apple(); });
    GameManager::set_Apple(120);
    // The key and the captured variables are locals, so the listener has to go before the test
    // returns.
    EventHandler::UpdateApple.Remove(&owner);
    EXPECT_EQ(seen, 120);
    EXPECT_EQ(PlayerPrefs::GetInt("Player's Apple", 0), 120);
}

TEST_F(StoredData, TemRemoveAdFollowsTheDeadline) {
    // The deadline is 10 minutes ahead, so moving the clock by 11 minutes passes it without any
    // call to clear it.
    Timer::SetNextTime("RemoveAdTime", engine::Clock::Now().AddMinutes(10));
    EXPECT_TRUE(GameData::TemRemoveAd());
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(11));
    EXPECT_FALSE(GameData::TemRemoveAd());
}

TEST_F(StoredData, HelpersAndComposedKeys) {
    EXPECT_EQ(GameData::Hours(24), 24 * 3600);
    EXPECT_EQ(GameData::Minutes(3), 180);
    // A million hours is 3,600,000,000 seconds, above the int limit of 2,147,483,647.
    EXPECT_EQ(GameData::Hours(1'000'000), INT32_MAX);  // saturates instead of wrapping
    EXPECT_EQ(GameData::GetInt("Challenge2", 1), 1);
    GameData::SetString("LeaderBoardPlayerName", "Ada");
    EXPECT_EQ(GameData::GetString("LeaderBoardPlayerName", ""), "Ada");
    // The JSON is kept as plain text, so both the raw key and the getter give back exactly the
    // same characters.
    RcPrefData::set_RcAdData("{\"a\":1}");
    EXPECT_EQ(PlayerPrefs::GetString("AdRcData", ""), "{\"a\":1}");
    EXPECT_EQ(RcPrefData::RcAdData(), "{\"a\":1}");
}

}  // namespace
