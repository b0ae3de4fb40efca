/*
 * Looks up facts about a menu kind without changing any state: its name from a table, its place in
 * the reporting range and its membership of the popup sound list. BaseMenuController uses the
 * answers for log text, to gate screen events and to decide on sounds.
 */
#include "core/menu/MenuType.h"

#include <array>
#include <utility>

namespace {

// The size has to grow with each added row, because a 47th row would not compile. A kind left out
// of the table still gets its number as text.
constexpr std::array<std::pair<MenuType, const char*>, 46> kNames{{
    {MenuType::None, "None"},
    {MenuType::Main, "Main"},
    {MenuType::Setting, "Setting"},
    {MenuType::Gameplay, "Gameplay"},
    {MenuType::Revive, "Revive"},
    {MenuType::GameOver, "GameOver"},
    {MenuType::Exit, "Exit"},
    {MenuType::WatchAd, "WatchAd"},
    {MenuType::Home, "Home"},
    {MenuType::Challenges, "Challenges"},
    {MenuType::NotEnoughCoins, "NotEnoughCoins"},
    {MenuType::Shop, "Shop"},
    {MenuType::AddLife, "AddLife"},
    {MenuType::BossDefeat, "BossDefeat"},
    {MenuType::AddLifeFromStack, "AddLifeFromStack"},
    {MenuType::KnifeUnlock, "KnifeUnlock"},
    {MenuType::FruitLevelComplete, "FruitLevelComplete"},
    {MenuType::ClaimReward, "ClaimReward"},
    {MenuType::RateUs, "RateUs"},
    {MenuType::FirstDailyReward, "FirstDailyReward"},
    {MenuType::DailyTask, "DailyTask"},
    {MenuType::LeaderBoard, "LeaderBoard"},
    {MenuType::IAP, "IAP"},
    {MenuType::NoInternet, "NoInternet"},
    {MenuType::ChallengeComplete, "ChallengeComplete"},
    {MenuType::FruitHitExitDialog, "FruitHitExitDialog"},
    {MenuType::AddApple, "AddApple"},
    {MenuType::DailyReward, "DailyReward"},
    {MenuType::RemoveAd, "RemoveAd"},
    {MenuType::Congratulation, "Congratulation"},
    {MenuType::MoreGames, "MoreGames"},
    {MenuType::Collection, "Collection"},
    {MenuType::DailyRewardTimeBased, "DailyRewardTimeBased"},
    {MenuType::InAppUpdate, "InAppUpdate"},
    {MenuType::UpdateDownloaded, "UpdateDownloaded"},
    {MenuType::Welcome, "Welcome"},
    {MenuType::AddPowerUps, "AddPowerUps"},
    {MenuType::Profile, "Profile"},
    {MenuType::Pause, "Pause"},
    {MenuType::Language, "Language"},
    {MenuType::Stats, "Stats"},
    {MenuType::AppleShop, "AppleShop"},
    {MenuType::Reward2X, "Reward2X"},
    {MenuType::Spin, "Spin"},
    {MenuType::GameOver2, "GameOver2"},
    {MenuType::Revive2, "Revive2"},
}};

}  // namespace

std::string MenuTypeName(MenuType type) {
    // Rows are found by value, not by index, because the free values 32 and 41 shift them: Stats
    // is 42 but sits at index 40.
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return std::to_string(static_cast<int>(type));
}

bool SendsScreenEvents(MenuType current) {
    // A comparison of numbers, so the enum's values matter: None (0) and FruitHitExitDialog (25)
    // fall just outside, and a kind given a number from 1 to 24 reports without a change here.
    return current >= MenuType::Main && current <= MenuType::ChallengeComplete;
}

bool IsPopupSoundMenu(MenuType type) {
    // On closing, the controller asks before its current kind moves on, so the closed menu decides
    // the sound, not the one it uncovers.
    switch (type) {
        case MenuType::Setting:
        case MenuType::Exit:
        case MenuType::Home:
        case MenuType::RateUs:
        case MenuType::NoInternet:
        case MenuType::Congratulation:
            return true;
        default:
            return false;
    }
}
