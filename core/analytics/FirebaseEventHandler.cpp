/*
 * Builds the analytics events for screens, levels, ads and launches and passes them to Firebase.
 * Send is the common gate: it drops an event while the service is unavailable, drops gated ones in
 * test mode too, and logs exceptions instead of passing them on; a few senders make their own
 * checks. The counters live in analyticPref, which Awake loads from PlayerPrefs and the counting
 * methods write back through SaveData. They advance whether or not an event goes out, so a
 * milestone passed while the service is down is not sent later.
 */
#include "core/analytics/FirebaseEventHandler.h"

#include "ads/AdsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuType.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/firebase/CrashLog.h"
#include "platform/services/firebase/FirebaseApp.h"

namespace {

using engine::services::Analytics;
using engine::services::CrashLog;
using JsonRead::Json;

// Counter values before the current ad is added: 4 means that the fifth ad is being counted. Entry
// i belongs to entry i of both event arrays below, so the three must keep the same order and
// length.
constexpr int kMilestoneCounts[6] = {4, 9, 24, 49, 74, 99};
constexpr AnalyticsEvent kInterstitialMilestones[6] = {
    AnalyticsEvent::InterstitialWatched_5,  AnalyticsEvent::InterstitialWatched_10, AnalyticsEvent::InterstitialWatched_25,
    AnalyticsEvent::InterstitialWatched_50, AnalyticsEvent::InterstitialWatched_75, AnalyticsEvent::InterstitialWatched_100};
constexpr AnalyticsEvent kRewardedMilestones[6] = {
    AnalyticsEvent::RewardedWatched_5,  AnalyticsEvent::RewardedWatched_10, AnalyticsEvent::RewardedWatched_25,
    AnalyticsEvent::RewardedWatched_50, AnalyticsEvent::RewardedWatched_75, AnalyticsEvent::RewardedWatched_100};

// Counters stop at the top instead of wrapping.
int Bump(int& counter) {
    if (counter < INT_MAX) ++counter;
    return counter;
}

// Ad values arrive in millionths of the currency unit: 2,500,000 gives 2.5.
double Units(const engine::services::AdValue& v) { return static_cast<double>(v.valueMicros) / 1'000'000.0; }

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string DeviceRam() {
    // FindInstance, not Instance, so that sending an event does not create a GameManager. Without
    // one the text is empty.
    GameManager* manager = GameManager::FindInstance();
    return manager ? manager->deviceRam : std::string();
}

// Days on which a return is reported. Null stands for any other day, including a negative count
// after the device clock was set back.
const char* DayText(int days) {
    switch (days) {
        case 0: return "0";
        case 1: return "1";
        case 3: return "3";
        case 7: return "7";
        case 14: return "14";
        default: return nullptr;
    }
}

}  // namespace

void from_json(const Json& j, FirebaseEventHandler::AnalyticPref& v) {
    // A counter missing from the stored text keeps its default, so such a record still loads. A
    // wrong kind or an out-of-range number throws, and LoadRecord then starts a new record. The
    // keys must match those in to_json.
    JsonRead::Object(j, "AnalyticPref");
    JsonRead::Field(j, "hMTChDesertStorm", v.hMTChDesertStorm);
    JsonRead::Field(j, "hMTChFreezyWinter", v.hMTChFreezyWinter);
    JsonRead::Field(j, "hMTChDenseForest", v.hMTChDenseForest);
    JsonRead::Field(j, "hMTChSummerBeach", v.hMTChSummerBeach);
    JsonRead::Field(j, "sessionCount", v.sessionCount);
    JsonRead::Field(j, "numberOfIntAds", v.numberOfIntAds);
    JsonRead::Field(j, "numberOfInterstitialAds", v.numberOfInterstitialAds);
    JsonRead::Field(j, "numberofRewardedAds", v.numberofRewardedAds);
}

