/*
 * Turns named properties into reads and writes of PlayerPrefs keys. The macros generate the
 * accessors from one table of name, key and default, with booleans going through ReadBool and
 * WriteBool so that they share one encoding. Properties that need a rule of their own, such as a
 * wrap or a narrowing, are written out below the table, followed by the helpers for free keys and
 * the conversions to seconds.
 */
#include "core/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/timing/Timer.h"
#include "platform/engine/Settings.h"

using engine::PlayerPrefs;

namespace {

// The default goes in as 1 or 0, so an absent key takes the same test as a stored one. A stored 2
// reads as false even where the default is true.
bool ReadBool(std::string_view key, bool defaultValue) { return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1; }
void WriteBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

// The product of two ints always fits in 64 bits, so it is clamped only afterwards. With factor
// 3600, 596523 gives 2147482800, which fits, while 596524 would give 2147486400 and returns the
// largest int instead.
int SaturatingProduct(int value, int factor) {
    const int64_t product = static_cast<int64_t>(value) * factor;
    return static_cast<int>(std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Name must match a getter and a set_ function declared in GameData.h. The default lives only in
// the getter: reading an absent key does not write it.
#define TV_BOOL_PROPERTY(Name, key, def) \
    bool GameData::Name() { return ReadBool(key, def); } \
    void GameData::set_##Name(bool value) { WriteBool(key, value); }
// For flags without a named getter; IsBool with the same key reads them back.
#define TV_BOOL_SETTER(Name, key) \
    void GameData::set_##Name(bool value) { WriteBool(key, value); }
// Integers are stored as given, with no range check, so limits are up to the caller.
#define TV_INT_PROPERTY(Name, key, def) \
    int GameData::Name() { return PlayerPrefs::GetInt(key, def); } \
    void GameData::set_##Name(int value) { PlayerPrefs::SetInt(key, value); }
// An absent key reads as an empty string, which GameManager::Awake uses to tell that PlayerName or
// PlayDate was not set yet.
#define TV_STRING_PROPERTY(Name, key) \
    std::string GameData::Name() { return PlayerPrefs::GetString(key, ""); } \
    void GameData::set_##Name(std::string_view value) { PlayerPrefs::SetString(key, value); }

// The keys and defaults are the save format: changing one changes what existing players see.
TV_BOOL_PROPERTY(Music, "MUSICKEY", true)
TV_BOOL_PROPERTY(Sound, "SOUNDKEY", true)
TV_BOOL_PROPERTY(Vibrate, "VIBRATE_KEY", true)
TV_BOOL_PROPERTY(IsFirstTime, "First_Time_key", false)
TV_INT_PROPERTY(DailyRewardTimeBasedItemToBeClaim, "DailyRewardTimeBasedItemToBeClaim", 0)
TV_BOOL_SETTER(IsDailyRewardTimeBasedStart, "IsDailyRewardTimeBasedStart")
TV_BOOL_PROPERTY(WelcomeScreen, "WelcomeScreen", false)
TV_INT_PROPERTY(Life, "SAVE_LIFE_KEY", 3)
TV_INT_PROPERTY(highLevel, "High_Level_key", 0)
TV_BOOL_PROPERTY(IsFruitTutorial, "FruitTutorial", true)
TV_BOOL_SETTER(IsAcceptPolicy, "Accept_Policy_Key")
TV_INT_PROPERTY(ShowRatingIndex, "ShowRatingIndex", 1)
TV_INT_PROPERTY(ShowRatingRemainingIndex, "ShowRatingRemainingIndex", 0)
TV_BOOL_PROPERTY(IsRatingSubmit, "IsRatingSubmit", false)
TV_BOOL_PROPERTY(IsRatingShow, "IsRatingShow", false)
TV_BOOL_PROPERTY(IsShowOnPlayerScreenRating, "IsShowOnPlayerScreenRating", false)
TV_INT_PROPERTY(FruitLevel, "FruitLevel", 1)
TV_INT_PROPERTY(TotalFirstTryWins, "TotalFirstTryWinsKey", 0)
TV_INT_PROPERTY(IsFirstTryOnLevel, "IsFirstTryOnLevelKey", 0)
TV_INT_PROPERTY(BossDefeat, "Total_Boss_Defeat", 0)
TV_BOOL_SETTER(IsShowFruitHitDialog, "IsShowFruitHitDialog")
TV_INT_PROPERTY(Wave, "Current_Wave", 1)
TV_STRING_PROPERTY(PlayDate, "PlayDate")
TV_BOOL_PROPERTY(DailyTaskUnlock, "DailyTaskUnlock_Tab", false)
TV_BOOL_PROPERTY(DailyTaskDot, "DailyTaskDot", false)
TV_BOOL_PROPERTY(ChallengeDot, "ChallengeDot", false)
TV_INT_PROPERTY(SpinData, "SpinData", 0)
TV_INT_PROPERTY(FreeSpinLevel, "FreeSpinLevel", 0)
TV_BOOL_PROPERTY(RankDot, "RankDot", false)
TV_BOOL_PROPERTY(LeaderBoardUnlock, "LeaderBoardUnlock_Tab", false)
TV_BOOL_PROPERTY(IsLeaderBoardLogin, "IsLeaderBoardLogin", false)
TV_INT_PROPERTY(LeaderBoardProfile, "LeaderBoardProfile", -1)
TV_INT_PROPERTY(SelectedAvatar, "SelectedAvatar", 0)
TV_INT_PROPERTY(SelectedFrame, "SelectedFrame", 0)
TV_STRING_PROPERTY(PlayerName, "PlayerName")
TV_INT_PROPERTY(RemoveAdCount, "RemoveAdCount", 3)
TV_INT_PROPERTY(Ghost, "Power_Up_Ghost", 2)
TV_INT_PROPERTY(InvisibleKnife, "Power_Up_Invisible_Knife", 2)
TV_INT_PROPERTY(Destroyer, "Power_Up_Destroyer", 2)

#undef TV_BOOL_PROPERTY
#undef TV_BOOL_SETTER
#undef TV_INT_PROPERTY
#undef TV_STRING_PROPERTY

int GameData::TotalDay() { return PlayerPrefs::GetInt("TotalDay", 0); }
// This restarts the count rather than taking a remainder: 30 stays 30, but 31 and 45 both become
// 1. Zero and negative values pass unchanged.
void GameData::set_TotalDay(int value) { PlayerPrefs::SetInt("TotalDay", value > 30 ? 1 : value); }

double GameData::TotalRevenue() { return static_cast<double>(PlayerPrefs::GetFloat("TotalRevenue", 0.0f)); }
// A float keeps about seven significant digits, so the value read back can differ slightly from
// the one set.
void GameData::set_TotalRevenue(double value) { PlayerPrefs::SetFloat("TotalRevenue", static_cast<float>(value)); }

// The timer counts as available once its deadline has passed, hence the negation.
bool GameData::TemRemoveAd() { return !Timer::IsFreeAvailable("RemoveAdTime"); }

// An absent key is false here whatever default its property has: before the first write,
// IsBool("MUSICKEY") is false while Music() is true.
bool GameData::IsBool(std::string_view key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void GameData::SetBool(std::string_view key, bool value) { WriteBool(key, value); }
int GameData::GetInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void GameData::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
std::string GameData::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
void GameData::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }

int GameData::Hours(int value) { return SaturatingProduct(value, 3600); }
int GameData::Minutes(int value) { return SaturatingProduct(value, 60); }
