/*
 * Drives a FirebaseEventHandler and checks what it leaves in the recorded Analytics events, the
 * stored counters, the revenue total and the crash log. A test normally lets the dependency check
 * answer first, then creates the handler, calls its methods and reads those stores back. They are
 * shared within a test, so the loops clear the events before each round and look only at what that
 * round sent. One test leaves the dependency check out, to show that counting goes on when sending
 * does not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/FakeAdNetwork.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/GameData.h"
#include "core/JsonRead.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/firebase/CrashLog.h"
#include "platform/services/firebase/FirebaseApp.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::services::AdapterResponseInfo;
using engine::services::AdError;
using engine::services::Analytics;
using engine::services::AdValue;
using engine::services::CrashLog;
using engine::services::ResponseInfo;
using JsonRead::Json;

class AnalyticsTest : public GameFixture {
public:
    // The dependency check answers Available, as step 1 of the start-up does.
    void MakeAvailable() {
        auto task = engine::services::FirebaseApp::Instance().CheckAndFixDependenciesAsync();
        // The answer takes frames to arrive. The loop gives it at most 120 steps of 1/60 s, two
        // seconds in all, and leaves as soon as the task completes.
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i) eng.Step(1.0 / 60.0);
        // A fatal assertion in a helper returns from the helper only, so the calling test runs on
        // after a failure here.
        ASSERT_TRUE(engine::services::FirebaseApp::Instance().IsDefaultAppAvailable());
    }
    FirebaseEventHandler* Start() {
        // The game object holds the component, so this is a plain pointer. A test that starts a
        // second handler destroys the first one's object beforehand.
        handler = engine::GameObject::Create("FirebaseEventHandler")->AddComponent<FirebaseEventHandler>();
        return handler;
    }
    void SetTestMode(bool on) {
        // The flag lives in the fake ad layer and not in the handler. It holds until it is set
        // again, so a test that tries both values sets it each time.
        FakeAdNetwork::Layer()->testMode = on;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : Analytics::Instance().Events()) names.push_back(e.name);
        return names;
    }
    // Searches the latest event of that name, so a second send under the same name hides the
    // first. The result is null when the event was not sent or has no such parameter, and
    // otherwise points at the value the parameter holds, to be read before the events are cleared.
    static const engine::services::AnalyticsParameter::Value* Param(const std::string& event, const char* name) {
        const auto* e = Analytics::Instance().Last(event);
        const auto* p = e ? e->Find(name) : nullptr;
        return p ? &p->GetValue() : nullptr;
    }
    // Matches a part of a line, so the expected text may stand anywhere within a longer crash log
    // line.
    static bool CrashLogHas(const std::string& fragment) {
        for (const auto& line : CrashLog::Instance().Lines()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // What the popup layer's first start sends.
    void LaunchEvents() {
        // The session event goes before the day event, and the tests compare the names in this
        // order.
        handler->SessionCount();
        handler->CurrentDayOfUser();
    }

    // Null until Start, which is how the damaged-values loop knows that its first round has
    // nothing to destroy.
    FirebaseEventHandler* handler = nullptr;
};

using Value = engine::services::AnalyticsParameter::Value;

TEST_F(AnalyticsTest, FreshInstallStartsTheCountersAndSendsTheFirstLaunchEvents) {
    MakeAvailable();
    Start();
    // Both sides are parsed, so the order of the keys and the spacing of the stored text do not
    // matter. The challenge counters begin at 1 and the others at 0, so the first counted
    // challenge start reports 2.
    EXPECT_EQ(Json::parse(engine::PlayerPrefs::GetString("AnalyticsEvents")),
              Json::parse(R"({"hMTChDesertStorm":1,"hMTChFreezyWinter":1,"hMTChDenseForest":1,"hMTChSummerBeach":1,
                              "sessionCount":0,"numberOfIntAds":0,"numberOfInterstitialAds":0,"numberofRewardedAds":0})"));

    LaunchEvents();
    EXPECT_EQ(Names(), (std::vector<std::string>{"SessionCount", "Day_0"}));
    // The counter is raised before it is sent: stored as 0 at the start, reported as 1.
    EXPECT_EQ(*Param("SessionCount", "session_count"), Value(int64_t{1}));
    // The parameter is named by the bare day number, while its value repeats the event name.
    EXPECT_EQ(*Param("Day_0", "0"), Value(std::string("Day_0")));
    // With no first day stored, the call stores today's date in this form. The expected text
    // relies on the fixture's clock standing on that day.
    EXPECT_EQ(engine::PlayerPrefs::GetString("FirstOpenDay"), "2026-03-14");
    EXPECT_EQ(handler->analyticPref.sessionCount, 1);
    // The stored text must match the counters in memory, which shows that the raised session count
    // was written and not only held.
    EXPECT_EQ(JsonRead::Parse<FirebaseEventHandler::AnalyticPref>(engine::PlayerPrefs::GetString("AnalyticsEvents")),
              handler->analyticPref);
}

TEST_F(AnalyticsTest, DayEventsFollowTheDaysSinceTheFirstOpen) {
    MakeAvailable();
    Start();
    // Of the days tried, only 0, 1, 3, 7 and 14 have an event. The entry -1 puts the first open
    // one day ahead of today, as happens when a device clock is set back, and it must send
    // nothing.
    const struct {
        int daysAgo;
        const char* event;  // null: none
    } cases[] = {{0, "Day_0"}, {1, "Day_1"}, {2, nullptr}, {3, "Day_3"}, {7, "Day_7"},
                 {13, nullptr}, {14, "Day_14"}, {15, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        Analytics::Instance().ClearEvents();
        // The log is searched for a text that several cases write. Without clearing, the line from
        // day 2 would also satisfy day 13.
        engine::Log::ClearCaptured();
        // Works back from the current date: on 2026-03-14 the case 3 stores 2026-03-11, and the
        // handler must then send Day_3.
        const auto first = engine::Clock::UtcNow().Date() - engine::TimeSpan::FromDays(c.daysAgo);
        engine::PlayerPrefs::SetString("FirstOpenDay", first.ToString("yyyy-MM-dd"));
        handler->CurrentDayOfUser();
        if (c.event) {
            EXPECT_EQ(Names(), std::vector<std::string>{c.event});
        } else {
            EXPECT_TRUE(Names().empty());
            EXPECT_TRUE(engine::Log::Contains("User is on another day"));
        }
    }
}

TEST_F(AnalyticsTest, DamagedStoredValuesStartAgain) {
    MakeAvailable();
    // Three kinds of damage: text that ends too early, a field of the wrong type, and valid JSON
    // that is not an object.
    for (const char* stored : {R"({"sessionCount": 4)", R"({"sessionCount": "many"})", "[]"}) {
        SCOPED_TRACE(stored);
        // The earlier handler goes before the damaged text is stored, so that it cannot write its
        // own counters over it.
        if (handler) engine::DestroyImmediate(handler->gameObject());
        // Has to come before Start, since the handler reads the stored counters as it starts.
        engine::PlayerPrefs::SetString("AnalyticsEvents", stored);
        Start();
        EXPECT_EQ(handler->analyticPref, FirebaseEventHandler::AnalyticPref{});
        // The defaults are also written back, so the damaged text does not wait for the next
        // start.
        EXPECT_EQ(JsonRead::Parse<FirebaseEventHandler::AnalyticPref>(engine::PlayerPrefs::GetString("AnalyticsEvents")),
                  FirebaseEventHandler::AnalyticPref{});
    }

    // The same day in another notation. It cannot be read as yyyy-MM-dd, so the user counts as
    // new: today is stored again and Day_0 is sent.
    engine::PlayerPrefs::SetString("FirstOpenDay", "14/03/2026");
    LaunchEvents();
    EXPECT_EQ(engine::PlayerPrefs::GetString("FirstOpenDay"), "2026-03-14");
    EXPECT_EQ(Names(), (std::vector<std::string>{"SessionCount", "Day_0"}));
}

TEST_F(AnalyticsTest, InterstitialCountersSendTheirMilestones) {
    MakeAvailable();
    Start();
    std::vector<std::pair<int, std::string>> sent;  // (close number, event)
    // Each round is one closed ad and raises both counters once. Going to 101 shows that the round
    // after the hundredth is silent again.
    for (int close = 1; close <= 101; ++close) {
        Analytics::Instance().ClearEvents();
        handler->IntAdsViewed();
        handler->InterstitialAdsWatched();
        for (const auto& e : Analytics::Instance().Events()) {
            sent.emplace_back(close, e.name);
            // The parameter counts the groups of five: close 25 reports 5. The division leaves no
            // remainder, because the event is sent at multiples of five.
            if (e.name == "InterstitialAds5Viewed") EXPECT_EQ(e.Find("number_of_times")->GetValue(), Value(int64_t{close / 5}));
        }
    }
    // Lists the events of one close in the order they were sent.
    const auto at = [&](int close) {
        std::vector<std::string> names;
        for (const auto& [n, name] : sent) {
            if (n == close) names.push_back(name);
        }
        return names;
    };
    EXPECT_EQ(at(4), std::vector<std::string>{});
    EXPECT_EQ(at(5), (std::vector<std::string>{"InterstitialAds5Viewed", "InterstitialWatched_5"}));
    EXPECT_EQ(at(10), (std::vector<std::string>{"InterstitialAds5Viewed", "InterstitialWatched_10"}));
    EXPECT_EQ(at(25), (std::vector<std::string>{"InterstitialAds5Viewed", "InterstitialWatched_25"}));
    EXPECT_EQ(at(100), (std::vector<std::string>{"InterstitialAds5Viewed", "InterstitialWatched_100"}));
    EXPECT_EQ(at(101), std::vector<std::string>{});
    // Closes 5 to 100 give twenty events for every fifth ad. The other six are single milestones,
    // four of which are checked by name above.
    EXPECT_EQ(sent.size(), 20u + 6u);
    // The stored count keeps rising beyond the last milestone seen here.
    EXPECT_EQ(JsonRead::Parse<FirebaseEventHandler::AnalyticPref>(engine::PlayerPrefs::GetString("AnalyticsEvents"))
                  .numberOfInterstitialAds,
              101);

    Analytics::Instance().ClearEvents();
    // Rewarded ads have a counter of their own. The 101 interstitials before do not move it, so
    // exactly five calls reach its first milestone.
    for (int i = 0; i < 5; ++i) handler->RewardedAdsWatched();
    EXPECT_EQ(Names(), std::vector<std::string>{"RewardedWatched_5"});
}

TEST_F(AnalyticsTest, ChallengeEventsCountStartsAndReportProgress) {
    MakeAvailable();
    Start();
    SetTestMode(true);  // not gated
    // With true the call counts a start: the stored 1 becomes 2, and the new count is what the
    // event carries.
    handler->ChallengeEvent(AnalyticsEvent::Ch_Freezy_Winter, true);
    EXPECT_EQ(*Param("Ch_Freezy_Winter", "HowManyTimes"), Value(int64_t{2}));
    // With false the call reports progress, which it takes from this GameData key and not from the
    // start counter.
    GameData::SetInt("Challenge2", 7);
    handler->ChallengeEvent(AnalyticsEvent::Ch_Freezy_Winter, false);
    EXPECT_EQ(*Param("Ch_Freezy_Winter", "Challenge_Completed"), Value(int64_t{7}));
    // No progress was stored here for this challenge, and the report then carries 1.
    handler->ChallengeEvent(AnalyticsEvent::Ch_Summer_Beach, false);
    EXPECT_EQ(*Param("Ch_Summer_Beach", "Challenge_Completed"), Value(int64_t{1}));
    // Still 2 after two calls for this challenge, since a progress report does not count as a
    // start.
    EXPECT_EQ(JsonRead::Parse<FirebaseEventHandler::AnalyticPref>(engine::PlayerPrefs::GetString("AnalyticsEvents"))
                  .hMTChFreezyWinter,
              2);
}

TEST_F(AnalyticsTest, TestModeSkipsTheGatedSendsOnly) {
    MakeAvailable();
    Start();
    // Amounts are in millionths of the currency, so this is 0.25 EUR.
    const AdValue paid{250'000, "EUR", engine::services::AdPrecision::Precise};
    ResponseInfo response;
    response.adapterResponses.push_back({"AdMobAdapter", "1", "AdMob Network", "", 10, std::nullopt});
    // Each case is one send, the events it must give in order, and whether they still go out in
    // test mode. The overload matters: an integer parameter given by member is sent in both modes,
    // a text parameter is held back in test mode.
    const struct {
        const char* name;
        std::function<void(FirebaseEventHandler&)> send;
        std::vector<std::string> events;
        bool inTestMode;
    } cases[] = {
        {"session count", [](auto& h) { h.SessionCount(); }, {"SessionCount"}, true},
        {"plain event", [](auto& h) { h.FirebaseAnalyticEvent(AnalyticsEvent::GiftBtnGameOverClick); }, {"GiftBtnGameOverClick"}, true},
        {"integer parameter by member", [](auto& h) { h.FirebaseAnalyticEvent(AnalyticsEvent::FruitHitLevelComplete, AnalyticParameter::Levels, 4); },
         {"FruitHitLevelComplete"}, true},
        {"challenge", [](auto& h) { h.ChallengeEvent(AnalyticsEvent::Ch_Desert_Storm, true); }, {"Ch_Desert_Storm"}, true},
        {"rewarded milestone", [](auto& h) { for (int i = 0; i < 5; ++i) h.RewardedAdsWatched(); }, {"RewardedWatched_5"}, true},
        {"standard level event", [](auto& h) { h.LevelUp(3); }, {"level_up"}, true},
        {"text parameter by member", [](auto& h) { h.FirebaseAnalyticEvent(AnalyticsEvent::HomeBtnClick, AnalyticParameter::WhichWay, "HomePanel"); },
         {"HomeBtnClick"}, false},
        {"named text parameter", [](auto& h) { h.FirebaseAnalyticEvent(AnalyticsEvent::KnifeBuy, "KnifeBuy", "1/3"); }, {"KnifeBuy"}, false},
        {"literal event", [](auto& h) { h.FirebaseAnalyticEvent("SpinButtonPressed"); }, {"SpinButtonPressed"}, false},
        {"level start", [](auto& h) { h.LevelStarted(3, "Hard"); }, {"level_3_start", "Level_Start"}, false},
        {"waves", [](auto& h) { h.LevelCompleteSubmit(); }, {"Waves"}, false},
        {"every fifth interstitial", [](auto& h) { for (int i = 0; i < 5; ++i) h.IntAdsViewed(); }, {"InterstitialAds5Viewed"}, false},
        {"day event", [](auto& h) { h.CurrentDayOfUser(); }, {"Day_0"}, false},
        {"ad format", [](auto& h) { h.AdsLoaded(FeAdType::Rewarded); }, {"Rewarded_Ad_Loaded"}, false},
        {"ad paid", [&](auto& h) { h.AdsPaid(FeAdType::Banner, &paid); }, {"Banner_Ad_Paid"}, false},
        {"rewarded revenue", [&](auto& h) { h.RewardedAdComplete(&paid, "unit-r"); }, {"RewardedAdComplete"}, false},
        {"paid impression", [&](auto& h) { h.TrackAd("RewardAd", &paid, "unit-r", &response); }, {"PaidADImpression"}, false},
    };
    for (bool testMode : {false, true}) {
        SetTestMode(testMode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (testMode ? " in test mode" : ""));
            // Milestones need a count from zero. Otherwise the rewarded case would run from 5 to
            // 10 in the second round and miss RewardedWatched_5.
            handler->analyticPref = {};
            // Lets the day case begin like a fresh install, with today as its first day.
            engine::PlayerPrefs::DeleteKey("FirstOpenDay");
            Analytics::Instance().ClearEvents();
            c.send(*handler);
            // An empty list is expected only where test mode is on and the case is gated;
            // elsewhere the full list must appear.
            EXPECT_EQ(Names(), testMode && !c.inTestMode ? std::vector<std::string>{} : c.events);
        }
    }
}

TEST_F(AnalyticsTest, WithoutTheServiceNothingIsSentButCountersAndRevenueAreKept) {
    Start();  // no dependency check answered
    const AdValue paid{1'000'000, "USD", engine::services::AdPrecision::Estimated};
    ResponseInfo response;
    handler->SessionCount();
    handler->FirebaseAnalyticEvent(AnalyticsEvent::RestartBtnClick);
    handler->ChallengeEvent(AnalyticsEvent::Ch_Dense_Forest, true);
    handler->RewardedAdComplete(&paid, "unit-r");
    handler->TrackAd("RewardAd", &paid, "unit-r", &response);
    handler->FirebaseScreenEvent("Home", "HomeMenu");
    EXPECT_TRUE(Analytics::Instance().Events().empty());
    // Both ad calls above carry the same 1.0 USD, yet the total is 1.0 and not 2.0. TrackAd is the
    // one that adds to it; RewardedAdComplete only reports.
    EXPECT_EQ(GameData::TotalRevenue(), 1.0);
    const auto stored = JsonRead::Parse<FirebaseEventHandler::AnalyticPref>(engine::PlayerPrefs::GetString("AnalyticsEvents"));
    EXPECT_EQ(stored.sessionCount, 1);
    // The start was counted from 1 to 2 although its event could not be sent.
    EXPECT_EQ(stored.hMTChDenseForest, 2);
}

TEST_F(AnalyticsTest, PaidImpressionsTellWaterfallFromBidding) {
    MakeAvailable();
    Start();
    const auto ok = [](const char* source) { return AdapterResponseInfo{"Adapter", "id", source, "", 5, std::nullopt}; };
    // The error is what makes the handler pass over such an entry, even when its source name says
    // waterfall.
    const auto failed = [](const char* source) {
        return AdapterResponseInfo{"Adapter", "id", source, "", 5, AdError{3, "no fill"}};
    };
    // Its adapter name appears in none of the lists, so an ad_source equal to it must come from
    // the loaded adapter's entry.
    const AdapterResponseInfo loaded{"LoadedAdapterClass", "id", "Loaded", "", 5, std::nullopt};
    // The handler walks the responses in order and stops at the first working source whose name
    // contains "waterfall" in any case. In the three-source case it passes Meta and stops at the
    // second; going on to Later would end as bidding. With no waterfall the last source names the
    // network, hence AdMob Network after Meta in the zero case.
    const struct {
        const char* name;
        std::vector<AdapterResponseInfo> responses;
        int64_t micros;
        bool withLoaded;
        const char* kind;
        const char* crashLine;  // null: none expected
    } cases[] = {
        {"one bidding source", {ok("AdMob Network")}, 1'500'000, true, "bidding", nullptr},
        {"an errored waterfall is skipped", {failed("Waterfall A"), ok("AdMob Network")}, 1'500'000, true, "bidding", nullptr},
        {"waterfall in any case stops the walk", {ok("Meta"), ok("My WATERFALL 2"), ok("Later")}, 1'500'000, true, "waterfall",
         nullptr},
        {"zero from bidding", {ok("Meta"), ok("AdMob Network")}, 0, true, "bidding",
         "Ad Value is 0, isBidding = True, adNetwork = AdMob Network, LoadedAdapterClass"},
        {"zero from waterfall", {ok("waterfall-x")}, 0, true, "waterfall",
         "Ad Value is 0, isBidding = False, adNetwork = waterfall-x, LoadedAdapterClass"},
        {"zero without a loading adapter", {ok("AdMob Network")}, 0, false, "bidding", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Analytics::Instance().ClearEvents();
        // Crash log lines pile up over the cases, so a case is judged by how far the count grows.
        const size_t crashLines = CrashLog::Instance().Lines().size();
        // A fixed base for each case: 1,500,000 micros must bring the total to 3.5, and a zero
        // value must leave it at 2.0.
        GameData::set_TotalRevenue(2.0);
        ResponseInfo response;
        response.adapterResponses = c.responses;
        if (c.withLoaded) response.loadedAdapterResponseInfo = loaded;
        const AdValue v{c.micros, "USD", engine::services::AdPrecision::Precise};
        handler->TrackAd("InterstitialAd", &v, "unit-i", &response);

        const auto* e = Analytics::Instance().Last("PaidADImpression");
        ASSERT_NE(e, nullptr);
        std::vector<std::string> names;
        for (const auto& p : e->parameters) names.push_back(p.Name());
        // The order is checked as well as the names. The ad_source comes last, and only when a
        // loaded adapter is known.
        std::vector<std::string> expected{"ad_format", "value", "currency", "precision", "ad_unit", "mediation_type"};
        if (c.withLoaded) expected.push_back("ad_source");
        EXPECT_EQ(names, expected);
        EXPECT_EQ(e->Find("mediation_type")->GetValue(), Value(std::string(c.kind)));
        EXPECT_EQ(e->Find("value")->GetValue(), Value(static_cast<double>(c.micros) / 1e6));
        if (c.withLoaded) EXPECT_EQ(e->Find("ad_source")->GetValue(), Value(std::string("LoadedAdapterClass")));
        EXPECT_NEAR(GameData::TotalRevenue(), 2.0 + static_cast<double>(c.micros) / 1e6, 1e-6);
        // A zero value adds one line if the loaded adapter is known; without that adapter it adds
        // none.
        EXPECT_EQ(CrashLog::Instance().Lines().size(), crashLines + (c.crashLine ? 1 : 0));
        if (c.crashLine) EXPECT_TRUE(CrashLogHas(c.crashLine));
    }

    // A report missing its value, unit or response sends nothing.
    Analytics::Instance().ClearEvents();
    ResponseInfo response;
    // The amount is small but not zero, so each call below is dropped for the one thing it lacks.
    const AdValue v{1, "USD", engine::services::AdPrecision::Precise};
    handler->TrackAd("BannerAd", nullptr, "unit-b", &response);
    handler->TrackAd("BannerAd", &v, "", &response);
    handler->TrackAd("BannerAd", &v, "unit-b", nullptr);
    EXPECT_TRUE(Analytics::Instance().Events().empty());
}

TEST_F(AnalyticsTest, LevelEventsCarryTheirParameters) {
    MakeAvailable();
    Start();
    // Set before the level ends, because the event takes the running total as its revenue
    // parameter.
    GameData::set_TotalRevenue(0.5);
    handler->LevelEnded(12, "Medium");
    // One call sends two events: one with the level in its name, and a general one that carries
    // the level as a parameter.
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_12_end", "Level_End"}));
    EXPECT_EQ(*Param("level_12_end", "difficulty"), Value(std::string("Medium")));
    EXPECT_EQ(*Param("level_12_end", "revenue"), Value(0.5));
    // The value depends on the machine running the test, so only its presence is checked.
    EXPECT_NE(Param("level_12_end", "device_ram"), nullptr);
    EXPECT_EQ(*Param("Level_End", "levelNumber"), Value(int64_t{12}));
    EXPECT_EQ(*Param("Level_End", "levelDifficulty"), Value(std::string("Medium")));

    handler->LevelReviveCustom(4, "Hard", "WithAd");
    EXPECT_EQ(*Param("level_4_revive", "reviveType"), Value(std::string("WithAd")));
    const AdValue paid{2'000'000, "USD", engine::services::AdPrecision::Precise};
    handler->RewardedAdComplete(&paid, "unit-r");
    EXPECT_EQ(*Param("RewardedAdComplete", "value"), Value(2.0));
    // The precision travels as an integer, and Precise is sent as 3.
    EXPECT_EQ(*Param("RewardedAdComplete", "precision"), Value(int64_t{3}));
}

}  // namespace
