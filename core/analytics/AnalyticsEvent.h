/*
 * Keeps the analytics events and parameters as X-macro lists that pair a member name with its
 * number. The enums below and the name functions in the .cpp expand the same lists, so a member,
 * its number and its text cannot drift apart.
 */
#pragma once
// The names the analytics gateway sends: event and parameter members are sent by their
// member names, so the lists below are the names on the wire.
#include <string>

// Renaming an entry also changes the event name that reports are built on. The numbers are written
// out and have gaps, such as 45, 46 and 84, so an entry can come or go without shifting the
// others. Giving two entries one number would produce duplicate case labels, which do not compile.
#define TORVANE_ANALYTICS_EVENTS(X)                                                                          \
    X(GameStart, 0) X(CheckInternet, 1) X(ShopPanel, 2) X(SettingPanel, 3) X(PlayBtnClick, 4)                \
    X(ShopBtnClick, 5) X(MoreGameBtnClick, 6) X(GiftBtnClick, 7) X(AddLifeBtnGamePlayClick, 8)               \
    X(LevelComplete, 9) X(GiftBtnGameOverClick, 10) X(RestartBtnClick, 11) X(HomeBtnClick, 12)               \
    X(ReviveFree, 13) X(ReviveWithAd, 14) X(OneChanceFree, 15) X(OneChanceWithAd, 16)                        \
    X(OneChanceWithApple, 17) X(NoThanksBtnClick, 18) X(AddLifeWithAppleClick, 19) X(AddLifeWithAdClick, 20) \
    X(KnifeBuy, 21) X(SelectedKnife, 22) X(AddAppleWithAdGiftMenu, 23) X(AddAppleWithAdNoEnoughAppleMenu, 24) \
    X(FreeGift, 25) X(MoreGamesPlayNowBtnClick, 26) X(MoreGamesPlayOnlineBtnClick, 27)                       \
    X(MoreGamesInstallNowBtnClick, 28) X(AddLifeHomeWithAdClick, 29) X(Retry_With_Ad, 30)                    \
    X(Retry_Without_Ad, 31) X(Challenge_Revive_Ad, 32) X(Challenge_No_Thanks, 33) X(Ch_Desert_Storm, 34)     \
    X(Ch_Freezy_Winter, 35) X(Ch_Dense_Forest, 36) X(Ch_Summer_Beach, 37) X(Day_1_Reward, 38)                \
    X(Day_2_Reward, 39) X(Day_3_Reward, 40) X(FruitHitBtnClick, 41) X(LeaderBoardClick, 42)                  \
    X(FruitHitLevelComplete, 43) X(DailyTaskBtnClick, 44) X(IAPBtn, 47) X(Notification_Granted, 55)          \
    X(Notification_Denied, 56) X(SessionCount, 62) X(RewardedAdComplete, 63) X(InterstitialAds5Viewed, 64)   \
    X(Day, 65) X(level, 66) X(PaidADImpression, 67) X(home_screen_button, 68) X(Level_Start, 69)             \
    X(Level_Failed, 70) X(Level_End, 71) X(InterstitialWatched_5, 72) X(InterstitialWatched_10, 73)          \
    X(InterstitialWatched_25, 74) X(InterstitialWatched_50, 75) X(InterstitialWatched_75, 76)                \
    X(InterstitialWatched_100, 77) X(RewardedWatched_5, 78) X(RewardedWatched_10, 79)                        \
    X(RewardedWatched_25, 80) X(RewardedWatched_50, 81) X(RewardedWatched_75, 82)                            \
    X(RewardedWatched_100, 83) X(Add_apples, 85) X(SpinWheel, 86)

// Spelling and case go out as they stand here, so session_count and HowManyTimes keep their
// different styles.
#define TORVANE_ANALYTIC_PARAMETERS(X)                                                                  \
    X(HowManyTimes, 0) X(Online, 1) X(Offline, 2) X(Levels, 3) X(WhichWay, 4) X(Challenge_Completed, 5) \
    X(session_count, 6) X(Actions, 7) X(Amount, 8)

#define TORVANE_ENUM_MEMBER(name, value) name = value,

enum class AnalyticsEvent : int { TORVANE_ANALYTICS_EVENTS(TORVANE_ENUM_MEMBER) };
enum class AnalyticParameter : int { TORVANE_ANALYTIC_PARAMETERS(TORVANE_ENUM_MEMBER) };
// The ad format named in the ad life-cycle events.
enum class FeAdType : int { Banner = 0, Interstitial = 1, Rewarded = 2 };

#undef TORVANE_ENUM_MEMBER

// Member names; a value without a member gives its number as text.
std::string AnalyticsEventName(AnalyticsEvent e);
std::string AnalyticParameterName(AnalyticParameter p);
// Gives the first part of the ad event names: Banner leads to "Banner_Ad_Loaded".
std::string FeAdTypeName(FeAdType t);
