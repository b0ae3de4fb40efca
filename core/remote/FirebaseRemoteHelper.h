#pragma once
// Start-up step 3: registers the in-app defaults, fetches and activates the remote values
// when online, then copies 47 keys, one guarded step each, into the ad data, RcScriptable,
// GameManager, the notification text and the board-level file, and sets Loading::Value to 3.
// Runs once per launch; every path (offline, failed fetch, failed activation) reaches the copy.
//
// Whole numbers must fit 32 bits (a value outside fails its step rather than wrapping), and
// the board-level table only replaces "circle_levels.json" when it parses and validates.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "platform/services/Task.h"
#include "platform/services/firebase/RemoteConfig.h"

class AdsRcDataScriptable;
class GameManager;
class RcScriptable;

class FirebaseRemoteHelper : public Singleton<FirebaseRemoteHelper> {
public:
    static constexpr const char* kNotificationDataKey = "RcNotificationData";
    static constexpr float kDefaultInterstitialInterval = 40.0f;

    // The ad layer's data asset the ad steps fill: the ad layer's own when there is one, else
    // a fresh asset.
    std::shared_ptr<AdsRcDataScriptable> adsRcDataScriptable;
    // The interstitial cool-down read by the ad steps, in seconds; handed to the ad layer.
    float interstitialShowTime = kDefaultInterstitialInterval;

    void Awake() override;

    void InitializeRemoteConfig();
    // True once the copy ran (it runs at most once per launch).
    bool responded() const { return _responded; }

    // The 18 in-app defaults, in registration order.
    static std::vector<std::pair<std::string, engine::services::ConfigDefault>> InAppDefaults();
    // The apples each apple-shop row pays, as the in-app default of "torvane_apple_data".
    static const std::vector<int>& InAppAppleAmounts();
    // The remote rating list; JSON null reads as an empty list. Throws on anything else.
    static std::vector<int> RatingList(std::string_view text);
    // Why a remote board-level table may not replace the stored one; empty when it may.
    static std::string CircleTableProblem(std::string_view text);

private:
    enum class Logged { Always, WhenTaken };

    void OnDefaultsSet();
    void OnFetched(const engine::services::Task<>& task);
    void OnActivated(const engine::services::Task<bool>& task);
    void RemoteConfigResponse();
    void RcAdsData();
    void RcData();
    void RcDataRecords(GameManager& manager, RcScriptable& rc);
    void RcDataValues(GameManager& manager, RcScriptable& rc);
    void RcDataUnlocks(RcScriptable& rc);
    // Replaces the board-level file atomically; a table that does not validate is refused.
    void WriteCircleLevels(const std::string& text);
    // One key step per rule: "always" for booleans, "non-empty" for texts and records, "> 0"
    // for whole numbers. Each logs its label and the value read.
    void AlwaysBool(const char* key, const char* label, bool& target);
    void NonEmptyText(const char* key, const char* label, std::string& target, Logged logged);
    template <typename T, typename Target>
    void NonEmptyRecord(const char* key, const char* label, Target& target, Logged logged);
    void PositiveInt(const char* key, const char* label, int& target, Logged logged);
    void TryCatch(std::string_view key, const std::function<void()>& action);
    void log(std::string_view message);

    // The service's default instance, looked up at each use so a replaced stand-in is never
    // reached through a stale pointer.
    static engine::services::RemoteConfig& Config();
    // Readers with the service's parse rules; a value that does not read throws.
    std::string Text(std::string_view key) const;
    bool Boolean(std::string_view key) const;
    int Int32(std::string_view key) const;
    double Double(std::string_view key) const;

    bool _started = false;
    bool _responded = false;
};
