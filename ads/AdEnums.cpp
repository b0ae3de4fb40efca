/*
 * Turns the ad enums into names for messages and checks whether a raw number is a known slot.
 */
#include "ads/AdEnums.h"

std::string_view AdNetworkName(AdNetwork network) {
    // No default case, so compilers that check enum switches can point out a missing network. A
    // number cast to the enum without a matching name falls through to "Unknown".
    switch (network) {
        case AdNetwork::None: return "None";
        case AdNetwork::AdMob: return "AdMob";
        case AdNetwork::Sorrel: return "Sorrel";
        case AdNetwork::Facebook: return "Facebook";
        case AdNetwork::AppLovin: return "AppLovin";
    }
    return "Unknown";
}

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::AppOpen: return "AppOpen";
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::Native: return "Native";
    }
    return "Unknown";
}

std::string_view AdTypeEnumName(AdTypeEnum slot) {
    switch (slot) {
        case AdTypeEnum::None: return "None";
        case AdTypeEnum::BannerAd: return "BannerAd";
        case AdTypeEnum::AppOpenAd: return "AppOpenAd";
        case AdTypeEnum::Interstitial: return "Interstitial";
        case AdTypeEnum::BackFillRewarded: return "BackFillRewarded";
        case AdTypeEnum::BackFillInterstitial: return "BackFillInterstitial";
        case AdTypeEnum::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

bool IsAdTypeEnum(int value) {
    // The slot numbers have gaps, so a range test would not do: 3 and 25 are slots, while 4 lies
    // between them and is not. A new slot has to be added here and in AdTypeEnumName. Casting any
    // int is well defined because the enum's underlying type is int.
    switch (static_cast<AdTypeEnum>(value)) {
        case AdTypeEnum::None:
        case AdTypeEnum::BannerAd:
        case AdTypeEnum::AppOpenAd:
        case AdTypeEnum::Interstitial:
        case AdTypeEnum::BackFillRewarded:
        case AdTypeEnum::BackFillInterstitial:
        case AdTypeEnum::Rewarded:
            return true;
    }
    return false;
}
