#pragma once
// The one gateway from the game to analytics and the crash log. Events are named by
// AnalyticsEvent / AnalyticParameter members or by literal names. Sends are skipped while
// the service is unavailable; "gated" sends are also skipped in the ad layer's test mode.
// It keeps its own counters in the stored record "AnalyticsEvents", counts launches, reports
// the day of use since "FirstOpenDay", and turns paid-ad reports into revenue events.
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/JsonRead.h"
#include "core/Singleton.h"
#include "platform/services/admob/AdTypes.h"
#include "platform/services/firebase/Analytics.h"

enum class MenuType : int;

class FirebaseEventHandler : public Singleton<FirebaseEventHandler> {
public:
    using Parameter = engine::services::AnalyticsParameter;

    static constexpr const char* AnalyticsEventsKey = "AnalyticsEvents";
    static constexpr const char* FirstOpenKey = "FirstOpenDay";

    // The counters record; a new record counts each challenge from 1.
    struct AnalyticPref {
        int hMTChDesertStorm = 1;
        int hMTChFreezyWinter = 1;
        int hMTChDenseForest = 1;
        int hMTChSummerBeach = 1;
        int sessionCount = 0;
        int numberOfIntAds = 0;
        int numberOfInterstitialAds = 0;
        int numberofRewardedAds = 0;
        bool operator==(const AnalyticPref&) const = default;
    };

    AnalyticPref analyticPref;

    void Awake() override;

    // Generic senders.
    void FirebaseAnalyticEvent(AnalyticsEvent e);
    void FirebaseAnalyticEvent(AnalyticsEvent e, AnalyticParameter p, int value);
    void FirebaseAnalyticEvent(AnalyticsEvent e, AnalyticParameter p, std::string_view value);
    void FirebaseAnalyticEvent(AnalyticsEvent e, std::string_view parameterName, int value);
    void FirebaseAnalyticEvent(AnalyticsEvent e, std::string_view parameterName, std::string_view value);
    void FirebaseAnalyticEvent(std::string_view eventName);
    void FirebaseAnalyticEvent(std::string_view eventName, std::string_view parameterName, double value);

    // Screen views (the menu framework decides when).
    void FirebaseScreenEvent(MenuType type, std::string_view className);
    void FirebaseScreenEvent(std::string_view screenName, std::string_view className);

    // Level events.
    void LevelStarted(int levelNumber, std::string_view levelDifficulty);
    void LevelEnded(int levelNumber, std::string_view levelDifficulty);
    void LevelFailed(int levelNumber, std::string_view levelDifficulty);
    void LevelStartCustom(int levelNumber, std::string_view difficulty);
    void LevelEndCustom(int levelNumber, std::string_view difficulty);
    void LevelFailCustom(int levelNumber, std::string_view difficulty);
    void LevelReviveCustom(int levelNumber, std::string_view levelDifficulty, std::string_view reviveType);
    void LevelRewardedWatched(int levelNumber, std::string_view levelDifficulty, std::string_view type);
    void LevelCompleteSubmit();
    void LevelStart(int value);
    void LevelEnd(int value);
    void LevelUp(int value);

    // Counters and launch events.
    void SessionCount();
    void CurrentDayOfUser();
    void ChallengeEvent(AnalyticsEvent e, bool updateHMt);
    void IntAdsViewed();
    void InterstitialAdsWatched();
    void RewardedAdsWatched();
    // Writes the live instance's counters to "AnalyticsEvents".
    static void SaveData();

    // Ad life-cycle events; a null value means the report carried none.
    void AdsOpened(FeAdType t);
    void AdsLoaded(FeAdType t);
    void AdsImpressionRecorded(FeAdType t);
    void AdsFailedToLoad(FeAdType t);
    void AdsFailedToDisplay(FeAdType t);
    void AdsClosed(FeAdType t);
    void AdsClicked(FeAdType t);
    void AdsPaid(FeAdType t, const engine::services::AdValue* v);
    void RewardedAdComplete(const engine::services::AdValue* v, std::string_view adUnitId);
    // An empty adUnitId counts as absent.
    void TrackAd(std::string_view adFormat, const engine::services::AdValue* v, std::string_view adUnitId,
                 const engine::services::ResponseInfo* responseInfo);

    static bool IsServiceAvailable();
    static bool IsTestMode();

private:
    void FirebaseAnalyticEvent(AnalyticsEvent e, std::vector<Parameter> parameters);
    void FirebaseAnalyticEvent(std::string_view key, std::string_view value);
    void ScreenEvent(std::string_view screenName, std::string_view className);
    // Sends through TryCatch when the service is there and, for gated sends, not in test mode.
    void Send(bool gated, const std::function<void()>& send);
    void SendLiteral(std::string eventName, std::vector<Parameter> parameters);
    void TryCatch(const std::function<void()>& action);
    void LoadRecord();
    void Milestone(int& counter, const AnalyticsEvent (&milestones)[6]);
};

void from_json(const JsonRead::Json& j, FirebaseEventHandler::AnalyticPref& v);
void to_json(JsonRead::Json& j, const FirebaseEventHandler::AnalyticPref& v);
