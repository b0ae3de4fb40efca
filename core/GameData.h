#pragma once
// The player's persistent record. Every property reads or writes the stored settings on
// each call: there is no cache, no load and no save step, so it works before any scene
// object exists. Booleans are stored as integers and only 1 reads as true.
#include <string>
#include <string_view>

class GameData {
public:
    GameData() = delete;

    static bool Music();
    static void set_Music(bool value);
    static bool Sound();
    static void set_Sound(bool value);
    static bool Vibrate();
    static void set_Vibrate(bool value);
    static bool IsFirstTime();
    static void set_IsFirstTime(bool value);
    static int DailyRewardTimeBasedItemToBeClaim();
    static void set_DailyRewardTimeBasedItemToBeClaim(int value);
    static void set_IsDailyRewardTimeBasedStart(bool value);
    static bool WelcomeScreen();
    static void set_WelcomeScreen(bool value);
    static int Life();
    static void set_Life(int value);
    static int highLevel();
    static void set_highLevel(int value);
    static bool IsFruitTutorial();
    static void set_IsFruitTutorial(bool value);
    static void set_IsAcceptPolicy(bool value);
    static int ShowRatingIndex();
    static void set_ShowRatingIndex(int value);
    static int ShowRatingRemainingIndex();
    static void set_ShowRatingRemainingIndex(int value);
    static bool IsRatingSubmit();
    static void set_IsRatingSubmit(bool value);
    static bool IsRatingShow();
    static void set_IsRatingShow(bool value);
    static bool IsShowOnPlayerScreenRating();
    static void set_IsShowOnPlayerScreenRating(bool value);
    static int FruitLevel();
    static void set_FruitLevel(int value);
    static int TotalFirstTryWins();
    static void set_TotalFirstTryWins(int value);
    // A plain integer (0 or 1), not a stored boolean.
    static int IsFirstTryOnLevel();
    static void set_IsFirstTryOnLevel(int value);
    static int BossDefeat();
    static void set_BossDefeat(int value);
    static void set_IsShowFruitHitDialog(bool value);
    static int Wave();
    static void set_Wave(int value);
    static std::string PlayDate();
    static void set_PlayDate(std::string_view value);
    static bool DailyTaskUnlock();
    static void set_DailyTaskUnlock(bool value);
    static bool DailyTaskDot();
    static void set_DailyTaskDot(bool value);
    static bool ChallengeDot();
    static void set_ChallengeDot(bool value);
    static int SpinData();
    static void set_SpinData(int value);
    static int FreeSpinLevel();
    static void set_FreeSpinLevel(int value);
    static bool RankDot();
    static void set_RankDot(bool value);
    static bool LeaderBoardUnlock();
    static void set_LeaderBoardUnlock(bool value);
    static bool IsLeaderBoardLogin();
    static void set_IsLeaderBoardLogin(bool value);
    static int LeaderBoardProfile();
    static void set_LeaderBoardProfile(int value);
    static int SelectedAvatar();
    static void set_SelectedAvatar(int value);
    static int SelectedFrame();
    static void set_SelectedFrame(int value);
    // Values above 30 wrap to 1.
    static int TotalDay();
    static void set_TotalDay(int value);
    static std::string PlayerName();
    static void set_PlayerName(std::string_view value);
    static int RemoveAdCount();
    static void set_RemoveAdCount(int value);
    static int Ghost();
    static void set_Ghost(int value);
    static int InvisibleKnife();
    static void set_InvisibleKnife(int value);
    static int Destroyer();
    static void set_Destroyer(int value);
    // Kept as a 32-bit float between sessions.
    static double TotalRevenue();
    static void set_TotalRevenue(double value);
    // True while the ad-free deadline "RemoveAdTime" lies ahead.
    static bool TemRemoveAd();

    // Pass-through helpers for keys composed at run time.
    static bool IsBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);

    // Seconds in value hours / minutes (saturating).
    static int Hours(int value);
    static int Minutes(int value);
};
