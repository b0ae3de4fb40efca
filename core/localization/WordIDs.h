/*
 * Defines the text ids from a single list that is expanded twice, once into the enum and once into
 * a table of ids with their names. Because both come from the same rows, a name and its number
 * cannot drift apart. The helpers below search that table to turn names or plain numbers into ids
 * and ids into names. The checks at the end run at compile time and stop the build when the list's
 * size, its last number or its gaps change.
 */
#pragma once

// Text ids of the translation table. The values are fixed numbers written in
// the table file (its "enumID"); 29, 95, 99, 100 and 101 are left unused.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Each row passes a name and its number to whatever macro is given as X. Every row but the last
// must end in a backslash with nothing after it, or the list is cut short. Existing numbers must
// stay as they are, since the table file refers to texts by them. Adding a row also means updating
// the checks at the end.
#define TORVANE_WORD_IDS(X) \
    X(PlayID, 0) \
    X(NextID, 1) \
    X(ShopID, 2) \
    X(ExitID, 3) \
    X(SaveID, 4) \
    X(LoadingID, 5) \
    X(HomeID, 6) \
    X(RankID, 7) \
    X(ChallengeID, 8) \
    X(TaskID, 9) \
    X(WaveID, 10) \
    X(StoreID, 11) \
    X(NoAdsID, 12) \
    X(FreeGiftID, 13) \
    X(FreeID, 14) \
    X(MoreGameID, 15) \
    X(FruitHitID, 16) \
    X(ScoreID, 17) \
    X(YesID, 18) \
    X(NoID, 19) \
    X(QuitID, 20) \
    X(QuitTitleID, 21) \
    X(DailyRewardID, 22) \
    X(ClaimID, 23) \
    X(ClaimedID, 24) \
    X(BuyID, 25) \
    X(ContinueWithAdID, 26) \
    X(RewardCalenderID, 27) \
    X(DayID, 28) \
    X(ArrowID, 30) \
    X(SpecialID, 31) \
    X(DaggerID, 32) \
    X(KnifeID, 33) \
    X(EquipID, 34) \
    X(FreezyWinterID, 35) \
    X(DenseForestID, 36) \
    X(SummerBeachID, 37) \
    X(DesertStormID, 38) \
    X(ChallengeWithNumID, 39) \
    X(UnlockAtWaveID, 40) \
    X(ContinueID, 41) \
    X(OkID, 42) \
    X(CloseID, 43) \
    X(LanguageID, 44) \
    X(NoInternetID, 45) \
    X(NoInternetInfoID, 46) \
    X(NoThanksID, 47) \
    X(WatchID, 48) \
    X(UnlockID, 49) \
    X(CongratulationID, 50) \
    X(CongratulationInfoID, 51) \
    X(WeveImprovedID, 52) \
    X(WeveImprovedInfoID, 53) \
    X(UpgradeNowID, 54) \
    X(RestartNowID, 55) \
    X(RestartNowInfoID, 56) \
    X(PowerUpID, 57) \
    X(LeaderBoardID, 58) \
    X(RefreshID, 59) \
    X(ConnectID, 60) \
    X(CollectionID, 61) \
    X(BossFightID, 62) \
    X(CompletedID, 63) \
    X(ReviveID, 64) \
    X(WaveFailedID, 65) \
    X(RestartID, 66) \
    X(ShareID, 67) \
    X(PrivacyPolicyID, 68) \
    X(NoInternetInfo2ID, 69) \
    X(NextChallengeID, 70) \
    X(FailedID, 71) \
    X(StageID, 72) \
    X(NextStageID, 73) \
    X(AreyouSureID, 74) \
    X(TargetID, 75) \
    X(StageCompleteID, 76) \
    X(ComboXID, 77) \
    X(MissID, 78) \
    X(OopsID, 79) \
    X(NotenoughapplesID, 80) \
    X(NextWaveID, 81) \
    X(SettingsID, 82) \
    X(DailyTaskID, 83) \
    X(DailyTaskInfoID, 84) \
    X(WatchVideoID, 85) \
    X(DefeatBossID, 86) \
    X(GoodID, 87) \
    X(PerfectID, 88) \
    X(TaptoContinueID, 89) \
    X(FruitHitTutTextID, 90) \
    X(TryAgainlaterID, 91) \
    X(AllknifeunlockedID, 92) \
    X(RewardAlreadyClaimedID, 93) \
    X(AlreadyClaimedID, 94) \
    X(RetryID, 96) \
    X(EnterFewWordsID, 97) \
    X(NotEnoughAppleForBuyID, 98) \
    X(CheckInternetID, 102) \
    X(EntryNotFoundID, 103) \
    X(RefreshingID, 104) \
    X(BossNotDefeatedID, 105) \
    X(NoScoreAchievedID, 106) \
    X(NolevelCompletedID, 107) \
    X(ScoreTextID, 108) \
    X(LevelID, 109) \
    X(ConnectWithGoogleID, 110) \
    X(NoInternetAvailableID, 111) \
    X(GooglePlayNotAuthenticateID, 112) \
    X(PleaseConnectGameCenterID, 113) \
    X(GameCenterNotAuthenticateID, 114) \
    X(RateUsID, 115) \
    X(FeedbackID, 116) \
    X(TellExperienceID, 117) \
    X(SendFeedbackID, 118) \
    X(RateUsTitleID, 119) \
    X(RateUsTitle5ID, 120) \
    X(RateUsDis1ID, 121) \
    X(RateUsDis2ID, 122) \
    X(RateUsDis3ID, 123) \
    X(RateUsTitle4ID, 124) \
    X(RateUsTitle3ID, 125) \
    X(RateUsTitle2ID, 126) \
    X(RateUsTitle1ID, 127) \
    X(EnterYourFeedbackID, 128) \
    X(PlayMinutes, 129) \
    X(WatchAd, 130) \
    X(WaveComplete, 131) \
    X(DefeatBoss, 132) \
    X(UnlockKnife, 133) \
    X(DesertStormChallenge, 134) \
    X(DefeatChallengeBoss, 135) \
    X(LevelComplete, 136) \
    X(RateUs, 137) \
    X(FruitLevelComplete, 138) \
    X(CompleteChallenge, 139) \
    X(FreezyWinterChallenge, 140) \
    X(SummerBeachChallenge, 141) \
    X(DenseForestChallenge, 142) \
    X(Share, 143) \
    X(GoID, 144) \
    X(ClaimNowID, 145) \
    X(YouGotAppleID, 146) \
    X(PauseID, 147) \
    X(FreeLootForYouID, 148) \
    X(NewKnifeID, 149) \
    X(UnlockedID, 150) \
    X(RemoveAdsInfoID, 151) \
    X(DefeatID, 152) \
    X(CompleteID, 153) \
    X(GoToShopID, 154) \
    X(WaveWithoutNumID, 155) \
    X(QuickBreakID, 156) \
    X(ADBreakID, 157) \
    X(ShortBreakID, 158) \
    X(KeepPlayingID, 159)

