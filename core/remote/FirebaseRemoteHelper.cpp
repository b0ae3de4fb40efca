/*
 * Drives Remote Config through a chain of asynchronous callbacks, InitializeRemoteConfig to
 * OnDefaultsSet to OnFetched to OnActivated, where each failure branch jumps straight to
 * RemoteConfigResponse. That method copies the ad keys first and the game keys second, then moves
 * the loading step on. The typed readers report a bad value by throwing, and TryCatch around each
 * key turns the throw into a log line, so one malformed key keeps its old target and the keys
 * after it are still read. Two flags, _started and _responded, keep the chain and the copy from
 * running twice.
 */
#include "core/remote/FirebaseRemoteHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "ads/AdsManager.h"
#include "core/GameConstants.h"
#include "ads/AdsRcDataScriptable.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/JsonRead.h"
#include "core/startup/Loading.h"
#include "core/remote/RcPrefData.h"
#include "core/remote/RcScriptable.h"
#include "core/utils/Utils.h"
#include "gameplay/data/CircleData.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace {

using engine::services::ConfigDefault;
using JsonRead::Json;

// Boolean and Double end in this call without a return statement, and Int32 dereferences its
// optional right after it, so it must stay [[noreturn]] and must throw. The exception type derives
// from std::exception, which is what TryCatch catches.
[[noreturn]] void Refuse(std::string_view key, std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("{}: \"{}\" is not {}", key, engine::Log::Excerpt(text), expected));
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

template <typename T>
T Record(std::string_view text) {
    return JsonRead::Parse<T>(text);
}

// Takes value into target only when it is above 0.
bool TakePositive(int value, int& target) {
    if (value <= 0) return false;
    target = value;
    return true;
}

// Serialises the same list that InAppAppleAmounts hands to other code, giving
// [60,150,250,500,1000,2000], so the registered default text and the amounts in code cannot drift
// apart.
std::string InAppAppleData() { return Json(FirebaseRemoteHelper::InAppAppleAmounts()).dump(); }

// The default is built by filling an RcNewWave and dumping it, so it has the shape
// NonEmptyRecord<RcNewWave> later parses for "torvane_new_waves". Medium starts from 6, Hard from
// 9 and VeryHard from 12; a renamed field changes both sides together.
std::string InAppNewWaves() {
    RcNewWave wave;
    wave.DifficultyStartFrom.Set(kDifficultyNames[Difficulty::Medium], 6);
    wave.DifficultyStartFrom.Set(kDifficultyNames[Difficulty::Hard], 9);
    wave.DifficultyStartFrom.Set(kDifficultyNames[Difficulty::VeryHard], 12);
    return Json(wave).dump();
}

}  // namespace

const std::vector<int>& FirebaseRemoteHelper::InAppAppleAmounts() {
    // Built on the first call and kept for the rest of the process, so callers may hold the
    // returned reference.
    static const std::vector<int> amounts{60, 150, 250, 500, 1000, 2000};
    return amounts;
}

std::vector<std::pair<std::string, ConfigDefault>> FirebaseRemoteHelper::InAppDefaults() {
    std::vector<std::pair<std::string, ConfigDefault>> d;
    d.emplace_back("torvane_is_immediate_in_app_update", false);
    d.emplace_back("torvane_is_show_app_open", false);
    // The same constant initialises interstitialShowTime, so the cool-down is 40 seconds whether
    // the registered default is read or the step fails before assigning.
    d.emplace_back("torvane_interstitial_time_interval", kDefaultInterstitialInterval);
    for (const char* key : {"interstitial_ad_config", "banner_ad_config", "torvane_ad_netwok_type_config",
                            "torvane_banner_ad_id", "torvane_interstitial_ad_id", "torvane_rewarded_ad_id",
                            "torvane_appopen_ad_id", "torvane_rating_array", "torvane_change_revive",
                            "torvane_entry_btn_interstitial", "torvane_privacy_policy", "torvane_gamover_banner_data",
                            "torvane_change_like_ormund"}) {
        d.emplace_back(key, "");
    }
    d.emplace_back("torvane_apple_data", InAppAppleData());
    d.emplace_back("torvane_new_waves", InAppNewWaves());
    return d;
}