void to_json(Json& j, const FirebaseEventHandler::AnalyticPref& v) {
    // These keys are the stored format, odd spellings such as "numberofRewardedAds" included.
    // Changing one here and in from_json makes that counter start again for existing players.
    j = Json{{"hMTChDesertStorm", v.hMTChDesertStorm},   {"hMTChFreezyWinter", v.hMTChFreezyWinter},
             {"hMTChDenseForest", v.hMTChDenseForest},   {"hMTChSummerBeach", v.hMTChSummerBeach},
             {"sessionCount", v.sessionCount},           {"numberOfIntAds", v.numberOfIntAds},
             {"numberOfInterstitialAds", v.numberOfInterstitialAds}, {"numberofRewardedAds", v.numberofRewardedAds}};
}

bool FirebaseEventHandler::IsServiceAvailable() {
    return engine::services::FirebaseApp::Instance().IsDefaultAppAvailable();
}

bool FirebaseEventHandler::IsTestMode() { return AdsManager::TestMode(); }

void FirebaseEventHandler::Awake() {
    // Must come first: it registers this copy, and LoadRecord may call SaveData, which writes the
    // record of the instance that FindInstance returns.
    Singleton<FirebaseEventHandler>::Awake();
    // A second copy is about to be destroyed; the registered one already holds the counters.
    if (removingSelf()) return;
    LoadRecord();
}

void FirebaseEventHandler::LoadRecord() {
    // On the first run the default record is written at once, so later launches find the key.
    if (!engine::PlayerPrefs::HasKey(AnalyticsEventsKey)) {
        analyticPref = AnalyticPref{};
        SaveData();
    }
    const std::string stored = engine::PlayerPrefs::GetString(AnalyticsEventsKey, "");
    engine::Log::Info("analytics value " + stored);
    try {
        // The whole record is read before it is assigned, so a failure halfway cannot leave a mix
        // of old and new counters.
        analyticPref = JsonRead::Parse<AnalyticPref>(stored);
    } catch (const std::exception& e) {
        // The counting operations need a record: a damaged one starts again.
        engine::Log::Warning(std::string("[Analytics] The stored counters do not read; starting a new record: ") + e.what());
        analyticPref = AnalyticPref{};
        SaveData();
    }
}

void FirebaseEventHandler::SaveData() {
    // Saves the live instance's counters. Once the application is quitting FindInstance returns
    // null and nothing is written, which is why the counting methods save after each change
    // instead of at exit.
    FirebaseEventHandler* live = FindInstance();
    if (!live) return;
    engine::PlayerPrefs::SetString(AnalyticsEventsKey, Json(live->analyticPref).dump());
}

// Keeps a failing analytics call from interrupting the game. Only exceptions derived from
// std::exception stop here.
void FirebaseEventHandler::TryCatch(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("[Analytics] ") + e.what());
    }
}

// With gated set the event is also dropped in test mode. The action runs before Send returns, at
// most once; callers rely on this when their lambdas capture arguments by reference or move the
// parameters out.
void FirebaseEventHandler::Send(bool gated, const std::function<void()>& send) {
    if (!IsServiceAvailable()) return;
    if (gated && IsTestMode()) return;
    TryCatch(send);
}

// ---- generic senders -------------------------------------------------------------------------

void FirebaseEventHandler::FirebaseAnalyticEvent(AnalyticsEvent e) {
    // Goes out in test mode too and bypasses TryCatch, so an exception from LogEvent reaches the
    // caller.
    if (!IsServiceAvailable()) return;
    Analytics::Instance().LogEvent(AnalyticsEventName(e));
}

