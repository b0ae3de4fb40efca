// The stored keys are the save format: an existing player's values must be found under
// exactly these names. Each property reads what is stored under its key at the moment it is
// asked, and its setter writes that key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/Settings.h"
#include "tests/support/GameFixture.h"

using engine::PlayerPrefs;

namespace {

// Adds nothing to the fixture. It gives the key tests a suite name of their own.
class SaveFormat : public GameFixture {};

// One table row: the key spelled out as literal text, and the two accessors that must agree with
// it. The accessors are plain functions, so a std::function can hold them and one loop can check
// properties of both GameData and GameManager.
struct IntKey {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
};

// Same idea as IntKey, but the store has no boolean here: the setter's effect is read back as an
// integer, which is why the test for this table uses GetInt and SetInt.
struct BoolKey {
    const char* key;
    std::function<bool()> get;  // empty for the write-only ones
    std::function<void(bool)> set;
};

// The getter returns its own std::string while the setter takes a view, matching the signatures
// the properties are called through.
struct TextKey {
    const char* key;
    std::function<std::string()> get;
    std::function<void(std::string_view)> set;
};

// Each row is tried in both directions: a value put straight into the store must come out of the
// getter, and a value given to the setter must be found in the store. Testing getter against
// setter alone would still pass if both used the same wrong key.
TEST_F(SaveFormat, IntegersLiveUnderTheirKeys) {
    // The key texts are repeated here on purpose of the check: if a key changes in the game code,
    // the literal no longer matches and the row fails. A new integer property needs a row of its
    // own to be covered.
    const IntKey cases[] = {
        {"DailyRewardTimeBasedItemToBeClaim", GameData::DailyRewardTimeBasedItemToBeClaim,
         GameData::set_DailyRewardTimeBasedItemToBeClaim},
        {"SAVE_LIFE_KEY", GameData::Life, GameData::set_Life},
        {"High_Level_key", GameData::highLevel, GameData::set_highLevel},
        {"ShowRatingIndex", GameData::ShowRatingIndex, GameData::set_ShowRatingIndex},
        {"ShowRatingRemainingIndex", GameData::ShowRatingRemainingIndex, GameData::set_ShowRatingRemainingIndex},
        {"FruitLevel", GameData::FruitLevel, GameData::set_FruitLevel},
        {"TotalFirstTryWinsKey", GameData::TotalFirstTryWins, GameData::set_TotalFirstTryWins},
        {"IsFirstTryOnLevelKey", GameData::IsFirstTryOnLevel, GameData::set_IsFirstTryOnLevel},
        {"Total_Boss_Defeat", GameData::BossDefeat, GameData::set_BossDefeat},
        {"Current_Wave", GameData::Wave, GameData::set_Wave},
        {"SpinData", GameData::SpinData, GameData::set_SpinData},
        {"FreeSpinLevel", GameData::FreeSpinLevel, GameData::set_FreeSpinLevel},
        {"LeaderBoardProfile", GameData::LeaderBoardProfile, GameData::set_LeaderBoardProfile},
        {"SelectedAvatar", GameData::SelectedAvatar, GameData::set_SelectedAvatar},
        {"SelectedFrame", GameData::SelectedFrame, GameData::set_SelectedFrame},
        {"TotalDay", GameData::TotalDay, GameData::set_TotalDay},
        {"RemoveAdCount", GameData::RemoveAdCount, GameData::set_RemoveAdCount},
        {"Power_Up_Ghost", GameData::Ghost, GameData::set_Ghost},
        {"Power_Up_Invisible_Knife", GameData::InvisibleKnife, GameData::set_InvisibleKnife},
        {"Power_Up_Destroyer", GameData::Destroyer, GameData::set_Destroyer},
        {"Player's Apple", GameManager::Apple, GameManager::set_Apple},
        {"HIGH_SCORE_KEY", GameManager::HighScore, GameManager::set_HighScore},
        {"TotalHit", GameManager::TotalHit, GameManager::set_TotalHit},
        {"SelectedKnifeIndex", GameManager::SelectedKnifeIndex, GameManager::set_SelectedKnifeIndex},
        {"Selected_Category", GameManager::SelectedCategory, GameManager::set_SelectedCategory},
        {"Selected_Knife_Category", GameManager::SelectedKnifeCategory, GameManager::set_SelectedKnifeCategory},
    };
    for (const auto& c : cases) {
        // The loop shares its expectations between rows, so the trace is what tells which key
        // failed.
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetInt(c.key, 7);
        EXPECT_EQ(c.get(), 7);
        PlayerPrefs::SetInt(c.key, 9);  // changed behind the property's back
        EXPECT_EQ(c.get(), 9);
        // 5 differs from the 7 and 9 stored before it, so a setter that wrote nothing, or wrote to
        // another key, would leave 9 here and fail.
        c.set(5);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -100), 5);
    }
}

