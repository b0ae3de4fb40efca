#pragma once
// Values the Google-style ads stand-in hands to the game: requests, errors, paid values,
// response information with the adapter (mediation) responses, rewards and sizes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

// Error codes of load and show failures.
enum class AdErrorCode {
    Internal = 0,
    InvalidRequest = 1,
    Network = 2,
    NoFill = 3,
    AlreadyShown = 4,    // a full-screen ad is used up by its first show
    AnotherAdShowing = 5,
    Destroyed = 6,
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "stand-in.ads";
};

struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceId;
    std::string adSourceName;
    std::string adSourceInstanceName;
    int64_t latencyMillis = 0;
    std::optional<AdError> adError;  // set when this adapter did not serve
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;  // the adapter that loaded the ad
    std::vector<AdapterResponseInfo> adapterResponses;
    std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;
    std::string ToString() const;
};

struct LoadAdError : AdError {
    ResponseInfo responseInfo;
};

enum class AdPrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    AdPrecision precision = AdPrecision::Estimated;
};

struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;  // density-independent pixels
    int height = 50;
    // The anchored adaptive banner for the current orientation at a given width.
    static AdSize AnchoredAdaptive(int width) { return {width, 50}; }
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::Ready;
    std::string description;
    int latencyMillis = 0;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

}  // namespace engine::services