// The argument types decide the gating: this int overload with an AnalyticParameter is sent in
// test mode too, while the text overload below is not. Changing a value's type at a call site can
// therefore change when the event is sent.
void FirebaseEventHandler::FirebaseAnalyticEvent(AnalyticsEvent e, AnalyticParameter p, int value) {
    Send(false, [&] { Analytics::Instance().LogEvent(AnalyticsEventName(e), AnalyticParameterName(p), value); });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(AnalyticsEvent e, AnalyticParameter p, std::string_view value) {
    Send(true, [&] { Analytics::Instance().LogEvent(AnalyticsEventName(e), AnalyticParameterName(p), value); });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(AnalyticsEvent e, std::string_view parameterName, int value) {
    Send(true, [&] { Analytics::Instance().LogEvent(AnalyticsEventName(e), parameterName, value); });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(AnalyticsEvent e, std::string_view parameterName, std::string_view value) {
    Send(true, [&] { Analytics::Instance().LogEvent(AnalyticsEventName(e), parameterName, value); });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(std::string_view eventName) {
    Send(true, [&] {
        engine::Log::Info(std::string(eventName));
        Analytics::Instance().LogEvent(eventName);
    });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(std::string_view eventName, std::string_view parameterName, double value) {
    Send(true, [&] {
        engine::Log::Info(fmt::format("{} -> {} -> {}", eventName, parameterName, value));
        Analytics::Instance().LogEvent(eventName, parameterName, value);
    });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(AnalyticsEvent e, std::vector<Parameter> parameters) {
    Send(true, [&] {
        // The size has to be read here, before the next statement moves the vector away.
        engine::Log::Info(fmt::format("{} -> {}", AnalyticsEventName(e), parameters.size()));
        Analytics::Instance().LogEvent(AnalyticsEventName(e), std::move(parameters));
    });
}

void FirebaseEventHandler::FirebaseAnalyticEvent(std::string_view key, std::string_view value) {
    Send(true, [&] { Analytics::Instance().LogEvent(key, value, key); });
}

// For event names built at run time, such as those holding a level number, which have no
// AnalyticsEvent member.
void FirebaseEventHandler::SendLiteral(std::string eventName, std::vector<Parameter> parameters) {
    Send(true, [&] { Analytics::Instance().LogEvent(eventName, std::move(parameters)); });
}

// ---- screen views ----------------------------------------------------------------------------

void FirebaseEventHandler::FirebaseScreenEvent(MenuType type, std::string_view className) {
    ScreenEvent(MenuTypeName(type), className);
}

void FirebaseEventHandler::FirebaseScreenEvent(std::string_view screenName, std::string_view className) {
    ScreenEvent(screenName, className);
}

void FirebaseEventHandler::ScreenEvent(std::string_view screenName, std::string_view className) {
    // Logged before the availability check, so the path through the screens shows in the log even
    // without Firebase. Test mode does not hold screen views back.
    engine::Log::Info(fmt::format("Screen Name -{} Class Name- {}", screenName, className));
    if (!IsServiceAvailable()) return;
    Analytics::Instance().LogScreenView(screenName, className);
}

// ---- level events ----------------------------------------------------------------------------

void FirebaseEventHandler::LevelStarted(int levelNumber, std::string_view levelDifficulty) {
    // A level start is reported twice: under a name holding the level number, for a report per
    // level, and as Level_Start with the number as a parameter, for totals across levels.
    // LevelEnded and LevelFailed do the same.
    LevelStartCustom(levelNumber, levelDifficulty);
    FirebaseAnalyticEvent(AnalyticsEvent::Level_Start,
                          {Parameter("levelNumber", levelNumber), Parameter("levelDifficulty", std::string(levelDifficulty))});
}

void FirebaseEventHandler::LevelEnded(int levelNumber, std::string_view levelDifficulty) {
    LevelEndCustom(levelNumber, levelDifficulty);
    FirebaseAnalyticEvent(AnalyticsEvent::Level_End,
                          {Parameter("levelNumber", levelNumber), Parameter("levelDifficulty", std::string(levelDifficulty))});
}

void FirebaseEventHandler::LevelFailed(int levelNumber, std::string_view levelDifficulty) {
    LevelFailCustom(levelNumber, levelDifficulty);
    FirebaseAnalyticEvent(AnalyticsEvent::Level_Failed,
                          {Parameter("levelNumber", levelNumber), Parameter("levelDifficulty", std::string(levelDifficulty))});
}

void FirebaseEventHandler::LevelStartCustom(int levelNumber, std::string_view difficulty) {
    // Level 7 gives "level_7_start".
    SendLiteral(fmt::format("level_{}_start", levelNumber),
                {Parameter("difficulty", std::string(difficulty)), Parameter("device_ram", DeviceRam())});
}

void FirebaseEventHandler::LevelEndCustom(int levelNumber, std::string_view difficulty) {
    // The revenue is the running total that TrackAd adds to, not what this level earned.
    SendLiteral(fmt::format("level_{}_end", levelNumber),
                {Parameter("difficulty", std::string(difficulty)), Parameter("revenue", GameData::TotalRevenue()),
                 Parameter("device_ram", DeviceRam())});
}

void FirebaseEventHandler::LevelFailCustom(int levelNumber, std::string_view difficulty) {
    SendLiteral(fmt::format("level_{}_fail", levelNumber), {Parameter("difficulty", std::string(difficulty))});
}

void FirebaseEventHandler::LevelReviveCustom(int levelNumber, std::string_view levelDifficulty, std::string_view reviveType) {
    // The difficulty goes out as "levelDifficulty" here and in LevelRewardedWatched, but as
    // "difficulty" in the start, end and fail events; a report across them has to read both.
    SendLiteral(fmt::format("level_{}_revive", levelNumber),
                {Parameter("levelDifficulty", std::string(levelDifficulty)), Parameter("reviveType", std::string(reviveType))});
}

void FirebaseEventHandler::LevelRewardedWatched(int levelNumber, std::string_view levelDifficulty, std::string_view type) {
    SendLiteral(fmt::format("level_{}_RewardedWatched", levelNumber),
                {Parameter("levelDifficulty", std::string(levelDifficulty)), Parameter("action", std::string(type))});
}

void FirebaseEventHandler::LevelCompleteSubmit() {
    // The event name is fixed, so the wave is told apart by its parameter alone.
    SendLiteral("Waves", {Parameter("wave_number", GameData::Wave()), Parameter("revenue", GameData::TotalRevenue())});
}

void FirebaseEventHandler::LevelStart(int value) {
    // LevelStart, LevelEnd and LevelUp use the names predefined by Firebase and are not gated:
    // they go out in test mode, unlike the events of LevelStarted and LevelEnded.
    Send(false, [&] { Analytics::Instance().LogEvent(Analytics::EventLevelStart, Analytics::ParameterLevelName, value); });
}

void FirebaseEventHandler::LevelEnd(int value) {
    Send(false, [&] { Analytics::Instance().LogEvent(Analytics::EventLevelEnd, Analytics::ParameterLevelName, value); });
}

void FirebaseEventHandler::LevelUp(int value) {
    Send(false, [&] { Analytics::Instance().LogEvent(Analytics::EventLevelUp, Analytics::ParameterLevelName, value); });
}

// ---- counters and launch events --------------------------------------------------------------

void FirebaseEventHandler::SessionCount() {
    // Counted before sending, so the event includes the current session.
    const int count = Bump(analyticPref.sessionCount);
    FirebaseAnalyticEvent(AnalyticsEvent::SessionCount, AnalyticParameter::session_count, count);
    SaveData();
}

void FirebaseEventHandler::CurrentDayOfUser() {
    // Both dates are cut to the UTC day, so calendar days are counted, not spans of 24 hours: a
    // first open at 23:00 and a return at 01:00 make one day.
    const engine::DateTime today = engine::Clock::UtcNow().Date();
    engine::DateTime first;
    const bool stored = engine::PlayerPrefs::HasKey(FirstOpenKey);
    // The date is parsed only when the key exists. If it is absent or does not parse, first is set
    // to today below, so the subtraction always has a valid date and gives day 0.
    if (!stored || !engine::DateTime::TryParseExact(engine::PlayerPrefs::GetString(FirstOpenKey), kStoredDateFormat, first)) {
        // A damaged date counts as a first open, so the launch goes on with today.
        if (stored) engine::Log::Warning("[Analytics] \"FirstOpenDay\" does not read as a date; today is stored instead.");
        engine::PlayerPrefs::SetString(FirstOpenKey, today.ToString(kStoredDateFormat));
        engine::PlayerPrefs::Save();
        engine::Log::Info("First open date saved: " + today.ToString());
        first = today;
    }
    const int days = (today - first.Date()).Days();
    engine::Log::Info(fmt::format("Days since first open: {}", days));
    // Day 3 sends an event named "Day_3"; day 2 has no text and is only logged.
    if (const char* day = DayText(days)) {
        engine::Log::Info(fmt::format("User is on Day {}", day));
        FirebaseAnalyticEvent(AnalyticsEventName(AnalyticsEvent::Day) + "_" + day, day);
    } else {
        engine::Log::Info("User is on another day");
    }
    SaveData();
}

// Works in two modes. With updateHMt it counts one more try and sends the new count as
// HowManyTimes; without it the counter stays as it is and the challenge's progress from GameData
// is sent as Challenge_Completed.
void FirebaseEventHandler::ChallengeEvent(AnalyticsEvent e, bool updateHMt) {
    int* counter = nullptr;
    const char* progressKey = nullptr;
    // The counter and its progress key are set together, so testing counter below covers both.
    switch (e) {
        case AnalyticsEvent::Ch_Desert_Storm: counter = &analyticPref.hMTChDesertStorm; progressKey = "Challenge1"; break;
        case AnalyticsEvent::Ch_Freezy_Winter: counter = &analyticPref.hMTChFreezyWinter; progressKey = "Challenge2"; break;
        case AnalyticsEvent::Ch_Dense_Forest: counter = &analyticPref.hMTChDenseForest; progressKey = "Challenge3"; break;
        case AnalyticsEvent::Ch_Summer_Beach: counter = &analyticPref.hMTChSummerBeach; progressKey = "Challenge4"; break;
        default: break;
    }
    // Stays 0 for an event that is not one of the four challenges; that event is still sent, with
    // 0.
    int value = 0;
    if (counter && updateHMt) value = Bump(*counter);
    if (counter && !updateHMt) value = GameData::GetInt(progressKey, 1);
    FirebaseAnalyticEvent(e, updateHMt ? AnalyticParameter::HowManyTimes : AnalyticParameter::Challenge_Completed, value);
    SaveData();
}

void FirebaseEventHandler::IntAdsViewed() {
    const int count = Bump(analyticPref.numberOfIntAds);
    // Sends the number of full groups of five: the 10th ad sends 2, the 11th nothing. A counter
    // held at INT_MAX is no multiple of 5, so it does not repeat the event.
    if (count % 5 == 0) FirebaseAnalyticEvent(AnalyticsEvent::InterstitialAds5Viewed, "number_of_times", count / 5);
    SaveData();
}

// Takes the counter by reference so that interstitial and rewarded ads share the steps.
void FirebaseEventHandler::Milestone(int& counter, const AnalyticsEvent (&milestones)[6]) {
    // The old value is compared, not the new one: for the fifth ad before is 4, the counter
    // becomes 5 and the first milestone is sent. Each step matches at most one entry, and a
    // counter held at INT_MAX matches none.
    const int before = counter;
    Bump(counter);
    for (int i = 0; i < 6; ++i) {
        if (before == kMilestoneCounts[i]) FirebaseAnalyticEvent(milestones[i]);
    }
    SaveData();
}

// Uses its own counter, apart from the numberOfIntAds that IntAdsViewed advances; the two move
// independently.
void FirebaseEventHandler::InterstitialAdsWatched() { Milestone(analyticPref.numberOfInterstitialAds, kInterstitialMilestones); }

void FirebaseEventHandler::RewardedAdsWatched() { Milestone(analyticPref.numberofRewardedAds, kRewardedMilestones); }

// ---- ad events -------------------------------------------------------------------------------

void FirebaseEventHandler::AdsOpened(FeAdType t) { FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_Opened"); }
// The ad events put the format first, so Rewarded gives "Rewarded_Ad_Loaded". They use the gated
// text overload and stay silent in test mode.
void FirebaseEventHandler::AdsLoaded(FeAdType t) { FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_Loaded"); }
void FirebaseEventHandler::AdsImpressionRecorded(FeAdType t) {
    FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_ImpressionRecorded");
}
void FirebaseEventHandler::AdsFailedToLoad(FeAdType t) { FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_FailedToLoad"); }
void FirebaseEventHandler::AdsFailedToDisplay(FeAdType t) { FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_FailedToDisplay"); }
void FirebaseEventHandler::AdsClosed(FeAdType t) { FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_Closed"); }
void FirebaseEventHandler::AdsClicked(FeAdType t) { FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_Clicked"); }

void FirebaseEventHandler::AdsPaid(FeAdType t, const engine::services::AdValue* v) {
    // Without a value there is no amount to report, so no event is sent.
    if (!v) return;
    FirebaseAnalyticEvent(FeAdTypeName(t) + "_Ad_Paid", "Amount", Units(*v));
}

void FirebaseEventHandler::RewardedAdComplete(const engine::services::AdValue* v, std::string_view adUnitId) {
    // Makes the checks of a gated Send itself, because it calls LogEvent directly.
    if (!v || IsTestMode() || !IsServiceAvailable()) return;
    Analytics::Instance().LogEvent(AnalyticsEventName(AnalyticsEvent::RewardedAdComplete),
                                   {Parameter("value", Units(*v)), Parameter("currency", v->currencyCode),
                                    Parameter("precision", static_cast<int>(v->precision)),
                                    Parameter("ad_unit", std::string(adUnitId))});
}

// Adds a paid impression to the running revenue, then reports it with the way the ad was sourced.
void FirebaseEventHandler::TrackAd(std::string_view adFormat, const engine::services::AdValue* v, std::string_view adUnitId,
                                   const engine::services::ResponseInfo* responseInfo) {
    // Test mode and incomplete data leave before the revenue is touched, so neither counts towards
    // the total.
    if (IsTestMode() || !v || adUnitId.empty() || !responseInfo) return;
    try {
        const double value = Units(*v);
        // Counted whatever the service's state: later "revenue" parameters report the whole sum.
        GameData::set_TotalRevenue(GameData::TotalRevenue() + value);
        if (!IsServiceAvailable()) return;
        std::vector<Parameter> parameters{Parameter("ad_format", std::string(adFormat)), Parameter("value", value),
                                          Parameter("currency", v->currencyCode),
                                          Parameter("precision", static_cast<int>(v->precision)),
                                          Parameter("ad_unit", std::string(adUnitId))};
        std::string sourceName;
        // Holds unless a response that did not fail has "waterfall" in its source name. With no
        // such response at all it stays true and sourceName stays empty.
        bool bidding = true;
        for (const auto& response : responseInfo->adapterResponses) {
            // An adapter that returned an error did not supply the ad, so its name must not decide
            // the type.
            if (response.adError) continue;
            sourceName = response.adSourceName;
            // Compared in lower case, so "Waterfall" matches too. Stopping here keeps the matching
            // name in sourceName for the crash log; without a match it ends as the last response
            // that did not fail.
            if (Lower(sourceName).find("waterfall") != std::string::npos) {
                bidding = false;
                break;
            }
        }
        parameters.emplace_back("mediation_type", bidding ? "bidding" : "waterfall");
        // The ad_source parameter is left out when no loaded adapter is known; the event is sent
        // all the same.
        if (const auto& loaded = responseInfo->loadedAdapterResponseInfo) {
            parameters.emplace_back("ad_source", loaded->adapterClassName);
            // An impression worth zero or less is noted in the crash log with its network, and is
            // still sent.
            if (v->valueMicros <= 0) {
                CrashLog::Instance().Log(fmt::format("Ad Value is 0, isBidding = {}, adNetwork = {}, {}",
                                                     bidding ? "True" : "False", sourceName, loaded->adapterClassName));
            }
        }
        Analytics::Instance().LogEvent(AnalyticsEventName(AnalyticsEvent::PaidADImpression), std::move(parameters));
    } catch (const std::exception& e) {
        // Failures go to the crash log here, not to the plain log as in TryCatch. Revenue added
        // before the failure stays counted.
        CrashLog::Instance().Log(e.what());
    }
}