// Scoped: several ids share their names with daily-task and menu enumerators.
enum class WordIDs : int {
// Turns X(ShopID, 2) into "ShopID = 2,"; an enum allows the comma left after the last member.
#define TORVANE_WORD_ID_MEMBER(name, value) name = value,
    TORVANE_WORD_IDS(TORVANE_WORD_ID_MEMBER)
#undef TORVANE_WORD_ID_MEMBER
};

// The name views a string literal, which lives as long as the program, so an entry can be copied
// freely.
struct WordIdEntry {
    WordIDs id;
    std::string_view name;
};

// The # operator turns the member name into a string, so X(ShopID, 2) becomes an entry with
// WordIDs::ShopID and "ShopID". The array's size is deduced from the rows, in list order.
inline constexpr std::array kWordIdEntries{
#define TORVANE_WORD_ID_ENTRY(name, value) WordIdEntry{WordIDs::name, #name},
    TORVANE_WORD_IDS(TORVANE_WORD_ID_ENTRY)
#undef TORVANE_WORD_ID_ENTRY
};

#undef TORVANE_WORD_IDS

// Number of ids, not a bound for their values: there are 155 ids, yet the highest value is 159.
inline constexpr std::size_t kWordIdCount = kWordIdEntries.size();

// Filled at compile time in list order. A position is not an id's number: after the gap at 29,
// index 29 holds ArrowID, which is 30.
inline constexpr std::array<WordIDs, kWordIdCount> kAllWordIds = [] {
    std::array<WordIDs, kWordIdCount> ids{};
    for (std::size_t i = 0; i < kWordIdCount; ++i) {
        ids[i] = kWordIdEntries[i].id;
    }
    return ids;
}();

// A scoped enum does not convert to int by itself. The result is the number used as enumID in the
// table and as the key of the manager's lookup.
constexpr int ToInt(WordIDs id) { return static_cast<int>(id); }

// Member name as written in code; empty for a value that names no id.
constexpr std::string_view WordIdName(WordIDs id) {
    // Searches instead of indexing because the gaps shift positions: RetryID is 96 but sits at
    // index 94.
    for (const auto& entry : kWordIdEntries) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return {};
}

// Daily tasks pick their title by task name, so names map back to ids.
constexpr std::optional<WordIDs> WordIdFromName(std::string_view name) {
    // The match is exact and case-sensitive. "Share" and "ShareID" are different ids, 143 and 67,
    // so the suffix matters.
    for (const auto& entry : kWordIdEntries) {
        if (entry.name == name) {
            return entry.id;
        }
    }
    return std::nullopt;
}

// A cast would accept any int, even one that names no id; this checks membership first, so 30
// gives ArrowID and 29 gives nothing. If two rows shared a number, the earlier one would be
// returned.
constexpr std::optional<WordIDs> WordIdFromInt(int value) {
    for (const auto& entry : kWordIdEntries) {
        if (ToInt(entry.id) == value) {
            return entry.id;
        }
    }
    return std::nullopt;
}

// Values 0 to 159 make 160 numbers, and the five unused ones leave 155.
static_assert(kWordIdCount == 155);
static_assert(ToInt(WordIDs::KeepPlayingID) == 159);
// Giving one of the unused numbers to a new id fails the build here.
static_assert(!WordIdFromInt(29) && !WordIdFromInt(95) && !WordIdFromInt(99) &&
              !WordIdFromInt(100) && !WordIdFromInt(101));