std::vector<int> FirebaseRemoteHelper::RatingList(std::string_view text) {
    const Json j = JsonRead::Document(text);
    // Only a JSON null stops here. The caller treats the empty result as "nothing sent" and leaves
    // both the stored rating list and the rating index alone.
    if (j.is_null()) return {};
    return JsonRead::Int32List(j, "rating array");
}

// Why a remote board-level table cannot replace the stored one; empty when it can. Beyond
// what the table's own check asks, every difficulty needs a level, and every level a
// positive knife count and rotation steps of positive length.
std::string FirebaseRemoteHelper::CircleTableProblem(std::string_view text) {
    if (!CircleData::Validate(text)) return "it does not read as a level table";
    const std::optional<CircleData> table = CircleData::Parse(text);
    if (!table) return "it is not a JSON object";
    // Difficulties are checked in index order and the first problem found is returned, so the
    // message names one cause even when the table has several. If difficulty 2 has an empty list,
    // the result is "difficulty 2 has no level" and difficulty 3 is not looked at.
    for (int d = 0; d < CircleData::kDifficultyCount; ++d) {
        const auto& levels = table->List(d);
        if (levels.empty()) return fmt::format("difficulty {} has no level", d);
        for (const CircleLevel& level : levels) {
            if (level.totalKnifeCount <= 0) return fmt::format("a level of difficulty {} has no knives to throw", d);
            for (const CircleRotation& step : level.rotations) {
                // The negated comparison also rejects NaN, which a plain step.time <= 0 would let
                // through.
                if (!(step.time > 0)) return fmt::format("a rotation of difficulty {} does not last", d);
            }
        }
    }
    return {};
}

void FirebaseRemoteHelper::Awake() {
    Singleton<FirebaseRemoteHelper>::Awake();
    // The base Awake has to run first because it settles whether this instance is a duplicate. A
    // duplicate on its way out must not go on to set itself up.
    if (removingSelf()) return;
    // A placeholder, so the pointer is usable before any remote value arrives; RcAdsData swaps it
    // for the ad layer's asset if an ad manager exists by then.
    if (!adsRcDataScriptable) adsRcDataScriptable = std::make_shared<AdsRcDataScriptable>();
}

void FirebaseRemoteHelper::log(std::string_view message) {
    engine::Log::Info(fmt::format("<color=#FFEA4C>[RC]</color> {}", engine::Log::Excerpt(message)));
}

// Runs the action before returning, which is why the key steps can capture locals and parameters
// by reference. Whatever the action assigned before it threw stays assigned, so a step should
// finish reading and checking before it writes to its target.
void FirebaseRemoteHelper::TryCatch(std::string_view key, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Info(fmt::format("{}: {}", key, engine::Log::Excerpt(e.what(), 200)));
    }
}

void FirebaseRemoteHelper::InitializeRemoteConfig() {
    if (_started) return;
    // Set before the asynchronous call, so a second call made while the first is still pending
    // returns at once instead of starting another fetch.
    _started = true;
    // The callback may run after this object is destroyed. It therefore captures a Ref and tests
    // it when it runs, rather than capturing this; the later callbacks in the chain do the same.
    engine::Ref<FirebaseRemoteHelper> self(this);
    // The task's outcome is not looked at: even when registering the defaults fails, the chain
    // goes on to the fetch, since values cached from an earlier launch may still be readable.
    Config().SetDefaultsAsync(InAppDefaults()).ContinueWith([self](const engine::services::Task<>&) {
        if (self) self->OnDefaultsSet();
    });
}

void FirebaseRemoteHelper::OnDefaultsSet() {
    if (!Utils::CheckInternet(false)) {
        log("No internet. Using cached/default Remote Config values.");
        RemoteConfigResponse();
        return;
    }
    engine::Ref<FirebaseRemoteHelper> self(this);
    // A zero cache expiration makes Remote Config ask the server even when a recent fetch is
    // cached; with the library's default expiration, a changed value could stay unseen for hours.
    Config().FetchAsync(engine::TimeSpan::Zero()).ContinueWith([self](const engine::services::Task<>& task) {
        if (self) self->OnFetched(task);
    });
}

