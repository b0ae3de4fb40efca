#pragma once
// The names the ad layer and its adapters share: networks, ad kinds and ad slots. They are
// stored and sent as their numbers, which are fixed, not positions.
#include <string_view>

enum class AdNetwork : int { None = 0, AdMob = 1, Sorrel = 2, Facebook = 3, AppLovin = 4 };

// The kind of ad an event is about.
enum class AdType : int { AppOpen = 0, Banner = 1, Interstitial = 2, Rewarded = 3, Native = 4 };

// An ad slot: the role of a unit id, the key of every unit-id table and what callers request.
enum class AdTypeEnum : int {
    None = 0,
    BannerAd = 1,
    AppOpenAd = 2,
    Interstitial = 3,
    BackFillRewarded = 25,
    BackFillInterstitial = 26,
    Rewarded = 27,
};

std::string_view AdNetworkName(AdNetwork network);
std::string_view AdTypeName(AdType type);
std::string_view AdTypeEnumName(AdTypeEnum slot);
// False for numbers that name no slot.
bool IsAdTypeEnum(int value);
