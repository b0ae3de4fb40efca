#pragma once
// Every screen and popup of the game, by the number it is registered under. Values 32 and
// 41 are kept free.
#include <string>

enum class MenuType : int {
    None = 0,
    Main = 1,
    Setting = 2,
    Gameplay = 3,
    Revive = 4,
    GameOver = 5,
    Exit = 6,
    WatchAd = 7,
    Home = 8,
    Challenges = 9,
    NotEnoughCoins = 10,
    Shop = 11,
    AddLife = 12,
    BossDefeat = 13,
    AddLifeFromStack = 14,
    KnifeUnlock = 15,
    FruitLevelComplete = 16,
    ClaimReward = 17,
    RateUs = 18,
    FirstDailyReward = 19,
    DailyTask = 20,
    LeaderBoard = 21,
    IAP = 22,
    NoInternet = 23,
    ChallengeComplete = 24,
    FruitHitExitDialog = 25,
    AddApple = 26,
    DailyReward = 27,
    RemoveAd = 28,
    Congratulation = 29,
    MoreGames = 30,
    Collection = 31,
    DailyRewardTimeBased = 33,
    InAppUpdate = 34,
    UpdateDownloaded = 35,
    Welcome = 36,
    AddPowerUps = 37,
    Profile = 38,
    Pause = 39,
    Language = 40,
    Stats = 42,
    AppleShop = 43,
    Reward2X = 44,
    Spin = 45,
    GameOver2 = 46,
    Revive2 = 47,
};

// The member name ("Main", "AppleShop"); the number as text for a value without a member.
std::string MenuTypeName(MenuType type);
// The kinds (Main to ChallengeComplete) under which a controller reports its screens.
bool SendsScreenEvents(MenuType current);
// The kinds whose opening and closing play the popup sounds.
bool IsPopupSoundMenu(MenuType type);