void FirebaseRemoteHelper::OnFetched(const engine::services::Task<>& task) {
    if (task.IsFaulted() || task.IsCanceled()) {
        engine::Log::Warning("Remote Config fetch failed. Using cached values.");
        RemoteConfigResponse();
        return;
    }
    // A task can complete without a fault and still not have brought new values, for instance when
    // the service throttles the request, so the recorded status is checked separately from the
    // task state.
    const auto status = Config().Info().lastFetchStatus;
    if (status != engine::services::LastFetchStatus::Success) {
        engine::Log::Warning(fmt::format("Fetch unsuccessful. Using cached values. Status: {}",
                                         engine::services::LastFetchStatusName(status)));
        RemoteConfigResponse();
        return;
    }
    engine::Ref<FirebaseRemoteHelper> self(this);
    // Fetched values are held apart until they are activated. Copying before this completes would
    // read the previously active set.
    Config().ActivateAsync().ContinueWith([self](const engine::services::Task<bool>& activated) {
        if (self) self->OnActivated(activated);
    });
}

void FirebaseRemoteHelper::OnActivated(const engine::services::Task<bool>& task) {
    if (task.IsFaulted() || task.IsCanceled()) {
        engine::Log::Warning("ActivateAsync failed. Using cached values.");
    } else {
        log("Remote Config activated. Fetch time: " + Config().Info().fetchTime.ToString());
    }
    // Reached on failure and success alike. The task's bool is not consulted: Remote Config
    // reports false when there was nothing new to activate, and the active values still have to be
    // copied in that case.
    RemoteConfigResponse();
}

void FirebaseRemoteHelper::RemoteConfigResponse() {
    if (_responded) return;
    // Set before the copy starts, so a call arriving during the copy cannot start a second one.
    _responded = true;
    RcAdsData();
    RcData();
    // Comes last so that code waiting for this start-up step finds the copied values in place. It
    // is also reached when RcData returns early for lack of a GameManager, so loading does not
    // stall on that.
    Loading::Value = StartupStep::InitRemoteConfig;
}

engine::services::RemoteConfig& FirebaseRemoteHelper::Config() { return engine::services::RemoteConfig::DefaultInstance(); }

std::string FirebaseRemoteHelper::Text(std::string_view key) const { return Config().GetValue(key).StringValue(); }

bool FirebaseRemoteHelper::Boolean(std::string_view key) const {
    const auto value = Config().GetValue(key);
    if (auto b = value.BooleanValue()) return *b;
    Refuse(key, value.StringValue(), "a boolean");
}

int FirebaseRemoteHelper::Int32(std::string_view key) const {
    const auto value = Config().GetValue(key);
    const auto n = value.LongValue();
    if (!n) Refuse(key, value.StringValue(), "a whole number");
    // The comparison is made on the wider integer before the cast. 3000000000 exceeds 2147483647
    // and is refused here; narrowed unchecked to 32 bits it would become -1294967296.
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        Refuse(key, value.StringValue(), "a 32-bit whole number");
    return static_cast<int>(*n);
}

double FirebaseRemoteHelper::Double(std::string_view key) const {
    const auto value = Config().GetValue(key);
    if (auto d = value.DoubleValue()) return *d;
    Refuse(key, value.StringValue(), "a number");
}

// False is as valid as true, so there is no value that means "keep the old one". The target
// survives only when Boolean throws, because the throw comes before the assignment.
void FirebaseRemoteHelper::AlwaysBool(const char* key, const char* label, bool& target) {
    TryCatch(key, [&] {
        target = Boolean(key);
        log(std::string(label) + BoolText(target));
    });
}

void FirebaseRemoteHelper::NonEmptyText(const char* key, const char* label, std::string& target, Logged logged) {
    TryCatch(key, [&] {
        const std::string text = Text(key);
        if (!text.empty()) target = text;
        // With Logged::Always an empty value still prints the bare label, which shows that the key
        // was read and had nothing to apply. With Logged::WhenTaken an empty value leaves no trace
        // in the log.
        if (!text.empty() || logged == Logged::Always) log(label + text);
    });
}

// T is named by the caller and decides how the text is parsed, while Target is deduced from the
// argument. Parsing finishes before the assignment, so text that does not parse leaves the old
// record whole.
template <typename T, typename Target>
void FirebaseRemoteHelper::NonEmptyRecord(const char* key, const char* label, Target& target, Logged logged) {
    TryCatch(key, [&] {
        const std::string text = Text(key);
        if (!text.empty()) target = Record<T>(text);
        if (!text.empty() || logged == Logged::Always) log(label + text);
    });
}