// Booleans are pinned to exactly 1 and 0. A getter alone could not show this, since it might
// accept other non-zero values as true.
TEST_F(SaveFormat, BooleansLiveUnderTheirKeysAsOneOrZero) {
    const BoolKey cases[] = {
        {"MUSICKEY", GameData::Music, GameData::set_Music},
        {"SOUNDKEY", GameData::Sound, GameData::set_Sound},
        {"VIBRATE_KEY", GameData::Vibrate, GameData::set_Vibrate},
        {"First_Time_key", GameData::IsFirstTime, GameData::set_IsFirstTime},
        {"IsDailyRewardTimeBasedStart", {}, GameData::set_IsDailyRewardTimeBasedStart},
        {"WelcomeScreen", GameData::WelcomeScreen, GameData::set_WelcomeScreen},
        {"FruitTutorial", GameData::IsFruitTutorial, GameData::set_IsFruitTutorial},
        {"Accept_Policy_Key", {}, GameData::set_IsAcceptPolicy},
        {"IsRatingSubmit", GameData::IsRatingSubmit, GameData::set_IsRatingSubmit},
        {"IsRatingShow", GameData::IsRatingShow, GameData::set_IsRatingShow},
        {"IsShowOnPlayerScreenRating", GameData::IsShowOnPlayerScreenRating, GameData::set_IsShowOnPlayerScreenRating},
        {"IsShowFruitHitDialog", {}, GameData::set_IsShowFruitHitDialog},
        {"DailyTaskUnlock_Tab", GameData::DailyTaskUnlock, GameData::set_DailyTaskUnlock},
        {"DailyTaskDot", GameData::DailyTaskDot, GameData::set_DailyTaskDot},
        {"ChallengeDot", GameData::ChallengeDot, GameData::set_ChallengeDot},
        {"RankDot", GameData::RankDot, GameData::set_RankDot},
        {"LeaderBoardUnlock_Tab", GameData::LeaderBoardUnlock, GameData::set_LeaderBoardUnlock},
        {"IsLeaderBoardLogin", GameData::IsLeaderBoardLogin, GameData::set_IsLeaderBoardLogin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(true);
        // The fallback of -100 is neither 1 nor 0, so a missing key cannot pass for a stored
        // false.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -100), 1);
        c.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -100), 0);
        // An empty std::function tests as false, and calling it would throw
        // std::bad_function_call, so rows without a getter stop after the setter checks.
        if (!c.get) continue;
        // The setter left 0 behind, so storing 1 first forces a change the getter has to notice.
        PlayerPrefs::SetInt(c.key, 1);
        EXPECT_TRUE(c.get());
        PlayerPrefs::SetInt(c.key, 0);
        EXPECT_FALSE(c.get());
    }
}

// Follows the integer test's pattern for strings, then checks the one floating-point key
// separately because it needs the float calls of the store.
TEST_F(SaveFormat, TextsLiveUnderTheirKeys) {
    const TextKey cases[] = {
        {"PlayDate", GameData::PlayDate, GameData::set_PlayDate},
        {"PlayerName", GameData::PlayerName, GameData::set_PlayerName},
        {"SELECTED_KNIFE", GameManager::SelectedKnife, GameManager::set_SelectedKnife},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetString(c.key, "stored earlier");
        EXPECT_EQ(c.get(), "stored earlier");
        c.set("Knives/Kukri");
        EXPECT_EQ(PlayerPrefs::GetString(c.key, ""), "Knives/Kukri");
    }
    // The revenue total is a 32-bit float under its own key.
    PlayerPrefs::SetFloat("TotalRevenue", 2.5f);
    // 2.5 and 0.75 are exact in binary, so float and double compare equal without a tolerance. A
    // value such as 0.1 would not survive the narrowing to 32 bits unchanged.
    EXPECT_EQ(GameData::TotalRevenue(), 2.5);
    GameData::set_TotalRevenue(0.75);
    EXPECT_EQ(PlayerPrefs::GetFloat("TotalRevenue", 0), 0.75f);
}

}  // namespace