// With a target of 5, a value of 8 replaces it, while 0 or -2 leaves 5 in place. An untaken value
// is logged only under Logged::Always, and the line then shows the value read, not the one in
// force.
void FirebaseRemoteHelper::PositiveInt(const char* key, const char* label, int& target, Logged logged) {
    TryCatch(key, [&] {
        const int value = Int32(key);
        const bool taken = TakePositive(value, target);
        if (taken || logged == Logged::Always) log(fmt::format("{}{}", label, value));
    });
}

void FirebaseRemoteHelper::RcAdsData() {
    AdsManager* ads = AdsManager::FindInstance();
    // The ad layer's own asset receives the remote values.
    if (ads) adsRcDataScriptable = ads->adsRcDataScriptable;
    // Covers both the lack of an ad manager and an ad manager whose asset pointer is null, so the
    // reference taken next is valid. The member shared_ptr keeps the asset alive for as long as
    // that reference is used.
    if (!adsRcDataScriptable) adsRcDataScriptable = std::make_shared<AdsRcDataScriptable>();
    AdsRcDataScriptable& asset = *adsRcDataScriptable;
    AdRcData& rcData = asset.rcData;

    NonEmptyRecord<InterstitialData>("torvane_interstitial_ad_id", "Interstitial Data ", rcData.interstitialData,
                                     Logged::WhenTaken);
    TryCatch("torvane_interstitial_time_interval", [&] {
        const double seconds = Double("torvane_interstitial_time_interval");
        // A cool-down that is not a finite, non-negative float would stop or flood interstitials.
        if (!std::isfinite(seconds) || seconds < 0 || seconds > std::numeric_limits<float>::max())
            Refuse("torvane_interstitial_time_interval", fmt::format("{}", seconds), "a cool-down in seconds");
        // Reached only after the range check, so the narrowing to float is well defined and a
        // refused value leaves the previous cool-down. Zero passes and means no waiting time.
        interstitialShowTime = static_cast<float>(seconds);
        log(fmt::format("Show Interstitial Time Interval - {}", seconds));
    });
    NonEmptyRecord<RewardedData>("torvane_rewarded_ad_id", "Rewarded Data ", rcData.rewardedData, Logged::WhenTaken);
    NonEmptyText("torvane_banner_ad_id", "Banner Data ", rcData.bannerId, Logged::WhenTaken);
    NonEmptyRecord<InterstitialConfig>("interstitial_ad_config", "InterstitialConfig - ", asset.interstitialConfig,
                                       Logged::Always);
    NonEmptyRecord<BannerConfig>("banner_ad_config", "BannerConfig - ", asset.bannerConfig, Logged::Always);
    NonEmptyText("torvane_appopen_ad_id", "AppOpen Data ", rcData.appOpenId, Logged::WhenTaken);
    // Runs after the interstitial, rewarded, banner and app-open id steps because it serialises
    // the whole of rcData, not just the network list. Moved above them, the stored text would miss
    // the ids read in this launch.
    TryCatch("torvane_ad_netwok_type_config", [&] {
        const std::string text = Text("torvane_ad_netwok_type_config");
        if (text.empty()) return;
        auto networks = Record<std::vector<AdNetwork>>(text);
        // An empty order would leave the ad layer without a primary network.
        if (networks.empty()) return;
        rcData.adNetworks = std::move(networks);
        RcPrefData::set_RcAdData(Json(rcData).dump());
        if (ads) ads->SetAdData();
        log("Ad Data " + text);
    });
    AlwaysBool("torvane_is_show_app_open", "IsShowAppOpen", asset.isShowAppOpen);
    // Outside any key step on purpose of order: the ad layer gets the cool-down whether its step
    // succeeded or failed, in which case the value is the one held before.
    if (ads) ads->interstitialShowTime = interstitialShowTime;
}

void FirebaseRemoteHelper::RcData() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("[RC] No GameManager; the game keys are not applied.");
        return;
    }
    // The shipped settings are loaded only when the manager has none yet. The steps below
    // overwrite single fields, so a key that is empty or fails leaves the shipped value standing.
    if (!manager->rcScriptable) manager->rcScriptable = RcScriptable::LoadShipped();
    RcScriptable& rc = *manager->rcScriptable;
    RcDataRecords(*manager, rc);
    RcDataValues(*manager, rc);
    RcDataUnlocks(rc);
}

void FirebaseRemoteHelper::RcDataRecords(GameManager& manager, RcScriptable& rc) {
    TryCatch("torvane_rating_array", [&] {
        const std::string text = Text("torvane_rating_array");
        if (text.empty()) return;
        std::vector<int> list = RatingList(text);
        if (list.empty()) return;
        // The current index is kept if the new list still contains it, otherwise it moves to the
        // first entry. With a list of 3, 7, 12, an index of 7 stays and an index of 5 becomes 3.
        // This must precede the move of list below, which gives up its contents.
        if (std::find(list.begin(), list.end(), GameData::ShowRatingIndex()) == list.end())
            GameData::set_ShowRatingIndex(list.front());
        rc.ratingArray = std::move(list);
        log("Rating Array" + text);
    });
    AlwaysBool("torvane_is_immediate_in_app_update", "isImmediateInAppUpdate - ", rc.isImmediateInAppUpdate);
    NonEmptyText("torvane_time_based_reward_data", "RcTimeBasedReward - ", rc.timeBasedReward, Logged::Always);
    NonEmptyRecord<ChangeRevive>("torvane_change_revive", "Change Revive", rc.changeRevive, Logged::Always);
    NonEmptyRecord<EntryInterstitial>("torvane_entry_btn_interstitial", "Entry Interstitial", rc.entryInterstitial,
                                      Logged::Always);
    NonEmptyText("torvane_privacy_policy", "Privacy Policy", rc.privacyPolicy, Logged::Always);
    NonEmptyRecord<GameOverRcData>("torvane_gamover_banner_data", "Show GameOver Banner", rc.gameOverRcData,
                                   Logged::WhenTaken);
    TryCatch("torvane_change_like_ormund", [&] {
        const std::string text = Text("torvane_change_like_ormund");
        if (text.empty()) return;
        manager.changeLikeOrmund = Record<ChangeLikeOrmund>(text);
        // The count is held in two places, so it is refreshed in the same step as the record it
        // comes from; code reading either one sees the same number.
        manager.noThanksAdCount = manager.changeLikeOrmund.noThanksAdCount;
        log("RcChangeLikeOrmund" + text);
    });
    AlwaysBool("torvane_show_ad_after_revive_time_over", "showAdAfterTimeOver", rc.showAdAfterTimeOver);
    NonEmptyRecord<ShowAdOnRestart>("torvane_show_ad_on_restart", "Rc Show Ad On Restart", manager.showAdOnRestart,
                                    Logged::WhenTaken);
    TryCatch("torvane_more_game_new", [&] {
        const std::string text = Text("torvane_more_game_new");
        if (text.empty()) return;
        // Stored before it is checked: the catalogue reads the text itself.
        rc.moreGamesDataNew = text;
        JsonRead::Object(JsonRead::Document(text), "MoreGameDataNew");
        log("More games = MoreGameDataNew");
    });
    TryCatch("torvane_increase_knife_count", [&] {
        const int knives = Int32("torvane_increase_knife_count");
        // Zero is a usable setting here, meaning no extra knives, so PositiveInt would not do: it
        // would ignore a 0 and keep the earlier count.
        if (knives < 0) Refuse("torvane_increase_knife_count", std::to_string(knives), "a knife count of 0 or more");
        rc.addKnife = knives;
        log(fmt::format("addKnife{}", knives));
    });
    TryCatch("torvane_notification_data", [&] {
        const std::string text = Text("torvane_notification_data");
        if (!text.empty()) engine::PlayerPrefs::SetString(kNotificationDataKey, text);
        log("RcNotificationData" + text);
    });
    NonEmptyRecord<RcNewWave>("torvane_new_waves", "newWaves", manager.newWave, Logged::WhenTaken);
}

void FirebaseRemoteHelper::RcDataValues(GameManager& manager, RcScriptable& rc) {
    TryCatch("torvane_discord_link", [&] {
        // Assigned without an emptiness test, unlike the NonEmptyText steps, so an empty value
        // clears the link.
        rc.discordLink = Text("torvane_discord_link");
        log("Discord Link" + rc.discordLink);
    });
    NonEmptyRecord<Extension::SerializedDictionary<std::string, int>>(
        "torvane_gift_reward_probability", "Gift Reward Probability", rc.rewardProbability, Logged::WhenTaken);
    PositiveInt("torvane_ad_free_time_for_gift", "adFreeTime", rc.adFreeTime, Logged::WhenTaken);
    TryCatch("torvane_entry_interstitial_start_from_wave", [&] {
        // Any 32-bit value is taken as it is, zero and negatives included, so code that uses this
        // wave number has to cope with them.
        manager.showEntryAdFromWave = Int32("torvane_entry_interstitial_start_from_wave");
        log(fmt::format("Entry Interstitial{}", manager.showEntryAdFromWave));
    });
    NonEmptyText("torvane_apple_data", "RcAppleData", rc.appleData, Logged::WhenTaken);
    PositiveInt("torvane_welcome_gift_count", "Welcome Gift", rc.welcomeGift, Logged::WhenTaken);
    PositiveInt("torvane_wave_complete_apple_count", "Wave Complete Apples", rc.waveCompleteApples, Logged::WhenTaken);
    AlwaysBool("torvane_easy_starting_3_wave", "Easy Starting Wave", rc.easyStartingWave);
    TryCatch("torvane_circle_data", [&] {
        const std::string text = Text("torvane_circle_data");
        // A refused table or a failed write throws out of this call, so the log line below is
        // skipped and TryCatch prints the reason instead.
        if (!text.empty()) WriteCircleLevels(text);
        log("RcCircleData" + text);
    });
    NonEmptyText("torvane_waves_with_difficulty", "RcWaveDifficulty", rc.waveDifficulty, Logged::Always);
    NonEmptyText("torvane_show_spin_data", "SpinData", rc.spinData, Logged::WhenTaken);
    PositiveInt("torvane_daily_task_unlock_level", "DailyTaskUnlockLevel", rc.dailyTaskUnlockLevel, Logged::WhenTaken);
    PositiveInt("torvane_leader_board_unlock_level", "LeaderboardUnlockLevel", rc.leaderboardUnlockLevel, Logged::WhenTaken);
    PositiveInt("torvane_challenge_unlock_level", "ChallengeUnlockLevel", rc.challengeUnlockLevel, Logged::WhenTaken);
    PositiveInt("torvane_skip_wave_apple", "SkipWaveApple", rc.skipWaveApple, Logged::WhenTaken);
    AlwaysBool("torvane_new_revive_screen", "NewReviveScreen", rc.newReviveScreen);
    AlwaysBool("torvane_new_game_over_screen", "NewGameOverScreen", rc.waveFailedScreen);
    PositiveInt("torvane_revive_apple_count", "ReviveCoin", rc.reviveApple, Logged::Always);
    PositiveInt("torvane_revive_timer", "ReviveTime", rc.reviveTime, Logged::WhenTaken);
}

// The five entries share one record type but are parsed one by one, so a malformed entry costs
// only its own feature the update.
void FirebaseRemoteHelper::RcDataUnlocks(RcScriptable& rc) {
    NonEmptyRecord<ItemUnlock>("spin_config", "SpinConfig", rc.spin, Logged::WhenTaken);
    NonEmptyRecord<ItemUnlock>("daily_reward_config", "DailyRewardConfig", rc.dailyReward, Logged::WhenTaken);
    NonEmptyRecord<ItemUnlock>("fruit_hit_config", "FruitHitConfig", rc.fruitHit, Logged::WhenTaken);
    NonEmptyRecord<ItemUnlock>("more_games_config", "MoreGamesConfig", rc.moreGames, Logged::WhenTaken);
    NonEmptyRecord<ItemUnlock>("free_gift_config", "FreeGiftConfig", rc.freeGift, Logged::WhenTaken);
}

void FirebaseRemoteHelper::WriteCircleLevels(const std::string& text) {
    // The whole check comes before the file is touched, so a refused table never reaches the disk.
    if (const std::string problem = CircleTableProblem(text); !problem.empty())
        throw std::invalid_argument("the board-level table is refused, the last good one stays: " + problem);
    // The atomic write is meant to leave either the old file or the complete new one, and a false
    // result becomes an exception so that the failure shows up in the log under the key's name.
    if (!engine::Files::WriteAllTextAtomic(engine::DataFolder::File(kCircleLevelsFile), text))
        throw std::runtime_error("the board-level file could not be written");
}
